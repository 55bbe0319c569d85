// The pictures of the texture catalogue, in two families.
#pragma once

#include "Generators.h"

// Full screens, menu items, buttons, banners, name plates, ranking pieces, the HUD and the toon
// ramp.
void WriteInterfacePictures(const AssetTarget& target);
// Explosion and spark sheets, glows, beams, smoke, lasers and enemy bullets.
void WriteEffectPictures(const AssetTarget& target);
