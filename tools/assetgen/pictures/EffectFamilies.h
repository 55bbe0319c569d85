// The families of effect pictures, each writing its files into Texture/ below the root.
#pragma once

#include <filesystem>

class TextPainter;

// Explode.png, Explode2.png, Explode3.png: 8 × 8 sheets of a fireball blooming and fading.
void WriteExplosionSheets(const std::filesystem::path& root);
// Explode4.png, Explode5.png, Explode6.png: 8 × 2 sheets of a burst of sparks.
void WriteSparkSheets(const std::filesystem::path& root);
// BlueFlash.png, BlueFlash2.png, OrangeBall.png, RedBall.png, light.png: round glows.
void WriteGlowPictures(const std::filesystem::path& root);
// GSmoke.png, GSmoke2.png: puffs of smoke and cloud.
void WriteSmokePictures(const std::filesystem::path& root);
// beam.png, beam2.png, BlueRedBeam.png, BlueRedBeam2.png, BlueRedBeam01.png, YL.png and the two
// BMPs WHITE_LASER.BMP and laser.bmp: the player's beams, flames and lasers.
void WriteBeamPictures(const std::filesystem::path& root);
// beam3.png, BlueGreenBeam.png, BlueRedBeam5-2.png, BlueRedBeam3.png, hadou.png, RedsBeam.png:
// the enemy bullets, flying up the picture.
void WriteBulletPictures(const std::filesystem::path& root);
// Debug.png: a test card.
void WriteDebugCard(const std::filesystem::path& root, TextPainter& text);
