/*
 * Runs the in-level HUD as a set of small timers and event handlers around shared game state.
 * Awake hooks up the fish, ad-request and button events, Show picks the adventure or the mission
 * layout and restarts the level's state, and LateUpdate then moves the timers on. GameBase::Pause
 * is the switch between them: while it is set LateUpdate returns at once, so a path here that sets
 * it relies on a later button tap or ad callback to clear it. Delayed callbacks hold a Ref to the
 * component and do nothing once it no longer resolves.
 */
#include "screens/UIGame.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/BoostersLink.h"
#include "core/CResources.h"
#include "core/GameAccessibility.h"
#include "core/GameAds.h"
#include "core/GameBase.h"
#include "core/GameConfig.h"
#include "core/GameOptions.h"
#include "core/GameSounds.h"
#include "core/LevelTally.h"
#include "core/LevelTrack.h"
#include "core/Main.h"
#include "core/MissionCard.h"
#include "core/NumberFormat.h"
#include "core/PlayerSharkLink.h"
#include "core/SeaAreasLink.h"
#include "core/TouchControlsLink.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "screens/Coins.h"
#include "screens/UIOptions.h"

namespace shark {

SHARK_REGISTER_COMPONENT(UIGame, "UIGame")

namespace {

// The score label's text, "<size=25>Best: B</size>\n<size=S>N</size>", into a buffer of
// ScoreTextCapacity characters (enough for any three ints).
constexpr int ScoreTextCapacity = 96;
// The arguments come as best, shown, size, but the text needs size before shown, hence the swap in
// the call. The fixed text is 37 characters and an int prints in at most 11, so 37 + 33 + 1 for
// the terminator is 71, within the capacity.
void FormatScore(char* out, int best, int shown, int size) {
    std::snprintf(out, ScoreTextCapacity, "<size=25>Best: %d</size>\n<size=%d>%d</size>", best, size, shown);
}

constexpr float FadeInSeconds = 0.8f;
constexpr float FadeOutSeconds = 1.0f;
constexpr float ScoreDelay = 4.0f;
constexpr int ScoreSize = 40;

void SetShown(GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

// Needed beside the template below: a Ref<GameObject> matches both, and the plain function wins,
// so GetGameObject is asked of components and not of the object itself.
void SetShown(const Ref<GameObject>& r, bool shown) {
    SetShown(r.Get(), shown);
}

template <typename T>
void SetShown(const Ref<T>& r, bool shown) {
    if (T* c = r.Get()) c->GetGameObject().SetActive(shown);
}

void SetText(const Ref<Text>& r, std::string text) {
    if (Text* t = r.Get()) t->SetText(std::move(text));
}

// One part of the swim time: "{0:0} day{1}, " with {1} empty for one and "s" otherwise.
std::string Part(int n, const char* unit, const char* tail) {
    // A zero unit yields nothing at all, not even its tail, so SwimTimeText can simply join the
    // parts. Part(1, "day", ", ") gives "1 day, " and Part(2, "day", ", ") gives "2 days, ".
    if (n == 0) return {};
    return Str(n, " ", unit, n == 1 ? "" : "s", tail);
}

// Thousands separated by commas, whatever the player's locale: the adventure box is in English.
std::string Thousands(int n) {
    // Widened to long long before negating, because the lowest int has no positive counterpart in
    // int.
    std::string digits = std::to_string(n < 0 ? -static_cast<long long>(n) : n);
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in when the digits still to come form whole groups of three. For 1234567
        // that holds at i = 1 (6 left) and i = 4 (3 left), giving 1,234,567; the i > 0 test keeps
        // 123 from starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return n < 0 ? "-" + out : out;
}

}  // namespace

void UIGame::Describe(ComponentFields<UIGame>& f) {
    // The strings are tied to the members by hand, so renaming a field does not rename its key.
    // LogMissingElements repeats the same list, and a new reference has to be added to both to be
    // bound and reported.
    f.Add("LevelLabel", &UIGame::LevelLabel)
        .Add("Combo", &UIGame::Combo)
        .Add("ComboText", &UIGame::ComboText)
        .Add("Fishes", &UIGame::Fishes)
        .Add("Coins", &UIGame::Coins)
        .Add("Health", &UIGame::Health)
        .Add("Pause", &UIGame::Pause)
        .Add("Adventure", &UIGame::Adventure)
        .Add("AdventureInfo", &UIGame::AdventureInfo)
        .Add("AdventureInfoText", &UIGame::AdventureInfoText)
        .Add("Info", &UIGame::Info)
        .Add("Mission", &UIGame::Mission)
        .Add("MissionTitle", &UIGame::MissionTitle)
        .Add("MissionDescr", &UIGame::MissionDescr)
        .Add("GameCoins", &UIGame::GameCoins)
        .Add("MissionCoinsTarget", &UIGame::MissionCoinsTarget)
        .Add("Energy", &UIGame::Energy)
        .Add("Score", &UIGame::Score)
        .Add("AdsForLife", &UIGame::AdsForLife)
        .Add("Level", &UIGame::Level)
        .Add("HealthBar", &UIGame::HealthBar)
        .Add("AreaName", &UIGame::AreaName)
        .Add("Inter", &UIGame::Inter)
        .Add("InterTitle", &UIGame::InterTitle)
        .Add("InterButton", &UIGame::InterButton);
}

void UIGame::LogMissingElements() const {
    const std::pair<const char*, bool> present[] = {
        {"LevelLabel", LevelLabel.Get()},
        {"Combo", Combo.Get()},
        {"ComboText", ComboText.Get()},
        {"Fishes", Fishes.Get()},
        {"Coins", Coins.Get()},
        {"Health", Health.Get()},
        {"Pause", Pause.Get()},
        {"Adventure", Adventure.Get()},
        {"AdventureInfo", AdventureInfo.Get()},
        {"AdventureInfoText", AdventureInfoText.Get()},
        {"Info", Info.Get()},
        {"Mission", Mission.Get()},
        {"MissionTitle", MissionTitle.Get()},
        {"MissionDescr", MissionDescr.Get()},
        {"GameCoins", GameCoins.Get()},
        {"MissionCoinsTarget", MissionCoinsTarget.Get()},
        {"Energy", Energy.Get()},
        {"Score", Score.Get()},
        {"AdsForLife", AdsForLife.Get()},
        {"Level", Level.Get()},
        {"HealthBar", HealthBar.Get()},
        {"AreaName", AreaName.Get()},
        {"Inter", Inter.Get()},
        {"InterTitle", InterTitle.Get()},
        {"InterButton", InterButton.Get()},
    };
    // A missing element is a warning and nothing more; the code that uses these references tests
    // them again before touching them.
    for (const auto& [name, there] : present)
        if (!there) Log::Warning(Str("[game] HUD element missing from the scene, skipped: ", name));
}

void UIGame::Awake() {
    LogMissingElements();
    // The handlers capture this Ref, not the bare pointer, so an event that arrives after the
    // component is gone finds null and returns.
    const Ref<UIGame> self(this);
    _fishEated = Subscription<>(GameBase::OnFishEated(), [self] {
        if (UIGame* s = self.Get()) s->FishEatedHandler();
    });
    _adRequest = Subscription<>(GameAds::OnAdRequest(), [self] {
        if (UIGame* s = self.Get()) s->OnAdRequest();
    });
    // Takes a member function pointer so that the four buttons share one null check and one
    // lifetime check; a button the scene lacks is simply not hooked up.
    auto bind = [&self](const Ref<Button>& button, void (UIGame::*handler)()) {
        if (Button* b = button.Get()) {
            b->OnClick.Add([self, handler] {
                if (UIGame* s = self.Get()) (s->*handler)();
            });
        }
    };
    bind(Info, &UIGame::OnAdventureShowInfo);
    bind(AdsForLife, &UIGame::OnAdsForLife);
    bind(InterButton, &UIGame::OnInterClose);
    bind(Pause, &UIGame::OnPause);
    SetShown(Combo, false);
    SetShown(AreaName, false);
    SetShown(Inter, false);
    _adsForLifeShow = false;
    _adsForLifeUsed = false;
    // No refill can be offered until Show has read the tuning value.
    _adsForLifeCanUse = false;
}

void UIGame::OnEnable() {
    // The setup below runs on the first enable only. Hiding the HUD and showing it again therefore
    // neither resets a running combo nor subscribes to the sea areas again.
    if (_enabledOnce) return;
    _enabledOnce = true;
    if (CanvasGroup* combo = Combo.Get()) combo->Alpha = 0.0f;
    _currentScore = 0.0f;
    _currentSize = 0;
    // The starting time does not affect the first fish: with the count at 0, both branches of
    // FishEatedAt bring it to 1.
    _lastTime = Time::RealtimeSinceStartup();
    _comboFishes = 0;
    const Ref<UIGame> self(this);
    // Without sea areas (a HUD on its own) there is no greeting.
    if (ISeaAreas* seas = SeaAreasLink::Get()) {
        _newArea = Subscription<>(seas->OnNewArea(), [self] {
            if (UIGame* s = self.Get()) s->OnNewArea();
        });
    }
    if (Text* area = AreaName.Get()) UiTweens::Fade(*area, 0.0f, 0.1f);
}

void UIGame::OnDestroy() {
    // The reward handlers are held as plain ids, not as Subscription members, so they are taken
    // off by hand in case the HUD goes away while a video is open.
    CleanRewardEvents();
}

void UIGame::ResetBars() {
    for (GameObject* bar : {Level.Get(), HealthBar.Get()})
        if (bar)
            if (auto* reset = bar->GetComponent<ILevelBar>()) reset->Reset();
}

void UIGame::ApplyAccessibility() {
    UIOptions::ApplyStick();
    // The sizes the scene gave are kept, so switching large text off again goes back to them exactly.
    if (_textSizes.empty())
        for (Text* text : GetGameObject().GetComponentsInChildren<Text>(true))
            _textSizes.emplace_back(Ref<Text>(text), text->FontSize);
    // The scale is applied to the stored size, never to the current one. Otherwise a scale of 1.2
    // would turn 20 into 24 on the first level and 28.8 on the second.
    for (const auto& [ref, size] : _textSizes)
        if (Text* text = ref.Get()) text->FontSize = size * GameAccessibility::HudTextScale();
}

void UIGame::Show() {
    ApplyAccessibility();
    SetShown(Inter, false);

    // The adventure layout is complete in this branch and returns early, so the mission, score and
    // refill state further down is left as it was.
    if (GameOptions::Adventure) {
        SetShown(Fishes, false);
        SetShown(Coins, false);
        SetShown(Health, false);
        SetShown(Mission, false);
        SetShown(AdsForLife, false);
        SetShown(Level, false);
        SetShown(HealthBar, false);
        SetShown(Score, false);
        SetShown(Pause, true);
        SetShown(Info, true);
        SetShown(AdventureInfo, false);
        // A pause left over from an earlier run no longer counts as the button's own, so OnPause
        // will not lift it.
        _pausedByButton = false;
        if (CanvasGroup* group = Adventure.Get()) {
            group->GetGameObject().SetActive(true);
            group->Alpha = 0.0f;
            // One member holds both stages of the caption, the fade-in and the fade-out that
            // OnAdventureShowComplete starts. Killing it here stops whichever stage an earlier
            // Show left running, so two fades never fight over the alpha.
            _adventureFade.Kill();
            _adventureFade =
                UiTweens::Fade(*group, 1.0f, FadeInSeconds).OnComplete([self = Ref<UIGame>(this)] {
                    if (UIGame* s = self.Get()) s->OnAdventureShowComplete();
                });
        }
        return;
    }

    SetShown(Fishes, true);
    SetShown(Coins, true);
    SetShown(Pause, false);
    SetShown(Adventure, false);
    SetShown(AdventureInfo, false);
    SetShown(Info, false);
    SetShown(Level, false);
    SetShown(HealthBar, false);
    SetShown(Health, false);
    SetShown(AdsForLife, false);
    // A pulse from the previous level has to stop before the flags are set: its completion calls
    // OnAdsForLifeComplete, which would withdraw the new level's offer.
    _adsForLifePulse.Kill();
    _adsForLifeUsed = false;
    _adsForLifeShow = false;
    // The default of 0 means no offer unless the configuration gives a positive value.
    _adsForLifeCanUse = GameConfig::IntValue(GameConfig::c_ads_for_life, 0) > 0;
    Log::Info(Str("[game] Level: ", GameOptions::Mission()));
    ResetBars();
    const std::string name = GameOptions::MissionName();
    SetText(LevelLabel, ToUpper(name));
    SetText(MissionTitle, name);
    if (Text* descr = MissionDescr.Get()) {
        // Stays empty when there is no Main or no mission card, which clears a description left
        // from the level before.
        std::string title;
        if (Main* main = Main::Instance())
            if (IMissionCard* card = main->MainMission()) title = card->Title();
        descr->SetText(title);
    }
    SetShown(Fishes, false);
    SetShown(Coins, true);
    if (CanvasGroup* mission = Mission.Get()) {
        // The day's caption comes up with the level and goes after a moment; the panel stays.
        mission->GetGameObject().SetActive(true);
        mission->Alpha = 0.0f;
        _missionFade.Kill();
        _missionFade = UiTweens::Fade(*mission, 1.0f, FadeInSeconds).OnComplete([self = Ref<UIGame>(this)] {
            if (UIGame* s = self.Get()) s->OnMissionShowComplete();
        });
    }
    if (Text* score = Score.Get()) {
        score->Color.a = 0.0f;
        score->GetGameObject().SetActive(true);
        _scoreFade.Kill();
        // The delay places the score against the mission caption, which fades in for 0.8 s, holds
        // for 3 s and fades out from 3.8 s to 4.8 s. The score starts at 4 s, while the caption is
        // on its way out.
        _scoreFade = UiTweens::Fade(*score, 1.0f, FadeInSeconds).SetDelay(ScoreDelay);
    }
    _currentScore = 0.0f;
    _currentSize = 0;
    _levelTimer = 0.0f;

    // Hints still pending from an earlier start are dropped, so they cannot appear in a level that
    // is not the first or come up twice in one that is.
    _firstHint.Kill();
    _firstHint2.Kill();
    // Mission indices start at 0, so this is the first day. The label, coins and energy gauge are
    // hidden here and brought back in two steps by ShowOnFirstMission and ShowOnFirst2Mission.
    if (GameOptions::Mission() == 0) {
        if (Text* label = LevelLabel.Get()) label->GetGameObject().SetActive(false);
        SetShown(Coins, false);
        SetShown(Energy, false);
        // ABMissionV3 is tested first and wins if both switches are on; ShowOnFirstMission picks
        // its own time in the same order.
        const float delay = GameConfig::ABMissionV3() ? 0.8f : GameConfig::ABMissionV2() ? 1.0f : 1.5f;
        _firstHint = Tweens::DelayedCall(delay, [self = Ref<UIGame>(this)] {
                         if (UIGame* s = self.Get()) s->ShowOnFirstMission();
                     }).SetLink([life = Life()] { return life->Alive; });
    }
}

void UIGame::ShowOnFirstMission() {
    const float d = GameConfig::ABMissionV3() ? 2.0f : GameConfig::ABMissionV2() ? 3.0f : 6.0f;
    ShowAreaName(FirstHint, d);
    SetShown(Energy, true);
    // The extra 2 seconds are the label's fade-in and fade-out of 1 second each, so the next step
    // comes as the hint finishes. With d = 6 the hint lasts 1 + 6 + 1 = 8 seconds and the call is
    // due after 8. The link ties the call to the component's life.
    _firstHint2 = Tweens::DelayedCall(d + 2.0f, [self = Ref<UIGame>(this)] {
                      if (UIGame* s = self.Get()) s->ShowOnFirst2Mission();
                  }).SetLink([life = Life()] { return life->Alive; });
}

void UIGame::ShowOnFirst2Mission() {
    SetShown(LevelLabel, true);
    SetShown(Coins, true);
    if (Main* main = Main::Instance())
        if (IMissionCard* card = main->MainMission()) card->ShowWindow(1.0f);
}

// Hints and area greetings share this one label, so a new message replaces the one on screen
// instead of queueing behind it. The delay is the time at full opacity; with AreaNameDelay the
// whole run takes 1 + 5 + 1 = 7 seconds.
void UIGame::ShowAreaName(const std::string& message, float delay) {
    Text* area = AreaName.Get();
    if (!area) return;
    _areaName.Kill();
    // Killing the sequence is not enough: the short fade from OnEnable runs on the label too and
    // is held in no member.
    Tweens::Kill(area);
    area->GetGameObject().SetActive(true);
    area->SetText(message);
    auto seq = Tweens::NewSequence();
    seq.Append(UiTweens::Fade(*area, 1.0f, 1.0f));
    seq.AppendInterval(delay);
    seq.Append(UiTweens::Fade(*area, 0.0f, 1.0f));
    seq.AppendCallback([self = Ref<UIGame>(this)] {
        if (UIGame* s = self.Get()) s->HideAreaName();
    });
    _areaName = seq;
}

void UIGame::HideAreaName() {
    SetShown(AreaName, false);
}

void UIGame::OnNewArea() {
    if (const ISeaAreas* seas = SeaAreasLink::Get()) ShowAreaName(seas->CurrentArea(), AreaNameDelay);
}

// Splits the seconds by division and remainder: 93605 gives 1 day, 2 hours, 0 minutes and 5
// seconds, and the empty minutes part drops out. Negative input counts as 0.
std::string UIGame::SwimTimeText(int seconds) {
    const int s = std::max(seconds, 0);
    std::string text = Part(s / 86400, "day", ", ") + Part(s / 3600 % 24, "hour", ", ") +
                       Part(s / 60 % 60, "minute", ", ") + Part(s % 60, "second", "");
    // The larger units bring their own separator, so a time that ends on one of them has a comma
    // to spare: 7200 gives "2 hours, ", trimmed here to "2 hours".
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, ", ") == 0) text.resize(text.size() - 2);
    return text.empty() ? "0 seconds" : text;
}

