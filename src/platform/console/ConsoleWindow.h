#pragma once
// ConsoleWindow: the developer console drawn with Dear ImGui over SDL2 and OpenGL 3, in the window build
// only. The back-quote key shows and hides it; the settings screen can open it too (Console::SetVisible).
// It holds the log window (every line the log kept since start-up, warnings and errors coloured) and a
// command line with the history on the up and down keys and the command names completed on Tab.
//
// It draws in the frame's overlay pass after the UI, so it lies over every screen. While hidden it
// costs nothing and ImGui does not see the frame at all; while shown, the keys and clicks it takes
// still reach the game (the console is a developer's tool, not a screen).
//
// Headless runs and the recording back-end never make one: nothing here runs unless Install succeeds.

#include <SDL.h>

#include <cstdint>

#include <glm/vec2.hpp>
#include <string>

#include "platform/Notification.h"

namespace shark {

class WindowHost;

class ConsoleWindow {
public:
    ConsoleWindow() = default;
    ~ConsoleWindow();
    ConsoleWindow(const ConsoleWindow&) = delete;
    ConsoleWindow& operator=(const ConsoleWindow&) = delete;

    // Sets ImGui up for the host's window and its OpenGL context (current on this thread) and hooks
    // the window's events and the overlay pass. False (logged) when the host has no window.
    bool Install(WindowHost& host);
    void Uninstall();

private:
    void OnEvent(const SDL_Event& e);
    void Draw();
    void DrawContents();

    WindowHost* _host = nullptr;
    HandlerId _eventHandler = 0;
    HandlerId _overlayHandler = 0;
    bool _installed = false;
    bool _swallowBackQuote = false;
    bool _focusInput = false;
    bool _scrollToBottom = true;
    std::uint64_t _seenLines = 0;
    int _historyPos = -1;
    char _input[512] = {};

    friend struct ConsoleWindowCallbacks;
};

}  // namespace shark
