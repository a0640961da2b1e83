/*
 * Exercises the console without a window: splitting a typed line into words, running registered
 * commands, keeping history, and capturing log output in a ring of lines. Execute echoes the line
 * to the log, parses it, looks up the first word and hands the remaining words to the handler.
 * Most results are therefore checked through the handler's side effects or a LogCapture. Commands,
 * history and captured lines are static state behind Console, while the ring is also tested alone.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/Log.h"
#include "platform/console/Console.h"
#include "platform/console/LogRing.h"

using namespace shark;

namespace {

using Words = std::vector<std::string>;

struct ParseCase {
    const char* Line;
    Words Expected;
};

TEST(ConsoleParse, SplitsWordsAndKeepsQuotedBlanks) {
    // Quotes may open and close inside a word, so pre"fix mid"post is the single word prefix
    // midpost. An empty pair of quotes gives an empty word, whereas blanks alone give none.
    const ParseCase cases[] = {
        {"money 5000", {"money", "5000"}},
        {"  money\t 5000  ", {"money", "5000"}},
        {"say \"hello world\"", {"say", "hello world"}},
        {"say \"\"", {"say", ""}},
        {"say pre\"fix mid\"post", {"say", "prefix midpost"}},
        {R"(say "a \"b\" c")", {"say", "a \"b\" c"}},
        {R"(say "back\\slash")", {"say", "back\\slash"}},
        {"", {}},
        {"   ", {}},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.Line);
        ConsoleLine parsed = Console::Parse(c.Line);
        EXPECT_TRUE(parsed) << parsed.Error;
        EXPECT_EQ(parsed.Words, c.Expected);
    }
}

TEST(ConsoleParse, AnOpenQuoteIsAnError) {
    ConsoleLine parsed = Console::Parse("say \"unfinished");
    EXPECT_FALSE(parsed);
    // The word before the open quote is dropped too, so no caller can run half a line.
    EXPECT_TRUE(parsed.Words.empty());

    LogCapture log;
    bool ran = false;
    // The command exists, so the failure below can come only from the quote and not from an
    // unknown name.
    Console::Register("say", "Say it", "<text>", [&](const Words&) { ran = true; });
    EXPECT_FALSE(Console::Execute("say \"unfinished"));
    EXPECT_FALSE(ran);
    EXPECT_TRUE(log.Contains("[console] a quote is not closed"));
}

TEST(ConsoleCommands, RunWithTheTypedArguments) {
    Words got;
    int calls = 0;
    ASSERT_TRUE(Console::Register("money", "Set Money", "<amount>", [&](const Words& args) {
        got = args;
        ++calls;
    }));
    EXPECT_TRUE(Console::Execute("money 5000 \"two words\""));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(got, (Words{"5000", "two words"}));
    // Without arguments the handler still runs and overwrites the words of the previous call with
    // an empty list.
    EXPECT_TRUE(Console::Execute("money"));
    EXPECT_TRUE(got.empty());
}

TEST(ConsoleCommands, UnknownCommandIsAnsweredAndRunsNothing) {
    LogCapture log;
    EXPECT_FALSE(Console::Execute("teleport 1 2"));
    EXPECT_TRUE(log.Contains("[console] > teleport 1 2"));
    EXPECT_TRUE(log.Contains("[console] unknown command: teleport (type help for the list)"));
    EXPECT_FALSE(Console::Execute("   ")) << "a blank line is no command";
    EXPECT_EQ(log.Count("unknown command"), 1);
}

TEST(ConsoleCommands, RegisteringAgainReplacesAndBadNamesAreRefused) {
    int first = 0, second = 0;
    Console::Register("reset", "Reset", "", [&](const Words&) { ++first; });
    Console::Register("reset", "Reset all", "", [&](const Words&) { ++second; });
    Console::Execute("reset");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(Console::Find("reset")->Description, "Reset all");

    LogCapture log;
    // A blank or a quote in a name would not come out of Parse the way it was typed, and help is
    // already taken by the built-in command.
    for (const char* bad : {"", "two words", "quo\"te", "help"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Console::Register(bad, "x", "", [](const Words&) {}));
    }
    EXPECT_FALSE(Console::Register("nohandler", "x", "", nullptr));
    EXPECT_EQ(Console::Find("nohandler"), nullptr);

    EXPECT_TRUE(Console::Unregister("reset"));
    EXPECT_FALSE(Console::Unregister("reset"));
    EXPECT_FALSE(Console::Execute("reset"));
}

TEST(ConsoleCommands, HelpListsEveryCommandWithItsArgumentsAndDescription) {
    Console::Register("money", "Set Money", "<amount>", [](const Words&) {});
    Console::Register("mediation", "Mediation Test", "", [](const Words&) {});
    LogCapture log;
    EXPECT_TRUE(Console::Execute("help"));
    EXPECT_TRUE(log.Contains("[console] help - List the commands"));
    EXPECT_TRUE(log.Contains("[console] money <amount> - Set Money"));
    EXPECT_TRUE(log.Contains("[console] mediation - Mediation Test"));
    // Find gives the place of a line in the captured log, so comparing the results checks the
    // order of the list.
    const int help = log.Find("[console] help -");
    EXPECT_LT(help, log.Find("[console] mediation -"));
    EXPECT_LT(log.Find("[console] mediation -"), log.Find("[console] money")) << "help first, then by name";
}

TEST(ConsoleCommands, AHandlerMayRemoveItself) {
    int calls = 0;
    Console::Register("once", "Runs once", "", [&](const Words&) {
        ++calls;
        // This removes the entry while its own handler is running. A call made directly through
        // the stored entry would be executing a function already destroyed.
        Console::Unregister("once");
    });
    EXPECT_TRUE(Console::Execute("once"));
    EXPECT_FALSE(Console::Execute("once"));
    EXPECT_EQ(calls, 1);
}

TEST(ConsoleHistory, KeepsTypedLinesOnceInARowAndUpToTheLimit) {
    Console::Execute("help");
    Console::Execute("help");
    Console::Execute("nothing");
    Console::Execute("help");
    // Only neighbouring repeats are merged, so the last help is kept after nothing. Unknown
    // commands are remembered as well.
    EXPECT_EQ(Console::History(), (Words{"help", "nothing", "help"}));

    // Lines x0 to x(limit + 4) are typed after the three above. The oldest entries make room,
    // first those three and then x0 to x4, which leaves x5 in front.
    for (std::size_t i = 0; i < Console::HistoryLimit + 5; ++i) Console::Execute("x" + std::to_string(i));
    ASSERT_EQ(Console::History().size(), Console::HistoryLimit);
    EXPECT_EQ(Console::History().back(), "x" + std::to_string(Console::HistoryLimit + 4));
    EXPECT_EQ(Console::History().front(), "x5");
}

TEST(ConsoleLog, KeepsLinesOnlyOnceCapturingAndStopsAtReset) {
    Log::Info("[test] before");
    Console::CaptureLog();
    Console::CaptureLog();
    Log::Info("[test] one");
    Log::Warning("[test] two");
    const auto lines = Console::Lines().Snapshot();
    ASSERT_EQ(lines.size(), 2u) << "capturing twice adds no second sink";
    EXPECT_EQ(lines[0].Text, "[test] one");
    EXPECT_EQ(lines[1].Level, LogLevel::Warning);

    // A size of zero proves two things: the two captured lines are gone, and the line logged
    // afterwards no longer reaches the ring.
    Console::Reset();
    Log::Info("[test] after");
    EXPECT_EQ(Console::Lines().Size(), 0u);
}

TEST(ConsoleLog, RingDropsTheOldestAndCountsEverything) {
    LogRing ring(3);
    for (int i = 0; i < 5; ++i) ring.Write(LogLevel::Info, "line " + std::to_string(i));
    const auto lines = ring.Snapshot();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines.front().Text, "line 2");
    EXPECT_EQ(lines.back().Text, "line 4");
    EXPECT_EQ(ring.Total(), 5u);
    ring.Clear();
    EXPECT_EQ(ring.Size(), 0u);
    EXPECT_EQ(ring.Total(), 0u);
}

TEST(ConsoleLog, LinesFromManyThreadsAllArrive) {
    // The capacity is far above the 4 * 500 = 2000 lines written, so nothing is dropped and Size
    // has to equal Total.
    LogRing ring(100000);
    Log::AddSink(&ring);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 500; ++i) Log::Info("[test] worker line");
        });
    for (auto& t : threads) t.join();
    // The ring is a local object, so it must leave the log before it is destroyed. Joining first
    // makes sure no worker is still writing to it.
    Log::RemoveSink(&ring);
    EXPECT_EQ(ring.Total(), 2000u);
    EXPECT_EQ(ring.Size(), 2000u);
}

TEST(ConsoleWindowState, HiddenWithoutAWindowWhateverIsAsked) {
    // The request is remembered although nothing shows yet: as soon as a window exists the console
    // is visible without being asked again.
    Console::SetVisible(true);
    EXPECT_FALSE(Console::Visible()) << "headless runs have no window to show";
    Console::SetHasWindow(true);
    EXPECT_TRUE(Console::Visible());
    Console::Toggle();
    EXPECT_FALSE(Console::Visible());
}

}  // namespace