std::string UIGame::AdventureText(int fish, int swimSeconds) {
    return Str(Thousands(fish), " fish caught\n", SwimTimeText(swimSeconds), " total swim time");
}

std::string UIGame::ScoreText(int best, int shown, int size) {
    char text[ScoreTextCapacity];
    FormatScore(text, best, shown, size);
    return text;
}

// The text is built at the moment of the tap from the adventure totals plus the current level's
// figures. It does not move on while the box is open; another tap refreshes it and restarts the
// fade.
void UIGame::OnAdventureShowInfo() {
    SetText(AdventureInfoText, AdventureText(GameOptions::AdventureScore() + GameOptions::LevelFishes,
                                             GameOptions::AdventureTime() + GameOptions::LevelPlaySeconds()));
    if (CanvasGroup* group = AdventureInfo.Get()) {
        group->GetGameObject().SetActive(true);
        group->Alpha = 0.0f;
        _adventureInfoFade.Kill();
        _adventureInfoFade =
            UiTweens::Fade(*group, 1.0f, FadeInSeconds).OnComplete([self = Ref<UIGame>(this)] {
                if (UIGame* s = self.Get()) s->OnAdventureShowInfoComplete();
            });
    }
    GameBase::DoVibrate();
    GameBase::DoSoundTap();
}

