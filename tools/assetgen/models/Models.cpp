/*
 * Writes every model of the catalogue: the craft family, then the scenery.
 */
#include "models/Models.h"

void WriteModels(const AssetTarget& target) {
  WriteCraftModels(target);
  WriteSceneryModels(target);
}
