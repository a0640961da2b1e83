/*
 * Checks the static PublisherKit: the legal buttons, which open addresses read from
 * Settings/legal.json, and the prompt for a rating, whose answer is kept in the preference store.
 * Nothing opens or prompts until Start has been called, and settings have to be in place before
 * it. The legal tests write a real file under a temporary resource root, while the rating tests
 * pass their settings in directly. Kit state is static, so tests that simulate several runs call
 * Reset between them.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/Preferences.h"
#include "platform/PublisherKit.h"
#include "platform/Resources.h"

using namespace shark;

namespace {

class KitLegal : public ::testing::Test {
protected:
    void SetUp() override { Resources::SetRoot(Dir.Path()); }
    void WriteSettings(const std::string& text) {
        std::filesystem::create_directories(Dir.Path() / "Settings");
        std::ofstream(Dir.Path() / "Settings" / "legal.json") << text;
    }
    // Every legal button once; what reached the opener.
    static std::vector<std::string> PressAll() {
        PublisherKit::ShowTerms();
        PublisherKit::ShowPrivacyPolicy();
        PublisherKit::ShowPrivacySettings();
        // This list grows with each address opened since the last Reset, so it shows the effect of
        // all three presses.
        return PublisherKit::OpenedUrls();
    }
    TempDir Dir;
};

TEST_F(KitLegal, EachButtonOpensItsConfiguredAddress) {
    WriteSettings(R"({"terms": "https://example.org/terms", "privacy_policy": "https://example.org/privacy",
                      "privacy_settings": "http://example.org/consent", "privacy_settings_required": true})");
    PublisherKit::Start();
    std::vector<std::string> opened;
    // Takes the place of the real opener, so the test sees the addresses in the order of the
    // presses.
    PublisherKit::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    EXPECT_TRUE(PublisherKit::ShowTerms());
    EXPECT_TRUE(PublisherKit::ShowPrivacyPolicy());
    EXPECT_TRUE(PublisherKit::ShowPrivacySettings());
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/terms", "https://example.org/privacy",
                                                "http://example.org/consent"}));
    EXPECT_TRUE(PublisherKit::PrivacySettingsRequired());
}

TEST_F(KitLegal, WithoutAnAddressTheButtonsDoNothing) {
    struct Case {
        const char* Name;
        const char* Json;  // null: no file at all
    };
    const Case cases[] = {
        {"no file", nullptr},
        {"empty addresses", R"({"terms": "", "privacy_policy": "", "privacy_settings": ""})"},
        {"no keys", "{}"},
        {"not an object", "[1, 2]"},
        {"broken JSON", "{\"terms\": "},
        {"wrong kinds", R"({"terms": 5, "privacy_policy": ["x"], "privacy_settings_required": "yes"})"},
        {"not a web address", R"({"terms": "file:///etc/passwd", "privacy_policy": "ftp://example.org/p"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Clears the state of the previous case, and the folder is removed so that its file cannot
        // be read in a case without one. The new file has to be written before Start.
        PublisherKit::Reset();
        std::filesystem::remove_all(Dir.Path() / "Settings");
        if (c.Json) WriteSettings(c.Json);
        PublisherKit::Start();
        LogCapture log;
        EXPECT_TRUE(PressAll().empty());
        // Holds for the text "yes" too: only a real JSON boolean may turn the requirement on.
        EXPECT_FALSE(PublisherKit::PrivacySettingsRequired());
    }
}

TEST_F(KitLegal, AnAbsentKitOpensNothingAndTheSettingsAreReadOnce) {
    WriteSettings(R"({"terms": "https://example.org/terms"})");
    EXPECT_FALSE(PublisherKit::ShowTerms()) << "the kit is not up";
    PublisherKit::Start();
    EXPECT_TRUE(PublisherKit::ShowTerms());
    // The file changes after the first use, yet the next press must still open the earlier
    // address. The press made before Start left no entry, so the list has two and not three.
    WriteSettings(R"({"terms": "https://example.org/changed"})");
    EXPECT_TRUE(PublisherKit::ShowTerms());
    EXPECT_EQ(PublisherKit::OpenedUrls(),
              (std::vector<std::string>{"https://example.org/terms", "https://example.org/terms"}));
}

TEST(KitLegalShipped, TheGameShipsItsSettingsFile) {
    // Uses the game's real resource folder instead of a temporary one, so this test depends on the
    // file that is shipped.
    Resources::SetRoot(Resources::DefaultRoot());
    LogCapture log;
    LegalSettings::Load();
    EXPECT_FALSE(log.Contains("no legal settings")) << "resources/Settings/legal.json is missing";
    // Loading reports problems only through the log, so an empty capture is the proof that the
    // file was accepted.
    EXPECT_EQ(log.Lines().size(), 0u) << "the shipped file has a fault";
}

// Only the store address is filled in, so an opened address in the rating tests can only come from
// rating.
LegalSettings StoreOnly() {
    LegalSettings s;
    s.Rate = "https://example.org/store";
    return s;
}

class KitRateUs : public ::testing::Test {
protected:
    void SetUp() override {
        // Answers are stored as preferences; a store in memory starts without one and writes
        // nothing to disk.
        Preferences::Use(std::make_unique<MemoryPreferenceStore>());
        PublisherKit::UseLegal(StoreOnly());
        popup = PublisherKit::OnRateUsPopup().Add([this] { ++Prompts; });
    }
    int Prompts = 0;
    HandlerId popup = 0;
};

TEST_F(KitRateUs, OnlyALiveKitPrompts) {
    EXPECT_FALSE(PublisherKit::ShowRateUsPopup());
    EXPECT_EQ(Prompts, 0);
    PublisherKit::Start();
    EXPECT_TRUE(PublisherKit::ShowRateUsPopup());
    EXPECT_EQ(Prompts, 1);
}

TEST_F(KitRateUs, ChoicesDecideWhetherThePromptComesBack) {
    struct Case {
        RateUsChoice Choice;
        bool AskedAgain;
        std::size_t RateRuns;
        std::size_t StorePages;
    };
    const Case cases[] = {
        {RateUsChoice::Rate, false, 1, 1},
        {RateUsChoice::Later, true, 0, 0},
        {RateUsChoice::Never, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Choice));
        // The stored answer outlives Reset, so it has to be wiped separately or the case before
        // would decide this one.
        Preferences::Store().DeleteAll();
        PublisherKit::Reset();
        PublisherKit::UseLegal(StoreOnly());
        PublisherKit::Start();
        int prompts = 0;
        // The counter is local to the case, so its handler is added again each time, after Reset.
        PublisherKit::OnRateUsPopup().Add([&] { ++prompts; });
        ASSERT_TRUE(PublisherKit::ShowRateUsPopup());
        PublisherKit::AnswerRateUs(c.Choice);
        EXPECT_EQ(PublisherKit::RateUsRequests(), c.RateRuns);
        EXPECT_EQ(PublisherKit::OpenedUrls().size(), c.StorePages);
        // This call does more than ask: when it returns true it has also raised the prompt. For
        // Later that makes two prompts in all, for the other choices one, so the count is compared
        // last.
        EXPECT_EQ(PublisherKit::ShowRateUsPopup(), c.AskedAgain);
        EXPECT_EQ(prompts, c.AskedAgain ? 2 : 1);
    }
}

TEST_F(KitRateUs, TheAnswerIsKeptInThePreferenceStore) {
    PublisherKit::Start();
    PublisherKit::AnswerRateUs(RateUsChoice::Never);
    // A new run: the kit starts afresh over the same store.
    PublisherKit::Reset();
    PublisherKit::Start();
    EXPECT_FALSE(PublisherKit::RateUsWanted());
    EXPECT_FALSE(PublisherKit::ShowRateUsPopup());
    // The kit is not restarted here, so it must look in the store at each request instead of
    // remembering the answer.
    Preferences::Store().DeleteAll();
    EXPECT_TRUE(PublisherKit::ShowRateUsPopup()) << "wiping the stored data asks again";
}

TEST_F(KitRateUs, TheRateButtonWithoutAStoreAddressStillCountsAndStopsThePrompt) {
    // Replaces the settings from SetUp with empty ones. The press is still counted and ends the
    // prompting, though there is no page to open.
    PublisherKit::UseLegal({});
    PublisherKit::Start();
    PublisherKit::RateUs();
    EXPECT_EQ(PublisherKit::RateUsRequests(), 1u);
    EXPECT_TRUE(PublisherKit::OpenedUrls().empty());
    EXPECT_FALSE(PublisherKit::RateUsWanted());
}

}  // namespace