// Second stage of the caption, 3 seconds at full opacity and then the fade-out. It goes into the
// same member as the fade-in so that the next adventure start can kill it.
void UIGame::OnAdventureShowComplete() {
    if (CanvasGroup* group = Adventure.Get())
        _adventureFade = UiTweens::Fade(*group, 0.0f, FadeOutSeconds).SetDelay(3.0f);
}

// The box stays readable for 5 seconds, longer than the captions. It is left active at zero alpha,
// and OnAdventureShowInfo starts again from there.
void UIGame::OnAdventureShowInfoComplete() {
    if (CanvasGroup* group = AdventureInfo.Get())
        _adventureInfoFade = UiTweens::Fade(*group, 0.0f, FadeOutSeconds).SetDelay(5.0f);
}

void UIGame::OnMissionShowComplete() {
    if (CanvasGroup* group = Mission.Get())
        _missionFade = UiTweens::Fade(*group, 0.0f, FadeOutSeconds).SetDelay(3.0f);
}

void UIGame::FishEatedHandler() {
    FishEatedAt(Time::RealtimeSinceStartup());
}

// Takes the time as an argument so the count does not depend on the clock. Fish 0.2 s apart build
// up the run, and the 21st is the first to pass ComboFishes. A gap of 0.3 s or more restarts the
// count at 1 but leaves a combo that is already on for LateUpdate to end.
void UIGame::FishEatedAt(double now) {
    if (GameOptions::Adventure || _comboBusy) return;
    if (now - _lastTime < ComboGap) {
        ++_comboFishes;
        if (_comboFishes > ComboFishes) {
            // The log line and the sound belong to the first fish past the limit; the credit, the
            // boost and the timer restart below are repeated for later ones.
            if (!_comboStart) {
                Log::Info(Str("[game] combo: ", _comboFishes, " fish"));
                GameSounds::Play(GameSound::Combo);
            }
            _comboStart = true;
            LevelTally::CreditCombo(_comboFishes);
            if (IPlayerShark* shark = PlayerSharkLink::Get()) shark->SetBoostPower(ComboBoostPower);
            // Pushes the end of the combo back. This timer adds up frame time in LateUpdate and
            // stands still during a pause, whereas the gap between fish is measured on the
            // real-time clock.
            _timer = 0.0f;
        }
    } else {
        _comboFishes = 1;
    }
    _lastTime = now;
}

void UIGame::OnCompleteHide() {
    SetShown(Combo, false);
    _comboStart = false;
    _comboBusy = false;
    _comboFishes = 0;
}

void UIGame::LateUpdate() {
    // Freezes all the timers below at once, so a pause uses up neither the combo's time nor the
    // wait for a bonus mission or the mid-level prompt.
    if (GameBase::Pause) return;
    const float dt = Time::DeltaTime();
    _timer += dt;
    UpdateBonusMissions(dt);
    // Without the _comboStart test this would fire again and again, since _timer keeps growing
    // when no combo is on. OnCompleteHide clears both flags and the count, so the next combo
    // starts from nothing.
    if (_timer > ComboEndSeconds && _comboStart && !_comboBusy) {
        _comboBusy = true;
        OnCompleteHide();
    }
    UpdateScore(dt);
    UpdateAdsForLife();
    UpdateInter(dt);
}

// Counts down to the next bonus card. The countdown starts at FirstBonusMission and Show does not
// restart it, so what is left carries over into the next level. If ABBonusAfter gave 3, missions 0
// to 2 would have no cards and index 3 would be the first with them.
void UIGame::UpdateBonusMissions(float dt) {
    // Adventure runs have no missions and pay no coins, so they get no bonus cards either.
    if (GameOptions::Adventure || GameOptions::LevelIsBoss() ||
        GameOptions::Mission() < GameConfig::ABBonusAfter())
        return;
    _showMission -= dt;
    if (_showMission >= 0.0f) return;
    // One bonus card at a time: while the last one still exists, look again in 5 to 10 seconds.
    if (_mission.Get()) {
        _showMission = Random::Range(5.0f, 10.0f);
        return;
    }
    GameObject* card = CResources::Instantiate(MissionTemplate, &GetTransform());
    // Set before the check for failure, so a template that does not load is tried again after 10
    // to 15 seconds and not on the next frame.
    _showMission = Random::Range(10.0f, 15.0f);
    if (!card) {
        Log::Error(Str("[game] no bonus mission: the template \"", MissionTemplate, "\" did not load"));
        return;
    }
    Transform& t = card->GetTransform();
    t.SetLocalScale(glm::vec3(1.0f));
    t.SetLocalPosition(glm::vec3(0.0f));
    t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    _mission = Ref<GameObject>(card);
    if (IMissionCard* m = card->GetComponent<IMissionCard>()) {
        // The card gets its mission, position and zero fade before ShowWindow, so it opens from
        // that state. The two pointers handed over last are null when the scene lacks those
        // elements.
        m->AutoMinimize(3.0f);
        m->SetRandom();
        m->SetPosition(0.0f, -400.0f);
        m->SetFade(0.0f);
        m->ShowWindow(1.0f);
        m->SetMissionTarget(MissionCoinsTarget.Get(), GameCoins.Get());
    } else {
        Log::Error(Str("[game] the template \"", MissionTemplate, "\" has no mission card component"));
    }
}

void UIGame::UpdateScore(float dt) {
    Text* score = Score.Get();
    if (!score) return;
    // The first mission and boss levels show no score; the label is emptied, not hidden, so the
    // fade from Show can still run on it.
    if (GameOptions::Mission() <= 0 || GameOptions::LevelIsBoss()) {
        score->SetText("");
        return;
    }
    // The share of the remaining distance covered in this frame. With a score of 100 and 0 shown,
    // a dt of 0.5 moves it to 50 and then to 75. The clamp makes a frame longer than a second land
    // on the score instead of passing it.
    const float t = std::clamp(dt, 0.0f, 1.0f);
    _currentScore += (static_cast<float>(GameOptions::LevelScore) - _currentScore) * t;
    _currentSize = ScoreSize;
    // Written over the label's own text, which keeps its block: the score climbs a little every frame
    // of a catch, and a new string each time would be a heap allocation each frame.
    char text[ScoreTextCapacity];
    FormatScore(text, GameOptions::HighFishScore(), static_cast<int>(std::floor(_currentScore)),
                _currentSize);
    if (score->Content != text) score->Content.assign(text);
}

// Offers the refill at most once per mission start. It waits until health falls strictly below the
// limit, so with a maximum of 100 it appears at 29 but not at 30.
void UIGame::UpdateAdsForLife() {
    if (GameOptions::Adventure || _adsForLifeUsed || !_adsForLifeCanUse) {
        SetShown(AdsForLife, false);
        return;
    }
    if (_adsForLifeShow) return;
    const IPlayerShark* shark = PlayerSharkLink::Get();
    if (!shark || !(shark->Health() < HealthOfferBelow * shark->HealthMax())) return;
    // Set before the button is looked up, so the offer counts as made even if the button is
    // missing or no video is ready at this moment.
    _adsForLifeShow = true;
    Button* button = AdsForLife.Get();
    if (!button) return;
    button->GetGameObject().SetActive(GameAds::HasRewardedAd());
    if (auto* rect = button->GetGameObject().GetComponent<RectTransform>()) {
        rect->GetTransform().SetLocalScale(glm::vec3(1.0f));
        _adsForLifePulse.Kill();
        // Yoyo legs alternate direction, so an even number of them ends at scale 1: six legs of
        // one second grow and shrink the button three times, and then the offer is withdrawn.
        _adsForLifePulse = UiTweens::Scale(*rect, 1.4f, 1.0f)
                               .SetLoops(HealthOfferLegs, LoopType::Yoyo)
                               .OnComplete([self = Ref<UIGame>(this)] {
                                   if (UIGame* s = self.Get()) s->OnAdsForLifeComplete();
                               });
    } else {
        OnAdsForLifeComplete();
    }
}

void UIGame::OnAdsForLifeComplete() {
    SetShown(AdsForLife, false);
    _adsForLifeCanUse = false;
}

// The order matters: the game is paused before the video starts, old handlers are removed so that
// none is attached twice, and the new ones are in place before ShowRewardedAd can report a result.
void UIGame::OnAdsForLife() {
    SetShown(AdsForLife, false);
    _adsForLifePulse.Kill();
    _adsForLifeUsed = true;
    GameBase::Pause = true;
    CleanRewardEvents();
    const Ref<UIGame> self(this);
    _adCompleted = GameAds::OnRewardedAdCompleted().Add([self] {
        if (UIGame* s = self.Get()) s->OnRewardedAdCompleted();
    });
    _adSkipped = GameAds::OnRewardedAdSkipped().Add([self] {
        if (UIGame* s = self.Get()) s->OnRewardedAdSkipped();
    });
    GameBase::DoVibrate();
    GameBase::DoSoundTap();
    GameAds::ShowRewardedAd(AdPlacement::AdsForLife);
}

void UIGame::OnRewardedAdCompleted() {
    // Both handlers come off whichever outcome arrives. The events are shared by the whole game,
    // so one left attached could refill health after a video shown for something else.
    CleanRewardEvents();
    if (IPlayerShark* shark = PlayerSharkLink::Get()) shark->RestoreFullHealth();
    GameBase::Pause = false;
}

