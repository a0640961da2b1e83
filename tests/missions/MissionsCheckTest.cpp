// The catalogue checker: one line per problem, and silence for a clean catalogue.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "MissionsCommand.h"
#include "TempDir.h"

using namespace shark;

namespace {

// Runs the catalogue checker on files and compares both its return code and the lines it prints.
// Lines collects the output as one string and hands the code back through rc: 1 when problems were
// found, 0 when the output is empty. The tests look for pieces of text and then count line ends,
// so an unexpected line is noticed as well as a missing one. Catalogues made on the spot live in a
// TempDir, which must outlast the check that reads them.
std::string Lines(const std::string& file, int& rc) {
    std::ostringstream out;
    rc = RunMissionsCheck(file, out);
    return out.str();
}

TEST(MissionsCheck, ReportsEveryProblemOfABrokenCatalogue) {
    int rc = 0;
    const std::string out = Lines(std::string(SHARK_MISSIONS_FIXTURES) + "/broken_missions.json", rc);
    EXPECT_EQ(rc, 1);
    const char* expected[] = {
        "version: \"three\" is not a whole number\n",
        "unknown field \"extra\"\n",
        "missions[1]: id \"ok\" is used before\n",
        "missions[2]: expr \"fish >= \" does not parse: ",
        "missions[3]: ename \"fishes\" is not a variable the game sets\n",
        "missions[4]: evalue 25 does not match the goal for \"fish\" (needs 30)\n",
        "missions[5]: icon \"dolphin\" is not in the mission icon atlas\n",
        "missions[6]: the goal sets no target for ename \"distance\"\n",
        "missions[7]: unknown field \"evalu\"\n",
        "missions[7]: evalue 0 leaves the progress bar full\n",
        "missions[8]: no id\n",
        "missions[8]: no title\n",
        "missions[8]: no expr\n",
    };
    // Finding the pieces would not reveal extra problems, so line ends are counted too: thirteen
    // pieces, thirteen lines. The unparsable goal's piece has no line end because the parser's
    // reason follows it.
    int count = 0;
    for (const char* line : expected) {
        EXPECT_NE(out.find(line), std::string::npos) << line << "\nin:\n" << out;
    }
    for (char c : out) count += c == '\n';
    EXPECT_EQ(count, static_cast<int>(std::size(expected))) << out;
    // The first mission is clean and a '>' goal one below its target agrees with it.
    EXPECT_EQ(out.find("missions[0]"), std::string::npos);
}

TEST(MissionsCheck, ACleanCatalogueGivesNoLines) {
    TempDir dir;
    const std::string file = (dir.Path() / "clean.json").string();
    // Each goal reaches its target differently. "eel > 4" is first met at 5, so evalue 5 agrees;
    // "20 <= fish" has its number on the left and still gives 20; the time limit is no target for
    // distance. The last two missions have no icon, which is allowed.
    std::ofstream(file) << R"({"version": "5", "missions": [
        {"id": "a", "icon": "eel", "title": "Catch 5 eels", "expr": "eel > 4", "ename": "eel", "evalue": 5, "end": true},
        {"id": "b", "title": "Swim 3 km in 2 minutes", "expr": "distance >= 3 and time < 120", "ename": "distance", "evalue": 3},
        {"id": "c", "title": "Eat the boss", "expr": "20 <= fish and sharks > 0", "ename": "fish", "evalue": 20}]})";
    int rc = 1;
    EXPECT_EQ(Lines(file, rc), "");
    EXPECT_EQ(rc, 0);
}

TEST(MissionsCheck, AFileThatIsNoCatalogueIsOneProblemThatSaysWhatIsWrong) {
    TempDir dir;
    const auto write = [&](const char* name, const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the checker opens it. Binary mode keeps the bytes as given.
        std::ofstream(dir.Path() / name, std::ios::binary) << text;
        return (dir.Path() / name).string();
    };
    // The first two cases write nothing: one path has no file behind it and the other is the
    // folder itself. In the cut file 45 characters are present, so the error is reported at column
    // 46, just past the end.
    const struct {
        std::string file;
        std::string line;
    } cases[] = {
        {(dir.Path() / "missing.json").string(),
         "missing.json: cannot be read (No such file or directory)\n"},
        {dir.Path().string(), ": is a folder, not a catalogue file\n"},
        {write("empty.json", ""), "empty.json: not a JSON document: the text is empty\n"},
        {write("cut.json", R"({"version": "3", "missions": [{"id": "a", "ti)"),
         "cut.json: not a JSON document: line 1, column 46: syntax error while parsing object key - invalid "
         "string: missing closing quote; last read: '\"ti'; expected string literal\n"},
        {write("types.json", R"({"missions": [{"evalue": "5"}]})"),
         "types.json: missions[0].evalue: expected a whole number, got string\n"},
    };
    for (const auto& c : cases) {
        int rc = 0;
        const std::string out = Lines(c.file, rc);
        EXPECT_EQ(rc, 1);
        EXPECT_NE(out.find(c.line), std::string::npos) << out;
        // When the file cannot be read as a catalogue the checker must stop there, without adding
        // complaints about missions it never got.
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << out;
    }
}

}  // namespace
