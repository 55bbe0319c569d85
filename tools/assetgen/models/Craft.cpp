/*
 * Writes the player, enemy and boss craft families into the target's root.
 */
#include "models/CraftFamilies.h"
#include "models/Models.h"

void WriteCraftModels(const AssetTarget& target) {
  WritePlayerCraft(target.root);
  WriteEnemyCraft(target.root);
  WriteBossCraft(target.root);
}
