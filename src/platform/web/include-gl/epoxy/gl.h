#pragma once
// The browser build's OpenGL: WebGL 2, which is OpenGL ES 3.0 seen through emscripten's GLES 3 headers.
// Stands in for libepoxy's header, with the two queries the back-end makes of it.

#include <GLES3/gl3.h>
// The extension names, after the core declarations they build on.
#include <GLES2/gl2ext.h>

#include <cstring>

// WebGL 2 is OpenGL ES 3.0: instancing, vertex arrays and everything the renderer uses are core.
inline int epoxy_gl_version() {
    return 30;
}
inline bool epoxy_is_desktop_gl() {
    return false;
}
inline bool epoxy_has_gl_extension(const char* name) {
    const char* all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return all && name && std::strstr(all, name) != nullptr;
}
