#pragma once
// The publisher's service kit, as far as the game talks to it directly: its manager's presence, the
// pause-music request (true while the kit wants the game's music silent, e.g. during a full-screen ad),
// the rate-us flow and prompt, and the legal pages. The ads substitute starts the manager and raises
// the requests.
//
// Legal pages and the store page are web addresses held in one settings file, "Settings/legal"
// (resources/Settings/legal.json: "terms", "privacy_policy", "privacy_settings", "rate" and the flag
// "privacy_settings_required"), read once per run. A page without an address, a missing file, or an
// absent kit opens nothing. Pages open through the URL opener: the window build installs the system
// browser (UseSystemBrowser); headless runs and tests keep the default, which only records and logs.
//
// The rate-us prompt: ShowRateUsPopup asks whoever draws the kit's dialogs (OnRateUsPopup) to ask the
// player; the dialog answers with AnswerRateUs. "Rate" runs the rate-us flow, "Later" asks again next
// time, "Never" stops the prompt for good. A rate or a never is kept in the preference store
// (RateUsAnswerKey), so the prompt stays quiet across runs.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Notification.h"

namespace shark {

enum class LegalPage { Terms, PrivacyPolicy, PrivacySettings, Rate };

// What the settings file says; every address may be empty.
struct LegalSettings {
    std::string Terms;
    std::string PrivacyPolicy;
    std::string PrivacySettings;
    std::string Rate;
    // The player must be offered the privacy settings page (a consent region) instead of the policy
    // and terms.
    bool PrivacySettingsRequired = false;

    static constexpr const char* Path = "Settings/legal";
    // Missing file: all empty, logged once. Wrong kinds of values are skipped with a log line.
    static LegalSettings Load(std::string_view path = Path);
    const std::string& Address(LegalPage page) const;
};

enum class RateUsChoice { Rate, Later, Never };

class PublisherKit {
public:
    // The kit's manager is up; listeners check this before subscribing.
    static void Start() { _started = true; }
    static bool ManagerExists() { return _started; }

    static Notification<bool>& OnPauseMusic() { return _onPauseMusic; }
    // Raised only while the manager exists: an absent kit asks nothing of anybody.
    static void RequestPauseMusic(bool pause);

    // Runs the kit's rate-us flow (its rate button's action): counted and raised always; while the
    // manager exists the store page ("rate") opens and the prompt is not shown again.
    static void RateUs();
    static Notification<>& OnRateUs() { return _onRateUs; }
    static std::size_t RateUsRequests() { return _rateUsRequests; }

    // The prompt: raised only while the manager exists and the player has neither rated nor said
    // never. Returns whether the prompt was asked for.
    static bool ShowRateUsPopup();
    static Notification<>& OnRateUsPopup() { return _onRateUsPopup; }
    static void AnswerRateUs(RateUsChoice choice);
    // Whether the prompt may still be shown (no rate and no never stored).
    static bool RateUsWanted();
    static constexpr const char* RateUsAnswerKey = "RateUsAnswer";

    // Legal pages (the settings screen's buttons). True when a page was handed to the opener.
    static bool PrivacySettingsRequired();
    static bool ShowTerms() { return OpenPage(LegalPage::Terms); }
    static bool ShowPrivacyPolicy() { return OpenPage(LegalPage::PrivacyPolicy); }
    static bool ShowPrivacySettings() { return OpenPage(LegalPage::PrivacySettings); }
    static bool OpenPage(LegalPage page);
    // The settings in use (read on first need); tests may set their own.
    static const LegalSettings& Legal();
    static void UseLegal(LegalSettings settings);

    // How a page is opened; returns whether it was. Null goes back to the default (record and log).
    using UrlOpener = std::function<bool(const std::string&)>;
    static void SetUrlOpener(UrlOpener opener);
    // The window build: SDL_OpenURL, the system's browser.
    static void UseSystemBrowser();
    // Addresses handed to the opener, oldest first.
    static const std::vector<std::string>& OpenedUrls();

    static void Reset();

private:
    static inline bool _started = false;
    static inline Notification<bool> _onPauseMusic;
    static inline Notification<> _onRateUs;
    static inline std::size_t _rateUsRequests = 0;
    static inline Notification<> _onRateUsPopup;
};

}  // namespace shark
