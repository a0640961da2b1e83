/*
 * Checks how UI scripts are read: text goes in through UiScript::Parse or UiScript::Load and comes
 * back as a ParsedScript holding Steps and an optional Error. Most of the checks are tables with
 * one script line per row and the fields or message expected of it. Steps read before a bad line
 * stay in Steps beside the Error, so a caller has to look at Error before running them. KeyNamed,
 * the lookup behind key names, is checked apart from any script.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <SDL_keyboard.h>

#include "TempDir.h"
#include "app/UiScript.h"

using namespace shark;

TEST(UiScript, ReadsEveryStepWithItsArguments) {
    struct Case {
        const char* Line;
        ScriptOp Op;
        float Seconds;
        const char* Target;
        const char* Text;
    };
    // Arguments a step does not take are expected as zero or empty. A wait-screen without a number
    // gets a timeout of 30 seconds. In the escape row the script itself reads a\\n\t: the doubled
    // backslash becomes one, which leaves the n as a plain letter, and \t stays as two characters
    // because it is no escape.
    const std::vector<Case> cases = {
        {"wait 1.5", ScriptOp::Wait, 1.5f, "", ""},
        {"wait 0", ScriptOp::Wait, 0.0f, "", ""},
        {"wait-screen Menu", ScriptOp::WaitScreen, 30.0f, "Menu", ""},
        {"wait-screen End 12", ScriptOp::WaitScreen, 12.0f, "End", ""},
        {"tap UI/MainContainer/Menu/StartButton", ScriptOp::Tap, 0.0f, "UI/MainContainer/Menu/StartButton",
         ""},
        {"key back", ScriptOp::Key, 0.0f, "back", ""},
        {"key left 2", ScriptOp::Key, 2.0f, "left", ""},
        {"expect-text UI/Level DAY 5", ScriptOp::ExpectText, 0.0f, "UI/Level", "DAY 5"},
        // The rest of the line, inner spaces kept; \n and \\ are the only escapes.
        {"expect-text UI/Score   DAY 5\\nCOMPLETED!  ", ScriptOp::ExpectText, 0.0f, "UI/Score",
         "DAY 5\nCOMPLETED!"},
        {"expect-text UI/Path a\\\\n\\t", ScriptOp::ExpectText, 0.0f, "UI/Path", "a\\n\\t"},
        {"screenshot out/menu.png", ScriptOp::Screenshot, 0.0f, "out/menu.png", ""},
        {"quit", ScriptOp::Quit, 0.0f, "", ""},
        {"\t  tap\tUI/A  \r", ScriptOp::Tap, 0.0f, "UI/A", ""},
    };
    for (const Case& c : cases) {
        const ParsedScript s = UiScript::Parse(c.Line);
        ASSERT_FALSE(s.Error) << c.Line << ": " << s.Error->Message;
        // Must stop the test on a mismatch, since Steps[0] is read right after it.
        ASSERT_EQ(s.Steps.size(), 1u) << c.Line;
        const ScriptStep& step = s.Steps[0];
        EXPECT_EQ(step.Op, c.Op) << c.Line;
        EXPECT_FLOAT_EQ(step.Seconds, c.Seconds) << c.Line;
        EXPECT_EQ(step.Target, c.Target) << c.Line;
        EXPECT_EQ(step.Text, c.Text) << c.Line;
        EXPECT_EQ(step.Line, 1) << c.Line;
    }
    // A drag fills From and To, which the table above has no columns for. Coordinates may be
    // fractional or negative; only the duration is refused when it is below zero.
    const ParsedScript drag = UiScript::Parse("drag 100 900.5 -20 300 0.75");
    ASSERT_FALSE(drag.Error);
    EXPECT_EQ(drag.Steps[0].Op, ScriptOp::Drag);
    EXPECT_EQ(drag.Steps[0].From, glm::vec2(100.0f, 900.5f));
    EXPECT_EQ(drag.Steps[0].To, glm::vec2(-20.0f, 300.0f));
    EXPECT_FLOAT_EQ(drag.Steps[0].Seconds, 0.75f);
}

TEST(UiScript, CommentsAndBlankLinesAreSkippedButCounted) {
    const ParsedScript s =
        UiScript::Parse("# menu first\n\n  \nwait-screen Menu\n   # indented comment\ntap UI/A\nquit");
    ASSERT_FALSE(s.Error);
    ASSERT_EQ(s.Steps.size(), 3u);
    EXPECT_EQ(s.Steps[0].Line, 4);
    EXPECT_EQ(s.Steps[1].Line, 6);
    EXPECT_EQ(s.Steps[2].Line, 7);
    EXPECT_EQ(s.Steps[1].Source, "tap UI/A");
    EXPECT_TRUE(UiScript::Parse("").Steps.empty());
    // A script of nothing but comments is an empty script, not a failed one.
    EXPECT_FALSE(UiScript::Parse("\n\n# nothing\n").Error);
}

TEST(UiScript, ABadLineIsReportedWithItsNumberAndWhy) {
    struct Case {
        const char* Line;
        const char* Error;
    };
    // Messages are matched as substrings, so a row may give only the start of a long one, as the
    // list of keys does. Step names are case-sensitive, inf is refused although it can be read as
    // a float, and a timeout of 0 is an error for wait-screen while a plain wait accepts 0.
    const std::vector<Case> cases = {
        {"jump 3", "unknown step \"jump\""},
        {"Tap UI/A", "unknown step \"Tap\""},
        {"wait", "wait takes one number of seconds"},
        {"wait soon", "\"soon\" is not a number of seconds"},
        {"wait -1", "\"-1\" is not a number of seconds"},
        {"wait 1 2", "wait takes one number of seconds"},
        {"wait inf", "\"inf\" is not a number of seconds"},
        {"wait-screen", "wait-screen takes a screen name"},
        {"wait-screen Menu 0", "timeout \"0\" is not a number of seconds above 0"},
        {"wait-screen Menu later", "timeout \"later\""},
        {"tap", "tap takes one object path"},
        {"tap UI/A UI/B", "tap takes one object path"},
        {"drag 1 2 3 4", "drag takes four coordinates and a duration"},
        {"drag 1 2 x 4 1", "\"x\" is not a coordinate"},
        {"drag 1 2 3 4 -1", "\"-1\" is not a number of seconds"},
        {"key", "key takes a key name"},
        {"key f13", "unknown key \"f13\" (keys: back, escape, left"},
        {"key left soon", "\"soon\" is not a number of seconds"},
        {"expect-text UI/A", "expect-text takes an object path and a text"},
        {"expect-text", "expect-text takes an object path and a text"},
        {"screenshot", "screenshot takes one file name"},
        {"quit now", "quit takes nothing"},
    };
    for (const Case& c : cases) {
        // Two good lines and a comment first: the error names the fourth line.
        const std::string text = "wait 1\n# about to fail\ntap UI/A\n" + std::string(c.Line) + "\nquit\n";
        const ParsedScript s = UiScript::Parse(text);
        ASSERT_TRUE(s.Error) << c.Line;
        EXPECT_EQ(s.Error->Line, 4) << c.Line;
        EXPECT_NE(s.Error->Message.find(c.Error), std::string::npos) << c.Line << " -> " << s.Error->Message;
        // Reading ends at the first bad line: the wait and the tap before it are kept, and the
        // good quit after it is not added, which would make three.
        EXPECT_EQ(s.Steps.size(), 2u) << c.Line;
    }
}

TEST(UiScript, LoadsAFileAndRefusesAnUnreadableOne) {
    TempDir dir;
    const auto file = dir.Path() / "s.txt";
    // Windows line ends: a carriage return left on the line would turn the timeout into "30\r" and
    // the last step into "quit\r".
    std::ofstream(file) << "wait-screen Menu 30\r\nquit\r\n";
    const ParsedScript s = UiScript::Load(file.string());
    ASSERT_FALSE(s.Error);
    ASSERT_EQ(s.Steps.size(), 2u);
    EXPECT_EQ(s.Steps[0].Target, "Menu");
    EXPECT_EQ(s.Steps[1].Op, ScriptOp::Quit);

    const ParsedScript missing = UiScript::Load((dir.Path() / "none.txt").string());
    ASSERT_TRUE(missing.Error);
    // Lines of a script count from 1, so 0 marks an error that belongs to the file as a whole.
    EXPECT_EQ(missing.Error->Line, 0);
}

TEST(UiScript, KeysAreTheKeyboardsOwn) {
    const auto right = UiScript::KeyNamed("right");
    ASSERT_TRUE(right);
    EXPECT_EQ(right->Scancode, SDL_SCANCODE_RIGHT);
    EXPECT_FALSE(right->Back);
    // Back and escape are two names for the same action and both carry the Back flag, which an
    // arrow key does not.
    EXPECT_TRUE(UiScript::KeyNamed("back")->Back);
    EXPECT_TRUE(UiScript::KeyNamed("escape")->Back);
    EXPECT_EQ(UiScript::KeyNamed("w")->Scancode, SDL_SCANCODE_W);
    EXPECT_FALSE(UiScript::KeyNamed("Right"));
}
