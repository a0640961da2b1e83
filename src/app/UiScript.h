#pragma once
// The script language of `shark --script FILE`: one step a line, run in order on the fixed 60 Hz
// clock, so a script replays the same run every time. Blank lines and lines starting with '#' are
// skipped; words are separated by spaces or tabs.
//
//   wait SECONDS                     let the game run (SECONDS × 60 frames)
//   wait-screen NAME [TIMEOUT]       until Main's active screen is NAME and its fade has ended
//                                    (default timeout 30 s of game time)
//   tap OBJECT-PATH                  a finger down at the element's centre, up 0.1 s later; the
//                                    element must exist, be shown and be what the finger hits there
//   drag X1 Y1 X2 Y2 SECONDS         a finger from one point to the other over SECONDS, then up;
//                                    points on the 720 × 1280 reference, centred on the window and
//                                    scaled as the screens' canvas scales it: x 0 … 720 from its left
//                                    edge, y 0 … 1280 down from its top edge, whatever the window's size
//   key NAME [SECONDS]               press and release a key (held one frame, or SECONDS): back,
//                                    escape, left, right, up, down, space, return, tab, w, a, s, d
//   expect-text OBJECT-PATH TEXT     the element's Text reads TEXT (the rest of the line; \n is a
//                                    line break, \\ a backslash)
//   screenshot FILE                  a PNG of the frame drawn now (needs OpenGL, so not headless)
//   quit                             ends the run with exit code 0
//
// Object paths are GameObject::Find paths without spaces ("UI/MainContainer/Menu/StartButton").

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

namespace shark {

enum class ScriptOp { Wait, WaitScreen, Tap, Drag, Key, ExpectText, Screenshot, Quit };

struct ScriptStep {
    ScriptOp Op = ScriptOp::Wait;
    int Line = 0;          // 1-based line in the file
    std::string Source;    // the line as written, trimmed, for the log
    float Seconds = 0.0f;  // wait; wait-screen timeout; drag duration; key hold (0: one frame)
    std::string Target;    // screen name, object path, key name or file
    std::string Text;      // expect-text: the text wanted
    glm::vec2 From{0.0f};  // drag, reference-canvas units, y down
    glm::vec2 To{0.0f};
};

struct ScriptError {
    int Line = 0;
    std::string Message;
};

struct ParsedScript {
    std::vector<ScriptStep> Steps;
    // The first bad line; Steps then holds the lines before it.
    std::optional<ScriptError> Error;
};

// A key a script may press: SDL's scancode and key code for it; `back` and `escape` are back keys.
struct ScriptKey {
    int Scancode = 0;
    int Keycode = 0;
    bool Back = false;
};

class UiScript {
public:
    static constexpr float DefaultScreenTimeout = 30.0f;
    // The reference canvas the drag coordinates are measured on.
    static constexpr glm::vec2 Reference{720.0f, 1280.0f};

    static ParsedScript Parse(std::string_view text);
    // Reads and parses a file; an unreadable file is an error on line 0.
    static ParsedScript Load(const std::string& path);

    static std::optional<ScriptKey> KeyNamed(std::string_view name);
    // The names KeyNamed knows, for messages: "back, escape, ...".
    static std::string KeyNames();
};

}  // namespace shark
