/*
 * Two constant tables pair slot numbers with asset file paths, one for textures and one for
 * meshes, and two functions hand them out as read-only spans. Slot numbers rise through each table
 * but have gaps (texture slots 14 to 19 are unused, for instance), so callers index their slot
 * arrays by each entry's slot field, never by its position in the span.
 * GraphicsDevice::LoadTextures and LoadMeshes walk these spans and fill Textures[slot] and
 * Meshes[slot] from them.
 */
#include "gfx/Catalogue.h"

namespace {

// Every slot here must stay below GraphicsDevice::kTextureSlots (100), because LoadTextures writes
// Textures[slot] through std::array's unchecked operator[]. The highest slot used is 90. Adding a
// picture means picking a free slot number and using that same number wherever the game draws it.
constexpr CatalogueEntry kTextures[] = {
    {0, "Texture/beam.png"},          {1, "Texture/Explode.png"},
    {2, "Texture/back.png"},          {3, "Texture/pause.png"},
    {4, "Texture/gage.png"},          {5, "Texture/gage2.png"},
    {6, "Texture/gage3.png"},         {7, "Texture/gage4.png"},
    {8, "Texture/Number.png"},        {9, "Texture/bar.png"},
    {10, "Texture/bar_back2.png"},    {11, "Texture/bar_back1.png"},
    {12, "Texture/JikiRank.png"},     {13, "Texture/Jiki2Rank.png"},
    {20, "Texture/continue.png"},     {21, "Texture/ender.png"},
    {22, "Texture/gameover.png"},     {23, "Texture/titlerogo.png"},
    {24, "Texture/clear.png"},        {25, "Texture/rankback.png"},
    {26, "Texture/rankwaku.png"},     {27, "Texture/bimu.png"},
    {28, "Texture/Debug.png"},        {40, "Texture/title.png"},
    {41, "Texture/GameStart.png"},    {42, "Texture/SelectJiki1.png"},
    {43, "Texture/SelectJiki2.png"},  {44, "Texture/load.png"},
    {45, "Texture/BlueFlash.png"},    {46, "Texture/BlueFlash2.png"},
    {47, "Texture/titleload.png"},    {48, "Texture/Start.png"},
    {49, "Texture/End.png"},          {50, "Texture/OrangeBall.png"},
    {51, "Texture/GSmoke.png"},       {52, "Texture/light.png"},
    {53, "Texture/YL.png"},           {54, "Texture/WHITE_LASER.BMP"},
    {55, "Texture/laser.bmp"},        {56, "Texture/BlueRedBeam2.png"},
    {57, "Texture/RedBall.png"},      {58, "Texture/Explode2.png"},
    {59, "Texture/Explode3.png"},     {60, "Texture/Explode4.png"},
    {61, "Texture/Explode5.png"},     {62, "Texture/Explode6.png"},
    {63, "Texture/Option.png"},       {64, "Texture/Rank.png"},
    {65, "Texture/lifeicon.png"},     {66, "Texture/bomicon.png"},
    {67, "Texture/score.png"},        {68, "Texture/life.png"},
    {69, "Texture/icbm.png"},         {70, "Texture/GSmoke2.png"},
    {71, "Texture/GwakuK2.png"},      {75, "Texture/BlueRedBeam01.png"},
    {76, "Texture/beam2.png"},        {77, "Texture/BlueRedBeam.png"},
    {78, "Texture/beam3.png"},        {79, "Texture/BlueGreenBeam.png"},
    {80, "Texture/BlueRedBeam5-2.png"}, {81, "Texture/BlueRedBeam3.png"},
    {82, "Texture/hadou.png"},        {83, "Texture/RedsBeam.png"},
    {90, "Texture/Toon.png"},
};

// Every slot must stay below GraphicsDevice::kMeshSlots (100), so 99 is the last one that can be
// used. Models are parsed in parallel, but the results are kept in this table's order. A model
// that fails to parse makes Build return early, so its slot keeps whatever it held before.
constexpr CatalogueEntry kMeshes[] = {
    {0, "X_File/town1.x"},        {1, "X_File/town2.x"},        {2, "X_File/town3.x"},
    {3, "X_File/town4.x"},        {4, "X_File/town5.x"},        {5, "X_File/Seanearup.x"},
    {6, "X_File/Seaneardown.x"},  {7, "X_File/Seanearup2.x"},   {8, "X_File/Seaneardown2.x"},
    {9, "X_File/vridge.x"},       {10, "X_File/base.x"},        {11, "X_File/base2.x"},
    {12, "X_File/basewith.x"},    {13, "X_File/baseright.x"},   {14, "X_File/baseleft.x"},
    {15, "X_File/scenebase.x"},   {16, "X_File/suna.x"},        {17, "X_File/sunabase.x"},
    {18, "X_File/sunabase2.x"},   {19, "X_File/sunabase3.x"},   {20, "X_File/d_up.x"},
    {21, "X_File/d_down.x"},      {22, "X_File/d_left.x"},      {23, "X_File/d_right.x"},
    {24, "X_File/bb.x"},          {25, "X_File/Jiki.x"},        {26, "X_File/Missile.x"},
    {27, "X_File/Jiki2.x"},       {28, "X_File/BomMissile.x"},  {42, "X_File/galaxy.x"},
    {43, "X_File/Kiti.x"},        {44, "X_File/mapkabe.x"},     {45, "X_File/que.x"},
    {46, "X_File/katapa.x"},      {47, "X_File/kdaekid.x"},     {50, "X_File/gyauru.x"},
    {51, "X_File/rori.x"},        {52, "X_File/BOSS2.x"},       {53, "X_File/turupeta.x"},
    {54, "X_File/vianku.x"},      {55, "X_File/tyu-boss.x"},    {56, "X_File/ususu.x"},
    {57, "X_File/toretto.x"},     {58, "X_File/morun.x"},       {59, "X_File/syarin.x"},
    {97, "X_File/city.x"},        {98, "X_File/back_graund.x"}, {99, "X_File/Sea.x"},
};

}  // namespace

// Each function returns its whole table as a span over the constant array, with nothing copied.
// The sizes are the entry counts: 65 textures and 48 meshes.
std::span<const CatalogueEntry> TextureCatalogue() { return kTextures; }
std::span<const CatalogueEntry> MeshCatalogue() { return kMeshes; }
