// The developer console's window in the browser build: there is no Dear ImGui for WebAssembly here, so
// the page draws no console window. The console's commands and its kept log stay as they are (the
// settings screen's console button then does nothing visible).

#include "platform/console/ConsoleWindow.h"

#include "platform/Log.h"

namespace shark {

ConsoleWindow::~ConsoleWindow() {
    Uninstall();
}

bool ConsoleWindow::Install(WindowHost& host) {
    _host = &host;
    Log::Info("[console] no console window in the browser build");
    return false;
}

void ConsoleWindow::Uninstall() {
    _host = nullptr;
    _installed = false;
}

void ConsoleWindow::OnEvent(const SDL_Event&) {}
void ConsoleWindow::Draw() {}
void ConsoleWindow::DrawContents() {}

}  // namespace shark
