/*
 * Draws the developer console with Dear ImGui over the game's picture and feeds typed lines to
 * Console. Install hooks into the host's events and the overlay pass; from then on OnEvent handles
 * the toggle key and passes input on, and Draw builds a whole ImGui frame while the console is
 * visible. The two meet in a few flags, such as _focusInput and _scrollToBottom, which are set in
 * one place and used up in the next drawn frame. Installing needs a current GL context.
 */
#include "platform/console/ConsoleWindow.h"

#include <epoxy/gl.h>
#include <imgui.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "backends/imgui_impl_opengl3.h"
#include "backends/imgui_impl_sdl.h"
#include "platform/Log.h"
#include "platform/console/Console.h"
#include "platform/console/LogRing.h"
#include "platform/render/Graphics.h"
#include "platform/render/WindowHost.h"

namespace shark {

// InputText takes a plain function, so the window travels in UserData and is cast back here.
struct ConsoleWindowCallbacks {
    static int Input(ImGuiInputTextCallbackData* data) {
        auto* self = static_cast<ConsoleWindow*>(data->UserData);
        if (data->EventFlag == ImGuiInputTextFlags_CallbackHistory) {
            const auto& history = Console::History();
            if (history.empty()) return 0;
            const int count = static_cast<int>(history.size());
            if (data->EventKey == ImGuiKey_UpArrow) {
                // _historyPos is -1 when nothing is recalled. With three entries, Up goes to 2, 1,
                // 0 and stays at 0; Down from 2 returns to -1, which leaves the field empty.
                self->_historyPos = self->_historyPos < 0 ? count - 1 : std::max(0, self->_historyPos - 1);
            } else if (data->EventKey == ImGuiKey_DownArrow && self->_historyPos >= 0) {
                self->_historyPos = self->_historyPos + 1 >= count ? -1 : self->_historyPos + 1;
            }
            data->DeleteChars(0, data->BufTextLen);
            if (self->_historyPos >= 0) data->InsertChars(0, history[self->_historyPos].c_str());
        } else if (data->EventFlag == ImGuiInputTextFlags_CallbackCompletion) {
            // The first word only: arguments are the command's business.
            const std::string typed(data->Buf, data->BufTextLen);
            if (typed.find(' ') != std::string::npos) return 0;
            std::vector<std::string> matches;
            // rfind with position 0 tests only the start of the name. An empty field is a prefix
            // of every name, so Tab then lists all commands.
            for (const ConsoleCommand* c : Console::Commands())
                if (c->Name.rfind(typed, 0) == 0) matches.push_back(c->Name);
            if (matches.size() == 1) {
                data->DeleteChars(0, data->BufTextLen);
                // The added blank makes the field ready for arguments and also stops further
                // completion, through the check for a blank above.
                data->InsertChars(0, (matches.front() + " ").c_str());
            } else if (matches.size() > 1) {
                std::string list;
                for (const auto& m : matches) list += " " + m;
                Log::Info(Str("[console] possible:", list));
            }
        }
        return 0;
    }
};

ConsoleWindow::~ConsoleWindow() {
    Uninstall();
}

bool ConsoleWindow::Install(WindowHost& host) {
    if (_installed) return true;
    // The ImGui backends are bound to whatever window and context are current on this thread, so
    // both must exist before any ImGui state is created.
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    SDL_GLContext context = SDL_GL_GetCurrentContext();
    if (!host.IsOpen() || !window || !context) {
        Log::Warning("[console] no window: the developer console is not available");
        return false;
    }
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Nothing of a developer's layout belongs in the player's folder.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(window, context);
    // The shader header must suit the context: desktop GL and OpenGL ES take different GLSL
    // version lines.
    ImGui_ImplOpenGL3_Init(epoxy_is_desktop_gl() ? "#version 330 core" : "#version 300 es");
    _host = &host;
    // Both handlers capture this, so they have to be removed before the object goes; the
    // destructor does so through Uninstall.
    _eventHandler = host.Events().Add([this](const SDL_Event& e) { OnEvent(e); });
    _overlayHandler = Graphics::OverlayPass().Add([this](IRenderBackend&, glm::ivec2) { Draw(); });
    _installed = true;
    Console::SetHasWindow(true);
    return true;
}

void ConsoleWindow::Uninstall() {
    if (!_installed) return;
    // Handlers go first so that neither can reach ImGui during the teardown. The backends then
    // shut down before DestroyContext, since they keep their data in that context.
    if (_host) _host->Events().Remove(_eventHandler);
    Graphics::OverlayPass().Remove(_overlayHandler);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    Console::SetHasWindow(false);
    _installed = false;
    _host = nullptr;
}

void ConsoleWindow::OnEvent(const SDL_Event& e) {
    // Key repeats are skipped, or holding the key would flicker the window open and shut.
    if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_BACKQUOTE && !e.key.repeat) {
        Console::Toggle();
        if (Console::Visible()) _focusInput = _scrollToBottom = true;
        // The key also arrives as typed text; it opened or closed the window, it is not input.
        _swallowBackQuote = true;
        return;
    }
    if (e.type == SDL_TEXTINPUT && _swallowBackQuote && std::strcmp(e.text.text, "`") == 0) {
        _swallowBackQuote = false;
        return;
    }
    // While hidden, the console passes nothing to ImGui, so typing in the game does not pile up as
    // console input.
    if (Console::Visible()) ImGui_ImplSDL2_ProcessEvent(&e);
}

