/*
 * Writes the effect picture families into the target's root folder in turn; only the debug card
 * also takes the target's text painter.
 */
#include "pictures/EffectFamilies.h"
#include "pictures/Pictures.h"

void WriteEffectPictures(const AssetTarget& target) {
  WriteExplosionSheets(target.root);
  WriteSparkSheets(target.root);
  WriteGlowPictures(target.root);
  WriteSmokePictures(target.root);
  WriteBeamPictures(target.root);
  WriteBulletPictures(target.root);
  WriteDebugCard(target.root, target.text);
}
