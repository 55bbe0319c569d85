#pragma once

struct GraphicsDevice;

// The one picture shown while the sound loads: the loading picture, raised 35 pixels.
void ShowLoadingScreen(GraphicsDevice& graphics);
