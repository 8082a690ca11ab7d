#pragma once
// The OpenGL the renderer speaks: 3.3 core on the desktop (loaded through
// libepoxy), OpenGL ES 3.0 in the browser (WebGL 2). The two share every call
// the renderer makes; only the shading language's first lines differ, so each
// shader is written once and starts with kGlslPrelude.

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
// ES needs a precision for floats in fragment shaders; high everywhere keeps the
// fog's distances and the interface's pixel positions exact.
#define SWISH_GLSL_PRELUDE "#version 300 es\nprecision highp float;\nprecision highp sampler2D;\n"
#else
#include <epoxy/gl.h>
#define SWISH_GLSL_PRELUDE "#version 330 core\n"
#endif