void ConsoleWindow::Draw() {
    if (!Console::Visible()) return;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    DrawContents();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void ConsoleWindow::DrawContents() {
    const ImGuiIO& io = ImGui::GetIO();
    // FirstUseEver places the window once and then leaves it where the user drags it. On a 1280 by
    // 720 display the first size is 1264 by 396.
    ImGui::SetNextWindowPos(ImVec2(8.0f, 8.0f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(io.DisplaySize.x - 16.0f, io.DisplaySize.y * 0.55f),
                             ImGuiCond_FirstUseEver);
    bool open = true;
    if (!ImGui::Begin("Console", &open)) {
        // Begin gives false for a collapsed window, yet End must still be called to keep the pair
        // balanced.
        ImGui::End();
        if (!open) Console::SetVisible(false);
        return;
    }
    // A negative child height means "all but this much", which leaves room below the log for the
    // separator and the input field.
    const float footer = ImGui::GetStyle().ItemSpacing.y + ImGui::GetFrameHeightWithSpacing();
    ImGui::BeginChild("Log", ImVec2(0.0f, -footer), false, ImGuiWindowFlags_HorizontalScrollbar);
    const LogRing& ring = Console::Lines();
    // This runs before the new lines are laid out, so the scroll limits still describe the earlier
    // content and show whether the reader was at its end.
    if (ring.Total() != _seenLines) {
        // Follow new lines only when the reader is already at the bottom.
        if (ImGui::GetScrollY() >= ImGui::GetScrollMaxY() - 1.0f) _scrollToBottom = true;
        _seenLines = ring.Total();
    }
    for (const LogRing::Line& line : ring.Snapshot()) {
        if (line.Level == LogLevel::Info) {
            // Unformatted, so a percent sign in a log line is not taken as a format specifier.
            ImGui::TextUnformatted(line.Text.c_str());
        } else {
            const ImVec4 colour = line.Level == LogLevel::Error ? ImVec4(1.0f, 0.4f, 0.4f, 1.0f)
                                                                : ImVec4(1.0f, 0.85f, 0.4f, 1.0f);
            ImGui::PushStyleColor(ImGuiCol_Text, colour);
            ImGui::TextUnformatted(line.Text.c_str());
            ImGui::PopStyleColor();
        }
    }
    // Scrolls to the last item laid out, so it has to follow the lines and come before EndChild.
    if (_scrollToBottom) ImGui::SetScrollHereY(1.0f);
    _scrollToBottom = false;
    ImGui::EndChild();
    ImGui::Separator();

    const ImGuiInputTextFlags flags = ImGuiInputTextFlags_EnterReturnsTrue |
                                      ImGuiInputTextFlags_CallbackHistory |
                                      ImGuiInputTextFlags_CallbackCompletion;
    if (_focusInput) {
        // Applies to the next widget, so it must stand directly before the input field.
        ImGui::SetKeyboardFocusHere();
        _focusInput = false;
    }
    ImGui::PushItemWidth(-1.0f);
    if (ImGui::InputText("##command", _input, sizeof(_input), flags, &ConsoleWindowCallbacks::Input, this)) {
        // Copied out before the buffer is emptied, so the handler gets the full line while the
        // field is already clear.
        const std::string line(_input);
        _input[0] = '\0';
        _historyPos = -1;
        Console::Execute(line);
        _scrollToBottom = true;
        // Enter takes the focus away from the field; the next command is typed right after.
        _focusInput = true;
    }
    ImGui::PopItemWidth();
    ImGui::End();
    if (!open) Console::SetVisible(false);
}

}  // namespace shark
