/*
 * Writes every catalogue picture: the interface family, then the effects family.
 */
#include "pictures/Pictures.h"

void WritePictures(const AssetTarget& target) {
  WriteInterfacePictures(target);
  WriteEffectPictures(target);
}
