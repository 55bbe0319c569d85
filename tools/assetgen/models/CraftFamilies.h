// The craft families, each writing its models into X_File/ and the skin they wear into Texture/.
#pragma once

#include <filesystem>

// Jiki.x, Jiki2.x, Missile.x, BomMissile.x and que.x, the hit-sphere display.
void WritePlayerCraft(const std::filesystem::path& root);
// The eight ordinary enemies and the last boss's parts.
void WriteEnemyCraft(const std::filesystem::path& root);
// tyu-boss.x and rori.x.
void WriteBossCraft(const std::filesystem::path& root);
