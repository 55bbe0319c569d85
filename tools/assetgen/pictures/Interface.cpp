// Every interface picture of the texture catalogue; docs/assets.md describes them.
#include "pictures/Interface.h"
#include "pictures/Pictures.h"

void WriteInterfacePictures(const AssetTarget& target) {
  WriteHudPictures(target);
  WriteMenuPictures(target);
  WriteScreenPictures(target);
}
