// The numbered asset catalogues: which file fills which texture and mesh slot. File names are
// used exactly as written, case included, relative to the working directory.
#pragma once

#include <span>

struct CatalogueEntry {
  int slot;
  const char* file;
};

std::span<const CatalogueEntry> TextureCatalogue();
std::span<const CatalogueEntry> MeshCatalogue();

constexpr const char* kToonEffectFile = "Effect/TEffect.fx";
// The technique of the toon effect that shades every frame of the game.
constexpr const char* kToonTechnique = "ToonPaintInk";
