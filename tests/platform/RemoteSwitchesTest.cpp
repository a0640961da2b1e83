/*
 * Checks how switch values supplied from outside reach the game: each is kept as text under its
 * key and read as an int or a bool, with the caller's default used when the text does not fit.
 * Values arrive either through StartWaiting followed by Deliver, or through Start, which reads a
 * JSON file from a folder. A wait ends on delivery or after five seconds of Time's clock, and
 * OnReady handlers are told which of the two it was. All this is static state, so tests that loop
 * over files call Statics::ResetAll before each one.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/Log.h"
#include "platform/RemoteSwitches.h"
#include "platform/Statics.h"
#include "platform/Time.h"

using namespace shark;

namespace {
FixedClock* UseFixedClock() {
    auto clock = std::make_unique<FixedClock>();
    // Taken before the move empties the unique_ptr. Time owns the clock, so the pointer is good
    // only until another clock is installed.
    FixedClock* c = clock.get();
    Time::UseClock(std::move(clock));
    return c;
}
}  // namespace

TEST(RemoteSwitches, ValuesAreParsedIntoTheTypeOrGiveTheDefault) {
    struct Case {
        const char* Text;
        bool Bool;  // GetBool(key, false) / GetBool(key, true) both give this unless unparseable
        // Empty when the text is no whole number that fits an int.
        std::optional<int> Int;
    };
    // Spaces around a number are ignored and one sign is allowed, so "+7" is 7 but "+-3" is
    // nothing. As a switch, a whole number other than 0 is true, -3 included. 99999999999 is too
    // large for an int and counts as unparseable, not as a clipped value.
    const Case cases[] = {
        {"true", true, std::nullopt},
        {"False", false, std::nullopt},
        {"1", true, 1},
        {"0", false, 0},
        {" 12 ", true, 12},
        {"-3", true, -3},
        {"+7", true, 7},
        {"", false, std::nullopt},
        {"yes", false, std::nullopt},
        {"1.5", false, std::nullopt},
        {"12x", false, std::nullopt},
        {"99999999999", false, std::nullopt},
        {"+-3", false, std::nullopt},
    };
    std::map<std::string, std::string> values;
    // The prefix gives each row a key of its own and keeps the key of the empty text from being
    // empty.
    for (const Case& c : cases) values[std::string("k") + c.Text] = c.Text;
    RemoteSwitches::StartWaiting();
    RemoteSwitches::Deliver(values);
    for (const Case& c : cases) {
        const std::string key = std::string("k") + c.Text;
        // -100 appears in no row, so getting it back means the default was used.
        EXPECT_EQ(RemoteSwitches::GetInt(key, -100), c.Int.value_or(-100)) << '"' << c.Text << '"';
        // "true" and "False" are good switches but not numbers, so a missing Int alone does not
        // make a row unparseable.
        const bool parseable =
            c.Int.has_value() || std::string(c.Text) == "true" || std::string(c.Text) == "False";
        if (parseable) {
            // The default passed is the opposite of the expected answer, so the answer must come
            // from the text: "0" is asked with true and must give false.
            EXPECT_EQ(RemoteSwitches::GetBool(key, !c.Bool), c.Bool) << '"' << c.Text << '"';
        } else {
            EXPECT_FALSE(RemoteSwitches::GetBool(key, false)) << '"' << c.Text << '"';
            EXPECT_TRUE(RemoteSwitches::GetBool(key, true)) << '"' << c.Text << '"';
        }
    }
    EXPECT_EQ(RemoteSwitches::GetInt("absent", 12), 12);
    EXPECT_TRUE(RemoteSwitches::GetBool("absent", true));
}

// A value of the wrong type (text where a number or a switch is read) gives the default and says so,
// once per key however often the game asks; an empty value is the service's "nothing" and stays quiet.
TEST(RemoteSwitches, AWrongTypedValueIsNamedOnceWithTheDefaultUsed) {
    RemoteSwitches::StartWaiting();
    RemoteSwitches::Deliver({{"try_skin", "lots"}, {"ingame_inter", "maybe"}, {"ads_for_life", ""}});
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(RemoteSwitches::GetInt("try_skin", 100), 100);
        EXPECT_TRUE(RemoteSwitches::GetBool("ingame_inter", true));
        EXPECT_EQ(RemoteSwitches::GetInt("ads_for_life", 0), 0);
    }
    EXPECT_EQ(log.Count(R"([platform] remote switches: "try_skin" is "lots", not a whole number; using 100)"),
              1);
    EXPECT_EQ(log.Count(R"("ingame_inter" is "maybe", not true, false or a whole number; using true)"), 1);
    // Nine reads leave two lines, one for each wrong value; the empty one adds none.
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST(RemoteSwitches, ReadyOnceWhenValuesArriveOrAfterFiveSeconds) {
    FixedClock* clock = UseFixedClock();
    std::vector<bool> raised;
    // Receives true when values came in and false when the wait ran out.
    RemoteSwitches::OnReady().Add([&](bool arrived) { raised.push_back(arrived); });

    RemoteSwitches::StartWaiting();
    clock->Advance(4.9);
    EXPECT_FALSE(RemoteSwitches::Ready());
    clock->Advance(0.1);
    // Turns true as the clock reaches 5.0 seconds, without a call to Update.
    EXPECT_TRUE(RemoteSwitches::Ready());
    RemoteSwitches::Deliver({{"gld", "1"}});  // too late: the game already started with defaults
    RemoteSwitches::Update();
    EXPECT_FALSE(RemoteSwitches::GetBool("gld", false));
    EXPECT_EQ(raised, std::vector<bool>{false});

    raised.clear();
    // A new wait counts from the present clock time, not from zero, and the handler added above is
    // still in place.
    RemoteSwitches::StartWaiting();
    clock->Advance(1.0);
    RemoteSwitches::Deliver({{"gld", "1"}});
    EXPECT_TRUE(RemoteSwitches::Ready());
    // Passes the five-second limit after values have arrived: the handler must not be called a
    // second time with false.
    clock->Advance(10.0);
    RemoteSwitches::Update();
    EXPECT_EQ(raised, std::vector<bool>{true});
    EXPECT_TRUE(RemoteSwitches::GetBool("gld", false));
}

TEST(RemoteSwitches, TheStandInFileSuppliesValues) {
    TempDir dir;
    LogCapture log;
    RemoteSwitches::Start(dir.Path().string());  // no file: ready at once, nothing set
    EXPECT_TRUE(RemoteSwitches::Ready());
    EXPECT_EQ(RemoteSwitches::GetInt("gold_level", 0), 0);

    // Numbers, true and text in the file can all be read as switches, while the nested object
    // leaves its key without a value. The stream closes at the end of the statement, before Start
    // reads the file.
    std::ofstream(dir.Path() / RemoteSwitches::FileName)
        << R"({"gold_level": 5, "gld2": true, "end_text": "1", "x": {"y": 1}})";
    RemoteSwitches::Start(dir.Path().string());
    EXPECT_TRUE(RemoteSwitches::Ready());
    EXPECT_EQ(RemoteSwitches::GetInt("gold_level", 0), 5);
    EXPECT_TRUE(RemoteSwitches::GetBool("gld2", false));
    EXPECT_TRUE(RemoteSwitches::GetBool("end_text", false));
    EXPECT_FALSE(RemoteSwitches::GetText("x"));

    std::ofstream(dir.Path() / RemoteSwitches::FileName) << "{not json";
    RemoteSwitches::Start(dir.Path().string());
    EXPECT_TRUE(RemoteSwitches::Ready());
    // The 5 from the earlier file is gone: Start replaces the old values even when the new file
    // gives none.
    EXPECT_EQ(RemoteSwitches::GetInt("gold_level", 0), 0);
    EXPECT_TRUE(log.Contains("is not a JSON object of values"));
}

TEST(RemoteSwitches, OneBadValueCostsThatValueOnlyAndIsNamed) {
    struct Case {
        const char* Name;
        std::string File;
        std::vector<const char*> LogLines;  // what the log must say of the bad part
    };
    // Each file carries gold_level and gld2 around or before the bad part, so both must survive.
    // In the nested row the "}" inside the text must not be taken for the end of the object, or
    // gld2 would be lost. In the cut file, counting from 0, byte 32 is the quote that opens the
    // unfinished key.
    const Case cases[] = {
        {"a number beyond double's range",
         R"({"gold_level": 5, "huge": 1e400, "gld2": true})",
         {"\"huge\": 1e400 is a number out of range; left out"}},
        {"text that is not UTF-8",
         "{\"gold_level\": 5, \"end_text\": \"ab\xff\xfe\", \"gld2\": true}",
         {"\"end_text\": \"ab\\xFF\\xFE\" is not UTF-8 text; left out"}},
        {"a key that is not UTF-8",
         "{\"gold_level\": 5, \"k\xc3\": 1, \"gld2\": true}",
         {"the key \"k\\xC3\" is not UTF-8 text; its value is left out"}},
        {"a nested value",
         R"({"gold_level": 5, "x": [1, {"y": "}"}], "gld2": true})",
         {"\"x\": an array is not a switch value; left out"}},
        {"a bare word and a null",
         R"({"gold_level": 5, "on": yes, "off": null, "gld2": true})",
         {"\"on\": yes is not a JSON value; left out", "\"off\": null is not a switch value; left out"}},
        {"a file cut off after two values",
         R"({"gold_level": 5, "gld2": true, "end_te)",
         {"stops making sense at byte 32 (cut off?); keeping the 2 values before it"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Clears the values of the case before, so the 5 and the true checked below can only come
        // from this file.
        Statics::ResetAll();
        TempDir dir;
        std::ofstream(dir.Path() / RemoteSwitches::FileName, std::ios::binary) << c.File;
        LogCapture log;
        RemoteSwitches::Start(dir.Path().string());
        EXPECT_TRUE(RemoteSwitches::Ready());
        EXPECT_EQ(RemoteSwitches::GetInt("gold_level", 0), 5);
        EXPECT_TRUE(RemoteSwitches::GetBool("gld2", false));
        for (const char* line : c.LogLines) EXPECT_TRUE(log.Contains(line)) << line;
        // This message is for a file that gives nothing at all; one bad value must not set it off.
        EXPECT_FALSE(log.Contains("is not a JSON object of values"));
    }
}

TEST(RemoteSwitches, AFileThatIsNoObjectGivesTheDefaults) {
    // A lone "{" opens an object but breaks off before the first value, so it is treated as no
    // object, unlike a file cut off after two good values.
    for (const char* text : {"", "[1, 2]", "{", "\"gold_level\"", "{\"gold_level\" 5}"}) {
        SCOPED_TRACE(text);
        Statics::ResetAll();
        TempDir dir;
        std::ofstream(dir.Path() / RemoteSwitches::FileName) << text;
        LogCapture log;
        RemoteSwitches::Start(dir.Path().string());
        EXPECT_TRUE(RemoteSwitches::Ready());
        // GetText shows that the key is not set at all, where GetInt would only return its
        // default.
        EXPECT_FALSE(RemoteSwitches::GetText("gold_level"));
        EXPECT_TRUE(log.Contains("is not a JSON object of values; using defaults"));
    }
}
