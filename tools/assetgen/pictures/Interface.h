// The interface pictures, written in three groups by WriteInterfacePictures (Pictures.h).
#pragma once

#include "Generators.h"

// The HUD of the game scene and the toon ramp.
void WriteHudPictures(const AssetTarget& target);
// Menu items, buttons, banners, name plates and the ranking pieces.
void WriteMenuPictures(const AssetTarget& target);
// The full-screen pictures: title, logo, loading picture, cover and ranking background.
void WriteScreenPictures(const AssetTarget& target);
