#pragma once
// The mission catalogue as it ships: a JSON document with a version text and the missions in level
// order (element i is the mission of index i).
//
// Reading is forgiving about what is missing and strict about what is wrong: an absent (or null) field
// reads as empty text, 0 or false, but a field of the wrong JSON type fails the whole document with a
// message that names it ("missions[3].evalue: ..."), so a typo in the data shows up at load time
// instead of as a silently empty goal. Fields the game does not know are ignored.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace shark {

struct MissionJson {
    std::string id;
    // Sprite name in the mission icon atlas; empty means the "fish" icon.
    std::string icon;
    std::string title;
    // The goal as a logic expression; the mission is complete while it is true.
    std::string expr;
    // The one variable whose progress the panel shows; empty for none.
    std::string ename;
    // The value of ename at which the progress bar is full.
    std::int32_t evalue = 0;
    // True: completing the mission ends the level at once.
    bool end = false;
};

struct MissionsJson {
    std::string version;
    std::vector<MissionJson> missions;

    // The version text as a 32-bit whole number; 0 when absent or not a number.
    std::int32_t Version() const;
    // The same, but none when the text is not a whole number, so "0" and "x" can be told apart.
    std::optional<std::int32_t> ParsedVersion() const;
};

// The outcome of reading a catalogue text: the records, or the reason they could not be read.
struct MissionsJsonResult {
    std::optional<MissionsJson> Value;
    std::string Error;

    explicit operator bool() const { return Value.has_value(); }
};

MissionsJsonResult ReadMissionsJson(const std::string& text);

}  // namespace shark
