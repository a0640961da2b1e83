/*
 * Keeps the kit's started flag, notifications and lazily loaded legal settings, and turns requests
 * into raised events, stored answers and opened pages. Most requests are gated by the started
 * flag, so before Start they do nothing or return false. Page requests meet in OpenPage, which
 * looks up the address, records it and passes it to the opener. The rate-us answer lives in the
 * preference store, so it outlasts Reset here.
 */
#include "platform/PublisherKit.h"

#include <SDL.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <utility>

#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Resources.h"
#include "platform/Statics.h"

namespace shark {

namespace {

Statics::Registrar reg("PublisherKit", &PublisherKit::Reset);

// These numbers are written to the preference store, so changing them would misread saved answers.
enum RateUsAnswer { Unanswered = 0, Rated = 1, Never = 2 };

struct KitState {
    std::optional<LegalSettings> Legal;
    PublisherKit::UrlOpener Opener;
    std::vector<std::string> Opened;
};

KitState& State() {
    static KitState state;
    return state;
}

void ReadAddress(const nlohmann::json& j, const char* key, std::string& out, std::string_view file) {
    auto it = j.find(key);
    if (it == j.end() || it->is_null()) return;
    if (!it->is_string()) {
        Log::Warning(Str("[kit] ", file, ": \"", key, "\" is not a string; left empty"));
        return;
    }
    std::string address = it->get<std::string>();
    // Only web pages: the settings file decides where the player is sent, never what runs.
    if (!address.empty() && address.rfind("https://", 0) != 0 && address.rfind("http://", 0) != 0) {
        Log::Warning(Str("[kit] ", file, ": \"", key, "\" is not a web address; left empty"));
        return;
    }
    out = std::move(address);
}

}  // namespace

// ---- settings

LegalSettings LegalSettings::Load(std::string_view path) {
    LegalSettings settings;
    // Checked separately so that a missing file is only an information line, while a file that
    // exists but cannot be used is a warning.
    if (!Resources::Find(path, {".json"})) {
        Log::Info(Str("[kit] no legal settings at \"", path, "\": the legal pages open nothing"));
        return settings;
    }
    auto j = Resources::LoadJson(path);
    if (!j || !j->is_object()) {
        Log::Warning(
            Str("[kit] legal settings \"", path, "\" are not a JSON object: the legal pages open nothing"));
        return settings;
    }
    ReadAddress(*j, "terms", settings.Terms, path);
    ReadAddress(*j, "privacy_policy", settings.PrivacyPolicy, path);
    ReadAddress(*j, "privacy_settings", settings.PrivacySettings, path);
    ReadAddress(*j, "rate", settings.Rate, path);
    if (auto it = j->find("privacy_settings_required"); it != j->end()) {
        if (it->is_boolean()) {
            settings.PrivacySettingsRequired = it->get<bool>();
        } else {
            Log::Warning(Str("[kit] ", path, ": \"privacy_settings_required\" is not true or false"));
        }
    }
    return settings;
}

const std::string& LegalSettings::Address(LegalPage page) const {
    switch (page) {
        case LegalPage::Terms:
            return Terms;
        case LegalPage::PrivacyPolicy:
            return PrivacyPolicy;
        case LegalPage::PrivacySettings:
            return PrivacySettings;
        case LegalPage::Rate:
            return Rate;
    }
    // Reached only by a value outside the enumerators.
    return Terms;
}

// ---- kit

void PublisherKit::RequestPauseMusic(bool pause) {
    if (_started) _onPauseMusic.Raise(pause);
}

// Listeners and the counter see the request even before Start. The answer is stored before the
// page is opened, so the prompt stays off even if the page has no address or the opener fails.
void PublisherKit::RateUs() {
    ++_rateUsRequests;
    _onRateUs.Raise();
    if (!_started) return;
    Preferences::Store().SetInt(RateUsAnswerKey, Rated);
    OpenPage(LegalPage::Rate);
}

bool PublisherKit::RateUsWanted() {
    // A missing key, or one stored as another kind, reads as Unanswered.
    return Preferences::Store().GetInt(RateUsAnswerKey, Unanswered) == Unanswered;
}

bool PublisherKit::ShowRateUsPopup() {
    if (!_started || !RateUsWanted()) return false;
    Log::Info("[kit] rate-us prompt");
    // Nothing is stored here, so until an answer arrives the prompt can be raised again. The
    // result is true even if no handler is subscribed.
    _onRateUsPopup.Raise();
    return true;
}

void PublisherKit::AnswerRateUs(RateUsChoice choice) {
    switch (choice) {
        case RateUsChoice::Rate:
            RateUs();
            break;
        case RateUsChoice::Later:
            break;
        case RateUsChoice::Never:
            Preferences::Store().SetInt(RateUsAnswerKey, Never);
            break;
    }
}

bool PublisherKit::PrivacySettingsRequired() {
    // The flag is tested first, so an absent kit does not cause the settings to be read.
    return _started && Legal().PrivacySettingsRequired;
}

bool PublisherKit::OpenPage(LegalPage page) {
    if (!_started) return false;
    const std::string& address = Legal().Address(page);
    if (address.empty()) return false;
    KitState& s = State();
    // Recorded before the opener runs, so the list also holds addresses that failed to open.
    s.Opened.push_back(address);
    if (s.Opener) return s.Opener(address);
    Log::Info(Str("[kit] open page: ", address));
    return true;
}

const LegalSettings& PublisherKit::Legal() {
    KitState& s = State();
    // The result is cached even when the file was missing and all addresses are empty; it is not
    // looked for again until Reset. Settings given to UseLegal beforehand keep the file from being
    // read.
    if (!s.Legal) s.Legal = LegalSettings::Load();
    return *s.Legal;
}

void PublisherKit::UseLegal(LegalSettings settings) {
    State().Legal = std::move(settings);
}

void PublisherKit::SetUrlOpener(UrlOpener opener) {
    State().Opener = std::move(opener);
}

void PublisherKit::UseSystemBrowser() {
    SetUrlOpener([](const std::string& address) {
        // SDL reports success as 0.
        if (SDL_OpenURL(address.c_str()) == 0) return true;
        Log::Warning(Str("[kit] could not open ", address, ": ", SDL_GetError()));
        return false;
    });
}

const std::vector<std::string>& PublisherKit::OpenedUrls() {
    return State().Opened;
}

void PublisherKit::Reset() {
    _started = false;
    _onPauseMusic.Clear();
    _onRateUs.Clear();
    _onRateUsPopup.Clear();
    _rateUsRequests = 0;
    // Drops the opener, the recorded addresses and the cached settings together, so the next Legal
    // call loads the file again.
    State() = KitState{};
}

}  // namespace shark
