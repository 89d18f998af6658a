#pragma once

// The one place that picks the GL headers. A phone build (QUIVER_GLES) compiles against the
// OpenGL ES 3.0 headers alone, so a call ES lacks fails to build; the desktop build goes
// through libepoxy, which serves a desktop 3.3 core or an ES 3.0 context at run time.
#ifdef QUIVER_GLES
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif
