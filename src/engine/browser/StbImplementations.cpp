// The stb implementations for the web build: on the desktop Debian's libstb.so carries them;
// here the headers from the same package are compiled once, in this file.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG  // sprites and screenshots are PNG files; the other readers are 80 KB of code
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>
#include <stb_truetype.h>
