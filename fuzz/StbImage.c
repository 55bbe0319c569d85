/* stb_image as Debian's libstb builds it from the same header, compiled here so that the fuzz
   targets see into the decoders the game's pictures go through. */
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
