// Dear ImGui's OpenGL 3 back-end, compiled from the source Debian ships with libimgui-dev so that it
// loads OpenGL through libepoxy like the rest of the game (the copy inside libimgui.a brings a loader of
// its own, which finds nothing on an EGL context such as the off-screen driver's).
#include <epoxy/gl.h>

#define IMGUI_IMPL_OPENGL_LOADER_CUSTOM
#include IMGUI_OPENGL3_BACKEND_SOURCE
