#pragma once
// ScriptRunner: plays a UiScript through the game's own input paths, one frame at a time, in the
// frame's Input phase (install it before GameInput, as the window's event pump is, so each frame's
// sample sees what the script did that frame).
//
// Taps and drags are a TouchDriver finger (UiInput first, then the stick), keys go to GameInput as
// key events, and the back keys take the one back-key route (GameInput::RouteBack). Steps that finish
// at once run on in the same frame; a step that waits (wait, wait-screen, the 0.1 s of a tap, a drag,
// a held key, a screenshot until its frame is drawn) holds the script until a later frame.
//
// A step that cannot be done stops the run (Application::Quit) with ExitFailed and one "[script]"
// error line naming the file, the line and why: an object that is missing, hidden, covered or not
// interactable, a screen not reached in time, a text that differs. A screenshot without OpenGL stops
// it with ExitNoGraphics. Each step is logged as it starts: "[script] 3: tap UI/...".

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/UiScript.h"
#include "platform/Notification.h"
#include "platform/input/TouchDriver.h"

namespace shark {

class IRenderBackend;

// What wait-screen waits on: the screen shown now ("" before there is one) and whether its fade runs.
struct ScreenState {
    std::string Name;
    bool Switching = false;
};

class ScriptRunner {
public:
    // The program's exit codes for a script that could not be played; ExitNoGraphics is the one a
    // screenshot run without OpenGL exits with (CommandLine.h).
    static constexpr int ExitFailed = 4;
    static constexpr int ExitNoGraphics = 3;
    // A finger rests this long between going down and coming up on a tap.
    static constexpr float TapHoldSeconds = 0.1f;

    ScriptRunner(std::string fileName, std::vector<ScriptStep> steps);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Where wait-screen reads the screen flow; unset, every wait-screen times out.
    void UseScreens(std::function<ScreenState()> screens) { _screens = std::move(screens); }
    // The back-end whose drawn frame a screenshot reads; null (headless): screenshots cannot be taken.
    void UseBackend(IRenderBackend* backend) { _backend = backend; }

    // Hooks Tick into the Input phase and the screenshot capture into the Draw phase (install it after
    // the window host, so the frame is drawn when it is read).
    void Install();
    // One frame of the script.
    void Tick();
    // The run is over: a script still under way fails when the frame budget ran out before it ended;
    // a run stopped otherwise (the window closed, Ctrl+C) leaves it as it was, with a warning.
    void RunEnded(bool frameBudgetSpent);

    // Every step done (the last one, or quit).
    bool Finished() const { return _finished; }
    bool Failed() const { return _exitCode != 0; }
    // 0 unless a step failed.
    int ExitCode() const { return _exitCode; }
    // "FILE:LINE: why" of the failure; empty while nothing failed.
    const std::string& Failure() const { return _failure; }
    // The line of the step under way (0 when there is none).
    int CurrentLine() const;

private:
    // Runs the current step for this frame; true when it is done.
    bool RunStep(const ScriptStep& step, std::int64_t frame);
    bool Tap(const ScriptStep& step, std::int64_t frame);
    bool Drag(const ScriptStep& step, std::int64_t frame);
    bool Key(const ScriptStep& step, std::int64_t frame);
    bool ExpectText(const ScriptStep& step);
    bool Screenshot(const ScriptStep& step, std::int64_t frame);
    void Capture();
    void Fail(const std::string& why, int exitCode = ExitFailed);

    std::string _fileName;
    std::vector<ScriptStep> _steps;
    std::size_t _index = 0;
    bool _stepStarted = false;
    std::int64_t _stepStart = 0;
    bool _finished = false;
    int _exitCode = 0;
    std::string _failure;

    std::function<ScreenState()> _screens;
    IRenderBackend* _backend = nullptr;
    TouchDriver _finger{TouchDriver::ScriptFinger};
    glm::vec2 _tapAt{0.0f};

    enum class Shot { None, Pending, Written, FailedToWrite };
    Shot _shot = Shot::None;

    HandlerId _inputHandler = 0;
    HandlerId _drawHandler = 0;
};

}  // namespace shark
