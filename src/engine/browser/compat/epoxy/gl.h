// The renderer's GL header in the web build: WebGL2 is OpenGL ES 3.0, whose functions
// emscripten links directly, so there is nothing for libepoxy to load. Only the web build puts
// this folder on its include path; the renderer takes its GLES 3.0 path there.
#pragma once

#include <GLES3/gl3.h>
