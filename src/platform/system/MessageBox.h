// Modal message boxes with the texts and buttons the game asks for. Like their Windows models
// they block the caller, so no frame runs while one is open.
#pragma once

class Window;

enum class BoxButtons { Ok, OkCancel, YesNo };
enum class BoxIcon { None, Information, Error };
enum class BoxAnswer { Ok, Cancel, Yes, No };

BoxAnswer ShowMessageBox(const Window* owner, const char* text, const char* caption,
                         BoxButtons buttons, BoxIcon icon);
