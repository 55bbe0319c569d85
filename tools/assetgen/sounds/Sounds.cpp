/*
 * Creates the Sound folder under the target root, then has each music writer and each effect
 * writer fill it in turn.
 */
#include "sounds/Sounds.h"

#include "Generators.h"

void WriteSounds(const AssetTarget& target) {
  const std::filesystem::path folder = target.root / "Sound";
  std::filesystem::create_directories(folder);
  WriteTitleMusic(folder);
  WriteHangarMusic(folder);
  WriteStageMusic(folder);
  WriteLastBattleMusic(folder);
  WriteBellMusic(folder);
  WriteWeaponEffects(folder);
  WriteExplosionEffects(folder);
  WriteInterfaceEffects(folder);
}
