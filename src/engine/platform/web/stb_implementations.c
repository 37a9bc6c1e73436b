/* The browser build's copy of the stb implementations the desktop takes from
 * Debian's libstb: image reading and PNG writing, font rasterising and
 * Ogg Vorbis decoding. */
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
/* Ogg Vorbis decoding for the game's sounds. */
#include <stb_vorbis.h>