void UIGame::OnRewardedAdSkipped() {
    CleanRewardEvents();
    GameBase::Pause = false;
}

// An id of 0 stands for no handler, so a repeated call does nothing.
void UIGame::CleanRewardEvents() {
    if (_adCompleted) GameAds::OnRewardedAdCompleted().Remove(_adCompleted);
    if (_adSkipped) GameAds::OnRewardedAdSkipped().Remove(_adSkipped);
    _adCompleted = 0;
    _adSkipped = 0;
}

// An ad request from elsewhere restarts the wait, which keeps the mid-level prompt at least
// InterAfterSeconds away from it.
void UIGame::OnAdRequest() {
    _levelTimer = 0.0f;
}

void UIGame::UpdateInter(float dt) {
    if (!GameConfig::ABIngameInter() || GameOptions::Adventure) return;
    _levelTimer += dt;
    // The timer is not reset when the checks below fail, so once the wait is over they are
    // repeated each frame and the prompt opens as soon as there are fish left to catch.
    if (_levelTimer <= InterAfterSeconds) return;
    Main* main = Main::Instance();
    IMissionCard* card = main ? main->MainMission() : nullptr;
    if (!card) return;
    const int left = card->LeftToGo();
    if (!card->IsLeftToGo() || left <= 0) return;
    // This also stops LateUpdate, so the HUD cannot close the prompt by itself; the way on is the
    // prompt's button, through OnInterClose to Resume.
    GameBase::Pause = true;
    _levelTimer = 0.0f;
    SetText(InterTitle, Str(left, " FISH TO GO!"));
    if (GameObject* inter = Inter.Get()) {
        inter->GetTransform().SetAsLastSibling();
        inter->SetActive(true);
    }
    if (ITouchControls* touch = TouchControlsLink::Get()) touch->SetTouchControlsEnabled(false);
}

// Touch controls return at once, but the game stays paused and the prompt stays up until the ad
// call reports back and Resume runs.
void UIGame::OnInterClose() {
    if (ITouchControls* touch = TouchControlsLink::Get()) touch->SetTouchControlsEnabled(true);
    if (IBoosters* boosters = BoostersLink::Get()) boosters->MarkGlobeTouchDirty();
    GameAds::ShowInterstitialAd(AdPlacement::MidLevel, [self = Ref<UIGame>(this)] {
        if (UIGame* s = self.Get()) s->Resume();
    });
}

void UIGame::Resume() {
    GameBase::Pause = false;
    SetShown(Inter, false);
    _levelTimer = 0.0f;
}

void UIGame::OnPause() {
    if (!GameOptions::Adventure) return;
    ITouchControls* touch = TouchControlsLink::Get();
    if (!GameBase::Pause) {
        GameBase::Pause = true;
        _pausedByButton = true;
        if (touch) touch->SetTouchControlsEnabled(false);
    } else if (_pausedByButton) {
        _pausedByButton = false;
        GameBase::Pause = false;
        if (touch) touch->SetTouchControlsEnabled(true);
    }
    GameBase::DoSoundTap();
}

}  // namespace shark
