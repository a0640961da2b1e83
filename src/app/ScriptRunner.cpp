#include "app/ScriptRunner.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <SDL_events.h>

#include <glm/common.hpp>

#include "platform/Ads.h"
#include "platform/App.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/input/GameInput.h"
#include "platform/render/ImageFile.h"
#include "platform/render/RenderBackend.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDisplay.h"
#include "platform/ui/UiProbe.h"

namespace shark {

namespace {
// Scripts run on the fixed 60 Hz clock: a second is sixty frames, exactly.
std::int64_t FramesFor(float seconds) {
    return std::llround(static_cast<double>(seconds) * 60.0);
}

// A point of the 720 × 1280 reference (y down from its top edge) to window pixels: the reference is
// centred on the window and scaled as the screens' canvas (the lowest in drawing order) scales it, so a
// drag lands on the same part of the screens at every window size. Without a canvas the reference
// spans the window's width.
glm::vec2 ToWindow(glm::vec2 reference) {
    const glm::vec2 window = UiDisplay::Size();
    const std::vector<Canvas*> canvases = Canvas::InDrawOrder();
    const float scale = canvases.empty() ? window.x / UiScript::Reference.x : canvases.front()->ScaleFactor();
    return window * 0.5f + (reference - UiScript::Reference * 0.5f) * scale;
}

// A text as one readable line for the log.
std::string Shown(const std::string& text) {
    std::string out = "\"";
    for (char c : text) out += c == '\n' ? std::string("\\n") : std::string(1, c);
    return out + "\"";
}

void SendKey(const ScriptKey& key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = static_cast<SDL_Scancode>(key.Scancode);
    e.key.keysym.sym = key.Keycode;
    GameInput::HandleEvent(e);
}
}  // namespace

ScriptRunner::ScriptRunner(std::string fileName, std::vector<ScriptStep> steps)
    : _fileName(std::move(fileName)), _steps(std::move(steps)) {}

ScriptRunner::~ScriptRunner() {
    App::Phase(FramePhase::Input).Remove(_inputHandler);
    App::Phase(FramePhase::Draw).Remove(_drawHandler);
}

void ScriptRunner::Install() {
    App::Phase(FramePhase::Input).Remove(_inputHandler);
    App::Phase(FramePhase::Draw).Remove(_drawHandler);
    _inputHandler = App::Phase(FramePhase::Input).Add([this] { Tick(); });
    _drawHandler = App::Phase(FramePhase::Draw).Add([this] { Capture(); });
}

int ScriptRunner::CurrentLine() const {
    return _index < _steps.size() && !_finished ? _steps[_index].Line : 0;
}

void ScriptRunner::Tick() {
    if (_finished || Failed()) return;
    const std::int64_t now = Time::FrameCount();
    // Steps that finish at once run on in the same frame; the bound only guards against a bug here.
    for (std::size_t guard = 0; guard <= _steps.size(); ++guard) {
        if (_index >= _steps.size()) {
            _finished = true;
            Log::Info(Str("[script] ", _fileName, ": end of the script; the game goes on"));
            return;
        }
        const ScriptStep& step = _steps[_index];
        if (!_stepStarted) {
            _stepStarted = true;
            _stepStart = now;
            Log::Info(Str("[script] ", step.Line, ": ", step.Source));
        }
        const bool done = RunStep(step, now - _stepStart);
        if (_finished || Failed() || !done) return;
        ++_index;
        _stepStarted = false;
    }
}

bool ScriptRunner::RunStep(const ScriptStep& step, std::int64_t frame) {
    switch (step.Op) {
        case ScriptOp::Wait:
            return frame >= FramesFor(step.Seconds);
        case ScriptOp::WaitScreen: {
            const ScreenState screen = _screens ? _screens() : ScreenState{};
            if (screen.Name == step.Target && !screen.Switching) return true;
            if (frame >= FramesFor(step.Seconds))
                Fail(Str("screen ", step.Target, " not reached in ", step.Seconds, " s (showing ",
                         screen.Name.empty() ? std::string("none") : screen.Name,
                         screen.Switching ? ", still fading" : "", ")"));
            return false;
        }
        case ScriptOp::Tap:
            return Tap(step, frame);
        case ScriptOp::Drag:
            return Drag(step, frame);
        case ScriptOp::Key:
            return Key(step, frame);
        case ScriptOp::ExpectText:
            return ExpectText(step);
        case ScriptOp::Screenshot:
            return Screenshot(step, frame);
        case ScriptOp::Quit:
            _finished = true;
            Log::Info(Str("[script] ", _fileName, ": quit"));
            Application::Quit();
            return true;
    }
    return true;
}

bool ScriptRunner::Tap(const ScriptStep& step, std::int64_t frame) {
    if (frame == 0) {
        GameObject* target = UiProbe::FindAny(step.Target);
        if (!target) {
            Fail("tap: no object " + step.Target);
            return false;
        }
        // The window's ad placeholder takes every touch; a headless run has none drawn, so it says so here.
        if (const DemoAds* ads = Ads::Demo(); ads && ads->Showing()) {
            Fail("tap: " + step.Target + " is covered by the ad placeholder");
            return false;
        }
        const TapCheck check = UiProbe::CheckTap(*target);
        if (!check.Ok) {
            Fail("tap: " + step.Target + " " + check.Why);
            return false;
        }
        _tapAt = check.Window;
        _finger.Down(_tapAt);
        return false;
    }
    if (frame < std::max<std::int64_t>(1, FramesFor(TapHoldSeconds))) return false;
    _finger.Up(_tapAt);
    return true;
}

bool ScriptRunner::Drag(const ScriptStep& step, std::int64_t frame) {
    const std::int64_t frames = std::max<std::int64_t>(1, FramesFor(step.Seconds));
    const glm::vec2 from = ToWindow(step.From), to = ToWindow(step.To);
    if (frame == 0) {
        _finger.Down(from);
    } else if (frame <= frames) {
        _finger.Move(glm::mix(from, to, static_cast<float>(frame) / static_cast<float>(frames)));
    } else {
        // The stick has held the end point for a frame; now the finger leaves the glass.
        _finger.Up(to);
        return true;
    }
    return false;
}

bool ScriptRunner::Key(const ScriptStep& step, std::int64_t frame) {
    const ScriptKey key = *UiScript::KeyNamed(step.Target);
    if (key.Back) {
        // The window host's route for the back keys (GameInputWindow leaves them to it).
        const bool taken = GameInput::RouteBack();
        Log::Info(taken ? std::string("[script] back key: a screen took it")
                        : std::string("[script] back key: no screen took it; the game sees it next frame"));
        return true;
    }
    if (frame == 0) {
        SendKey(key, true);
        return false;
    }
    if (frame < std::max<std::int64_t>(1, FramesFor(step.Seconds))) return false;
    SendKey(key, false);
    return true;
}

bool ScriptRunner::ExpectText(const ScriptStep& step) {
    GameObject* target = UiProbe::FindAny(step.Target);
    if (!target) {
        Fail("expect-text: no object " + step.Target);
        return false;
    }
    const Text* text = target->GetComponent<Text>();
    if (!text) {
        Fail("expect-text: " + step.Target + " has no Text");
        return false;
    }
    if (text->GetText() != step.Text) {
        Fail("expect-text: " + step.Target + " reads " + Shown(text->GetText()) + ", expected " +
             Shown(step.Text));
        return false;
    }
    return true;
}

bool ScriptRunner::Screenshot(const ScriptStep& step, std::int64_t frame) {
    if (!_backend) {
        Fail(
            "screenshot needs OpenGL, and a headless run draws nothing: run with a window (without a "
            "display, SDL_VIDEODRIVER=offscreen or xvfb-run give one)",
            ExitNoGraphics);
        return false;
    }
    if (frame == 0) {
        // Read at the end of this frame's Draw phase, once the frame is in the back-end's target.
        _shot = Shot::Pending;
        return false;
    }
    if (_shot == Shot::Pending) return false;  // no frame drawn yet (cannot happen with a window)
    const bool written = _shot == Shot::Written;
    _shot = Shot::None;
    if (!written) {
        Fail("screenshot: could not write " + step.Target);
        return false;
    }
    return true;
}

void ScriptRunner::Capture() {
    if (_shot != Shot::Pending || !_backend || _index >= _steps.size()) return;
    const std::string& file = _steps[_index].Target;
    RgbaImage image = _backend->ReadPixels();
    // The picture is of the frame, not of its blending with whatever lies behind a window.
    for (std::size_t i = 3; i < image.Pixels.size(); i += 4) image.Pixels[i] = 255;
    const bool written = image.Width > 0 && WritePng(file, image);
    _shot = written ? Shot::Written : Shot::FailedToWrite;
    if (written)
        Log::Info(Str("[script] screenshot of frame ", Time::FrameCount(), ": ", file, " (", image.Width, "x",
                      image.Height, ")"));
}

void ScriptRunner::RunEnded(bool frameBudgetSpent) {
    if (_finished || Failed()) return;
    if (frameBudgetSpent) {
        Fail("the run's frame budget (--frames) ran out before this step was done");
        return;
    }
    Log::Warning(Str("[script] ", _fileName, ": the run stopped at line ", CurrentLine(),
                     " before the script was done"));
}

void ScriptRunner::Fail(const std::string& why, int exitCode) {
    _exitCode = exitCode;
    _failure = Str(_fileName, ":", CurrentLine(), ": ", why);
    Log::Error("[script] " + _failure);
    _finger.Release();
    Application::Quit();
}

}  // namespace shark
