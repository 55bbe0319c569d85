// The models of the mesh catalogue, in two families, each with the textures it names.
#pragma once

#include "Generators.h"

// The two ships, missiles, the hit sphere, the enemies and the bosses.
void WriteCraftModels(const AssetTarget& target);
// The base, the town and the sea, the interlude ground, the hangar and the backdrops.
void WriteSceneryModels(const AssetTarget& target);
