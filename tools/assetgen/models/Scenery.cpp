/*
 * Writes the scenery one area after another: base, town, interlude, hangar and backdrops.
 */
#include "models/Models.h"
#include "models/SceneryKit.h"

void WriteSceneryModels(const AssetTarget& target) {
  WriteBaseScenery(target);
  WriteTownScenery(target);
  WriteInterludeScenery(target);
  WriteHangarScenery(target);
  WriteBackdropScenery(target);
}
