// Dear ImGui's SDL2 back-end, compiled from the source Debian ships with libimgui-dev, beside the
// OpenGL 3 one (see ImGuiOpenGl3Backend.cpp).
#include IMGUI_SDL_BACKEND_SOURCE
