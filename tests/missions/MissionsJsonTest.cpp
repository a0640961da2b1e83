// Reading catalogue records: what is missing reads as empty, what is wrong fails with the field's name.

#include <gtest/gtest.h>

#include <string>

#include "missions/MissionsJson.h"

using namespace shark;

namespace {

// Feeds JSON texts to ReadMissionsJson and checks either the records it fills or the error it
// gives. The result tests true only when reading succeeded, and Value is used only after that;
// otherwise Error names the place and what was expected there. A record keeps its version as text,
// which Version and ParsedVersion turn into a number on demand, so a bad version does not fail the
// reading.
TEST(MissionsJson, ReadsEveryFieldAndDefaultsWhatIsAbsent) {
    // The "comment" field is unknown to the reader, which passes over it without an error;
    // pointing out unknown fields is left to the catalogue checker.
    const MissionsJsonResult result = ReadMissionsJson(R"({"version": "3", "missions": [
        {"id": "m1", "icon": "eel", "title": "Catch 5 eels", "expr": "eel >= 5", "ename": "eel",
         "evalue": 5, "end": true, "comment": "ignored"},
        {"title": "Swim"},
        {"id": null, "evalue": null}]})");
    // This has to stop the test on failure, because the next line dereferences the value. The
    // error is printed to show why.
    ASSERT_TRUE(result) << result.Error;
    const MissionsJson& data = *result.Value;
    EXPECT_EQ(data.Version(), 3);
    ASSERT_EQ(data.missions.size(), 3u);
    const MissionJson& first = data.missions[0];
    EXPECT_EQ(first.id, "m1");
    EXPECT_EQ(first.icon, "eel");
    EXPECT_EQ(first.title, "Catch 5 eels");
    EXPECT_EQ(first.expr, "eel >= 5");
    EXPECT_EQ(first.ename, "eel");
    EXPECT_EQ(first.evalue, 5);
    EXPECT_TRUE(first.end);
    // One record leaves the fields out and the other sets two of them to null; both must give the
    // same defaults. The title is not checked here because the first of the pair has one.
    for (const MissionJson& bare : {data.missions[1], data.missions[2]}) {
        EXPECT_EQ(bare.id, "");
        EXPECT_EQ(bare.icon, "");
        EXPECT_EQ(bare.expr, "");
        EXPECT_EQ(bare.ename, "");
        EXPECT_EQ(bare.evalue, 0);
        EXPECT_FALSE(bare.end);
    }
    EXPECT_EQ(data.missions[1].title, "Swim");
}

TEST(MissionsJson, AnEmptyObjectIsAnEmptyCatalogue) {
    const MissionsJsonResult result = ReadMissionsJson("{}");
    ASSERT_TRUE(result);
    EXPECT_EQ(result.Value->version, "");
    // A missing version counts as 0, so such a catalogue cannot win over a built-in one with a
    // positive version.
    EXPECT_EQ(result.Value->Version(), 0);
    EXPECT_TRUE(result.Value->missions.empty());
}

TEST(MissionsJson, WrongTypesFailWithTheFieldsName) {
    // Positions count from 1. The text cut after the comma and space has 17 characters, so its
    // error is at column 18, one past the end; the bad byte is itself the fifteenth. For 1e400 the
    // reported byte, 30, is the last digit of the number. The two large evalue numbers lie just
    // outside what 32 bits can hold: one is 2 to the 32nd, the other one below the smallest int.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"", "not a JSON document: the text is empty"},
        {R"({"version": "3", )",
         "not a JSON document: line 1, column 18: syntax error while parsing object key - unexpected end of "
         "input; "
         "expected string literal"},
        {"{\"version\": \"3\xff\"}",
         "not a JSON document: line 1, column 15: syntax error while parsing value - invalid string: "
         "ill-formed "
         "UTF-8 byte; last read: '\"3\\xFF'"},
        {R"({"missions": [{"evalue": 1e400}]})",
         "not a JSON document: byte 30: number overflow parsing '1e400'"},
        {"[]", "expected an object at the top, got array"},
        {R"({"version": 3})", "version: expected text, got number"},
        {R"({"missions": {}})", "missions: expected an array, got object"},
        {R"({"missions": [{}, 5]})", "missions[1]: expected an object, got number"},
        {R"({"missions": [{"title": 7}]})", "missions[0].title: expected text, got number"},
        {R"({"missions": [{}, {"expr": ["fish"]}]})", "missions[1].expr: expected text, got array"},
        {R"({"missions": [{"evalue": "40"}]})", "missions[0].evalue: expected a whole number, got string"},
        {R"({"missions": [{"evalue": 12.5}]})",
         "missions[0].evalue: expected a whole number, got fractional number"},
        {R"({"missions": [{"evalue": 4294967296}]})", "missions[0].evalue: 4294967296 is out of range"},
        {R"({"missions": [{"evalue": -2147483649}]})", "missions[0].evalue: -2147483649 is out of range"},
        {R"({"missions": [{"end": 1}]})", "missions[0].end: expected true or false, got number"},
    };
    for (const auto& c : cases) {
        const MissionsJsonResult result = ReadMissionsJson(c.text);
        EXPECT_FALSE(result) << c.text;
        // The whole message is compared, not a part, so a change of wording or of a position shows
        // up here.
        EXPECT_EQ(result.Error, c.error) << c.text;
    }
}

TEST(MissionsJson, VersionReadsAsAWholeNumberOrZero) {
    // Surrounding blanks and a sign are accepted, but the rest must be digits to the end: "3a" is
    // not read as 3. 2147483648 is one more than an int can hold and is refused, not wrapped.
    const struct {
        const char* text;
        int version;
        bool valid;
    } cases[] = {
        {"3", 3, true},
        {" 12 ", 12, true},
        {"+4", 4, true},
        {"-2", -2, true},
        {"2147483647", 2147483647, true},
        {"2147483648", 0, false},
        {"", 0, false},
        {"3.5", 0, false},
        {"3a", 0, false},
        {"v3", 0, false},
    };
    for (const auto& c : cases) {
        MissionsJson data;
        data.version = c.text;
        EXPECT_EQ(data.Version(), c.version) << '"' << c.text << '"';
        // Version gives 0 for any text it cannot read, so only ParsedVersion, which is then empty,
        // tells a bad version from a real 0.
        EXPECT_EQ(data.ParsedVersion().has_value(), c.valid) << '"' << c.text << '"';
    }
}

}  // namespace
