/*
 * Runs a mission card from setup to payoff. SetMain copies the catalogue mission, while SetMission
 * builds a bonus goal from a type word; both leave an expression to test and a start and end value
 * for the bar. LateUpdate then refreshes the bar and, outside a pause, lets CheckGoal test the
 * expression. A met goal marks the card done, opens it and schedules SpawnCoinsAndHide, which
 * removes a bonus card, ends the level or offers the Finish button. UpdateUI fills in the contents
 * and UpdateBg picks the visible parts, both from the same flags, so the flags must change first.
 */
#include "missions/UIMission.h"

#include <algorithm>
#include <cctype>

#include "core/GameBase.h"
#include "core/GameEvents.h"
#include "core/GameOptions.h"
#include "core/LevelTally.h"
#include "core/PlayerSharkLink.h"
#include "missions/GameMissions.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Statics.h"
#include "platform/Time.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "screens/Coins.h"
#include "screens/UICoinCollection.h"

namespace shark {

SHARK_REGISTER_COMPONENT(UIMission, "UIMission")

namespace {
const Statics::Registrar registrar("UIMission", &UIMission::ResetStatics);

std::string Upper(std::string text) {
    // The cast to unsigned char matters: toupper is undefined for negative values, which a plain
    // char can hold for bytes above 127.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.Get()) o->SetActive(active);
}

// For references to components: switches the whole object the component sits on, not just the
// component. Ref<GameObject> arguments take the plain overload above.
template <typename T>
void SetActive(const Ref<T>& component, bool active) {
    if (T* c = component.Get()) c->GetGameObject().SetActive(active);
}

// A bonus goal as its type word describes it: what it shows, what it counts and what it pays.
struct BonusGoal {
    std::string Icon;
    std::string Title;
    // Used twice: as the counter name read for the progress bar and as the left side of the goal
    // expression, so GameMissions has to know it under this spelling.
    std::string Variable;
    // The counter's reading when the goal is made. Amount is asked on top of it, so what was
    // caught or travelled earlier does not count.
    int Start = 0;
    int Amount = 0;
    // Negative: the card's reward stays as it was (the landmarks' goals pay nothing of their own).
    int Reward = -1;
};

// Turns a type word into a goal, rolling a random amount where the type has one. Start must come
// from the same counter that Variable names, or the bar and the goal would begin at the wrong
// place.
BonusGoal MakeBonusGoal(const std::string& type) {
    const auto now = [](const char* variable) { return GameMissions::GetParserValue(variable); };
    const auto str = [](int n) { return std::to_string(n); };
    const int m = GameOptions::Mission();
    BonusGoal g;
    if (type == "distance") {
        // Later days cross wider seas, so the asked distance grows with the level.
        const int step = m < 10 ? 100 : (m < 30 ? 200 : 300);
        // The upper bound of Range is exclusive (SetRandom indexes a list with it), so the factor
        // is 2, 3 or 4. On mission 12 the step is 200, which asks for 400, 600 or 800.
        const int k = Random::Range(2, 5) * step;
        g = {"distance", "Travel " + str(k) + "km", "distance", GameOptions::LevelDistance(), k, 150};
    } else if (type == "shark") {
        const int k = Random::Range(1, 3);
        g = {"shark", "Hunt " + str(k) + " Sharks", "sharks", GameOptions::LevelSharks, k, 400};
    } else if (type == "puffer") {
        const int k = Random::Range(1, 4) * 5;
        g = {"puffer", "Catch " + str(k) + " Pufferfish", "puffer", now("puffer"), k, 200};
    } else if (type == "eel") {
        const int k = Random::Range(2, 4) * 5;
        g = {"eel", "Catch " + str(k) + " Eel fish", "eel", now("eel"), k, 150};
    } else if (type == "cresc") {
        const int k = Random::Range(2, 4) * 5;
        g = {"cresc", "Catch " + str(k) + " Crescent fish", "cresc", now("cresc"), k, 150};
    } else if (type == "flounder") {
        const int k = Random::Range(2, 4) * 5;
        g = {"flounder", "Catch " + str(k) + " Flounder fish", "flounder", now("flounder"), k, 150};
    } else if (type == "gold") {
        const int k = Random::Range(1, 3) * 3;
        g = {"gold", "Catch " + str(k) + " Goldfish", "gold", GameMissions::GetValue("gold"), k, 100};
    } else if (type == "power") {
        const int k = Random::Range(2, 3) * 4;
        g = {"blue", "Catch " + str(k) + " Energy Fish", "power", GameMissions::GetValue("power"), k, 100};
    } else if (type == "stingray") {
        g = {"stingray", "Find the Giant Manta ray", "stingray", now("stingray"), 1, 300};
    } else if (type == "turtle") {
        g = {"turtle", "Find the Sea Turtle", "turtle", now("turtle"), 1, 400};
    } else if (type == "whale") {
        g = {"whale", "Find the Whale", "whale", now("whale"), 1, 500};
    } else if (type == "orca") {
        g = {"orca", "Find the Orca", "orca", now("orca"), 1, 500};
    } else if (type == "manta") {
        g = {"manta", "Find the Mobula rays", "manta", now("manta"), 1, 500};
    } else if (type == "atlantis") {
        // The title announces a find already made, so the goal is a mere 5 more units of distance,
        // and -1 keeps the card's reward unchanged.
        g = {"distance", "The Ancient Lost City of Atlantis Found",
             "distance", GameOptions::LevelDistance(),
             5,          -1};
    } else if (type == "bermuda") {
        g = {"distance", "The Bermuda Triangle Found", "distance", GameOptions::LevelDistance(), 5, -1};
    } else {
        // Every fish of the level counts, whatever its kind.
        const int k = Random::Range(3, 5) * 100;
        // This branch also takes any type word not matched above, so an unknown word still gives a
        // goal, of 300 or 400 fish.
        g = {"fish", "Catch " + str(k) + " fish", "fish", GameOptions::LevelFishes, k, 100};
    }
    return g;
}
}  // namespace

void UIMission::Describe(ComponentFields<UIMission>& f) {
    f.Add("Icons", &UIMission::Icons)
        .Add("Level", &UIMission::Level)
        .Add("Descr", &UIMission::Descr)
        .Add("Short", &UIMission::Short)
        .Add("Button", &UIMission::Button)
        .Add("ColorBlue", &UIMission::ColorBlue)
        .Add("ColorYellow", &UIMission::ColorYellow)
        .Add("Icon", &UIMission::Icon)
        .Add("Check", &UIMission::Check)
        .Add("Bg", &UIMission::Bg)
        .Add("BgFill", &UIMission::BgFill)
        .Add("TextFill", &UIMission::TextFill)
        .Add("Line", &UIMission::Line)
        .Add("Coin", &UIMission::Coin)
        .Add("CoinCollection", &UIMission::CoinCollection)
        .Add("Reward", &UIMission::Reward)
        .Add("Finish", &UIMission::Finish);
}

// With the previous type cleared, the next SetRandom has nothing to exclude and draws from the
// full list.
void UIMission::ResetStatics() {
    _instance = Ref<UIMission>();
    _prevMission.clear();
}

RectTransform* UIMission::Rect() {
    if (!_rect) _rect = Ref<RectTransform>(GetComponent<RectTransform>());
    return _rect.Get();
}

// Adds a CanvasGroup when the object has none, so that fading and touch blocking work on cards
// built without one.
CanvasGroup* UIMission::Group() {
    if (!_canvas) {
        CanvasGroup* group = GetComponent<CanvasGroup>();
        if (!group) group = GetGameObject().AddComponent<CanvasGroup>();
        _canvas = Ref<CanvasGroup>(group);
    }
    return _canvas.Get();
}

Image* UIMission::ButtonImage() {
    if (!_buttonImage)
        if (shark::Button* button = Button.Get()) _buttonImage = Ref<Image>(button->GetComponent<Image>());
    return _buttonImage.Get();
}

void UIMission::Awake() {
    // These three calls only fill the cached references; a card set up before its activation may
    // have them already.
    Rect();
    Group();
    ButtonImage();
    // The latest card to wake takes this over, so a bonus card replaces the main panel here.
    _instance = Ref<UIMission>(this);

    if (shark::Button* button = Button.Get()) {
        // The handler holds a Ref instead of a bare pointer, so a click that arrives after the
        // card is gone finds null and does nothing.
        button->OnClick.Add([self = Ref<UIMission>(this)] {
            UIMission* m = self.Get();
            if (!m) return;
            if (m->_minimized)
                m->ExpandWindow();
            else
                m->MinimizeWindow(0.0f);
        });
    }
    if (shark::Button* finish = Finish.Get()) {
        finish->OnClick.Add([self = Ref<UIMission>(this)] {
            if (UIMission* m = self.Get()) m->OnFinish();
        });
    }
    // Hidden whatever an earlier setup call showed; Start refreshes the card and brings back what
    // its mission needs.
    SetActive(Finish, false);
    SetActive(Coin, false);
    SetActive(Check, false);

    if (UICoinCollection* shower = CoinCollection.Get()) {
        _coinsTrack = shower->OnCoinsTrack.Add([self = Ref<UIMission>(this)] {
            if (UIMission* m = self.Get()) m->OnCoinsTrack();
        });
    }
    // This handler captures the bare this pointer, so OnDestroy has to drop the subscription
    // before the card goes.
    _levelEnd = Subscription<>(GameBase::OnLevelEnd(), [this] { OnLevelEnd(); });
}

// Needed even if SetMain or SetMission has already run: Awake may have come after them and
// switched the coin off again.
void UIMission::Start() {
    UpdateUI();
    UpdateBg(true);
}

void UIMission::OnDestroy() {
    _levelEnd.Reset();
    // A shower that goes with the card needs no unsubscribing; one that outlives it must not call back.
    if (UICoinCollection* shower = CoinCollection.Get()) shower->OnCoinsTrack.Remove(_coinsTrack);
    _coinsTrack = 0;
}

void UIMission::SetMain() {
    _mission = GameMissions::Mission();
    _hasMission = true;
    // Catalogue missions pay nothing through the card: zero hides the coin in UpdateUI and makes
    // OnCoinsTrack credit nothing.
    _reward = 0;
    // A mission without an ename has no counter to show, so UpdateProgress draws a full bar and
    // turns the count text off.
    _showProgress = !_mission.ename.empty();
    if (_showProgress) {
        _expValue = _mission.ename;
        // The main mission counts from zero, unlike a bonus goal, which starts from the counter's
        // current reading.
        _startValue = 0;
        _endValue = _mission.evalue;
    }
    _main = true;
    // A panel pointed at a new mission judges it afresh.
    _done = false;
    _check = 0.0f;
    UpdateUI();
}

// The limits are strict: mission 15 already offers the shark but not yet the turtle. Six types are
// present from the start and at most one is removed, so the list is never empty and SetRandom can
// index it freely.
std::vector<std::string> UIMission::BonusTypes(int mission, const std::string& previous) {
    std::vector<std::string> types{"fish", "gold", "power", "puffer", "cresc", "distance"};
    // The creatures join as the levels that bring them come up.
    if (mission > 5) types.emplace_back("stingray");
    if (mission > 14) types.emplace_back("shark");
    if (mission > 15) types.emplace_back("turtle");
    if (mission > 25) types.emplace_back("manta");
    if (mission > 35) types.emplace_back("orca");
    if (mission > 45) types.emplace_back("whale");
    std::erase(types, previous);
    return types;
}

// Draws a type other than the last one. The list has to be built before SetMission runs, because
// that call overwrites _prevMission.
void UIMission::SetRandom() {
    const std::vector<std::string> types = BonusTypes(GameOptions::Mission(), _prevMission);
    const std::string type =
        types[static_cast<std::size_t>(Random::Range(0, static_cast<int>(types.size())))];
    SetMission(type);
    GameEvents::TrackBonusGoalStarted(type);
}

void UIMission::SetMission(const std::string& type) {
    const BonusGoal goal = MakeBonusGoal(type);
    _mission = MissionJson{};
    _mission.icon = goal.Icon;
    _mission.title = goal.Title;
    _expValue = goal.Variable;
    _startValue = goal.Start;
    // With 12 eels already caught and 20 asked, the end value is 32 and the expression becomes
    // "eel >= 32". The check compares the running counter itself, not the gain since the card was
    // made.
    _endValue = goal.Start + goal.Amount;
    _mission.expr = goal.Variable + " >= " + std::to_string(_endValue);
    if (goal.Reward >= 0) _reward = goal.Reward;
    _hasMission = true;
    _main = false;
    // Also recorded when a caller names the type directly, so the next random draw avoids that one
    // too.
    _prevMission = type;
    _missionType = type;
    _showProgress = true;
    UpdateUI();
}

// Keeps the time twice: _timeToMinimize is counted down by LateUpdate, while _autominimize stays
// as the value ExpandWindow rearms it with. Zero turns the timer off, and the main panel ignores
// it.
void UIMission::AutoMinimize(float seconds) {
    _autominimize = seconds;
    _timeToMinimize = seconds;
}

void UIMission::SetPosition(float x, float y) {
    if (RectTransform* rect = Rect()) rect->AnchoredPosition = glm::vec2(x, y);
}

// Sets the opacity at once. Only 0 or less counts as hidden: a card at 0.3 still takes touches,
// and ShowWindow returns early for it.
void UIMission::SetFade(float fade) {
    _hidden = fade <= 0.0f;
    if (CanvasGroup* group = Group()) {
        // A fade still running would go on writing Alpha over the value set here.
        Tweens::Kill(group);
        group->Alpha = fade;
        group->BlocksTouches = !_hidden;
    }
}

// Does nothing unless the card is hidden. The contents are refreshed before the fade so that it
// reveals the current state, and a time of 0 or less shows the card immediately.
void UIMission::ShowWindow(float seconds) {
    if (!_hidden) return;
    UpdateUI();
    UpdateBg(true);
    _hidden = false;
    CanvasGroup* group = Group();
    if (!group) return;
    Tweens::Kill(group);
    group->BlocksTouches = true;
    if (seconds <= 0.0f)
        group->Alpha = 1.0f;
    else
        UiTweens::Fade(*group, 1.0f, seconds);
}

void UIMission::HideWindow(float seconds) {
    if (_hidden) return;
    _hidden = true;
    CanvasGroup* group = Group();
    if (!group) return;
    Tweens::Kill(group);
    // Touches stop as the fade begins, not when it ends, so a card on its way out takes no taps.
    group->BlocksTouches = false;
    if (seconds <= 0.0f)
        group->Alpha = 0.0f;
    else
        UiTweens::Fade(*group, 0.0f, seconds);
}

void UIMission::SetMissionTarget(GameObject* target, Coins* coins) {
    UICoinCollection* shower = CoinCollection.Get();
    if (!shower) return;
    shower->Target = Ref<GameObject>(target);
    shower->Coins = Ref<::shark::Coins>(coins);
}

// Expanding and minimising drive the same anchors, position and scale, so each clears the other's
// unfinished tweens first; otherwise both would pull on the card at once.
void UIMission::KillLayoutTweens() {
    if (RectTransform* rect = Rect()) Tweens::Kill(rect);
    // Scale tweens are keyed by the object.
    Tweens::Kill(&GetGameObject());
}

// The contents come back before the card slides out, the reverse of MinimizeWindow, which hides
// them only once its slide is complete.
void UIMission::ExpandWindow() {
    if (!_minimized) return;
    UpdateUI();
    UpdateBg(true);
    if (RectTransform* rect = Rect()) {
        KillLayoutTweens();
        UiTweens::Scale(*rect, 1.0f, ScaleSeconds);
        UiTweens::Anchors(*rect, glm::vec2(0.5f, 1.0f), AnchorSeconds);
        UiTweens::AnchorPosX(*rect, 0.0f, MoveSeconds);
    }
    // Flipped as the movement starts, so a tap in mid-slide already turns the card back.
    _minimized = false;
    if (_autominimize > 0.0f) _timeToMinimize = _autominimize;
}

// With a delay of 1 second the anchors move from 1.0 to 1.6, the position from 1.0 to 1.8, when
// the contents are hidden, and the scale shrinks from 2.0 to 2.6, after the slide is over.
void UIMission::MinimizeWindow(float delay) {
    if (_minimized) return;
    if (RectTransform* rect = Rect()) {
        KillLayoutTweens();
        UiTweens::Anchors(*rect, glm::vec2(1.0f, 1.0f), AnchorSeconds).SetDelay(delay);
        UiTweens::AnchorPosX(*rect, MinimizedX, MoveSeconds)
            .SetDelay(delay)
            .OnComplete([self = Ref<UIMission>(this)] {
                if (UIMission* m = self.Get()) m->UpdateBg(false);
            });
        UiTweens::Scale(*rect, MinimizedScale, ScaleSeconds).SetDelay(delay + MinimizeScaleDelay);
    }
    _minimized = true;
}

// With start 12, end 32 and the counter at 20, progress is 8 and 12 are left. At 40 progress is
// capped at 20, leaving 0; at 10 it is -2, leaving 22.
int UIMission::LeftToGo() const {
    if (!_showProgress) return 0;
    const int range = _endValue - _startValue;
    const int progress = std::min(GameMissions::GetParserValue(_expValue) - _startValue, range);
    return range - progress;
}

// Asks the catalogue mission, not the card's own, so a bonus card gives the same answer as the
// main panel. The name must match an entry exactly.
bool UIMission::IsLeftToGo() const {
    static const char* const counted[] = {"eel", "puffer", "cresc", "flounder", "power", "gold", "fish"};
    const std::string& ename = GameMissions::Mission().ename;
    return std::any_of(std::begin(counted), std::end(counted), [&](const char* k) { return ename == k; });
}

void UIMission::SpawnCoinsAndHide() {
    // Coins fly only when a target is set. The credit itself comes from OnCoinsTrack, when the
    // shower raises its event.
    if (UICoinCollection* shower = CoinCollection.Get())
        if (shower->Target.Get()) shower->Spawn();
    if (!_main) {
        CanvasGroup* group = Group();
        const Ref<GameObject> self(&GetGameObject());
        if (!group) {
            Object::Destroy(self.Get());
            return;
        }
        Tweens::Kill(group);
        // The card is destroyed 1.7 seconds after this call: 1.0 of waiting and 0.7 of fading.
        UiTweens::Fade(*group, 0.0f, FadeOutSeconds).SetDelay(HideDelay).OnComplete([self] {
            Object::Destroy(self.Get());
        });
        return;
    }
    if (_mission.end) {
        // Even when a prompt has paused the game meanwhile: the goal is never judged again, so this is
        // the level's one chance to end.
        if (IPlayerShark* shark = PlayerSharkLink::Get()) shark->EndLevel();
        return;
    }
    // A finished main mission that does not end the level stays on screen; this call is what
    // brings up its Finish button if the card is open and the game is not paused.
    UpdateBg(!_minimized);
}

void UIMission::OnFinish() {
    if (IPlayerShark* shark = PlayerSharkLink::Get()) shark->EndLevel();
}

// Credits the whole reward per call, not a share for a single coin.
void UIMission::OnCoinsTrack() {
    if (_reward > 0) LevelTally::CreditCoins(static_cast<float>(_reward));
}

void UIMission::OnLevelEnd() {
    if (!_main) {
        // A bonus goal belongs to the level that made it: gone, unpaid.
        Object::Destroy(&GetGameObject());
        return;
    }
    UpdateUI();
    // Passing the current fold state keeps a minimised panel minimised.
    UpdateBg(!_minimized);
}

std::string UIMission::IconSprite(const std::string& name) {
    if (!_iconsLoaded) {
        // Set before loading, so a load that yields nothing is not tried again for every icon.
        _iconsLoaded = true;
        if (!Icons.empty()) _icons = UiAtlas::Load(Icons);
    }
    const std::string sprite = name.empty() ? "fish" : name;
    // With no atlas loaded there is nothing to check against, so the name is passed on as it is;
    // the fallback to "fish" applies only when a loaded atlas lacks the sprite.
    if (_icons.Empty() || _icons.Find(sprite)) return sprite;
    Log::Warning("[mission] no icon \"" + sprite + "\" in " + Icons + "; showing \"fish\"");
    return "fish";
}

void UIMission::UpdateUI() {
    if (!_hasMission) return;
    if (Text* level = Level.Get()) level->SetText(Upper(_main ? GameOptions::MissionName() : "Bonus"));
    if (Text* descr = Descr.Get()) descr->SetText(_mission.title);
    if (Text* shortTitle = Short.Get()) shortTitle->SetText(_mission.title);
    if (Image* icon = Icon.Get()) icon->Sprite = IconSprite(_mission.icon);
    SetActive(Coin, _reward > 0);
    if (Text* reward = Reward.Get()) reward->SetText(std::to_string(_reward));
    SetActive(Check, _done);
    // Blue marks only an unfinished main mission; bonus cards and finished missions are yellow.
    if (Image* image = ButtonImage()) image->Color = (_main && !_done) ? ColorBlue : ColorYellow;
}

// Chooses the visible parts for an open (true) or folded (false) card. Pause is read only at this
// moment, so a later change of it shows at the next call.
void UIMission::UpdateBg(bool show) {
    SetActive(Bg, show);
    SetActive(Level, show);
    SetActive(Line, !_main && show);
    if (_main) {
        // Missions flagged end get no Finish button, because SpawnCoinsAndHide ends their level
        // itself. On an open main panel the Descr condition below is the exact opposite of this
        // one, so one of the two titles shows, never both.
        const bool finishable = show && _done && !GameBase::Pause && !_mission.end;
        SetActive(Short, finishable);
        SetActive(Finish, finishable);
        SetActive(Descr, show && (GameBase::Pause || !_done || _mission.end));
    } else {
        SetActive(Short, show);
        SetActive(Finish, false);
        SetActive(Descr, false);
    }
}

void UIMission::CheckGoal() {
    _check += Time::DeltaTime();
    // Time adds up over frames, and the expression is evaluated only once more than CheckSeconds
    // has gathered, not on every frame.
    if (_check <= CheckSeconds || !_hasMission) return;
    if (!GameMissions::Check(_mission.expr)) {
        _check = 0.0f;
        return;
    }
    // Met once and for all: no more checks and no more folding away on its own.
    _check = -999.0f;
    _timeToMinimize = 999.0f;
    // Must precede the two calls below, which read it for the check mark, the tint and the Finish
    // button.
    _done = true;
    if (!_main) GameEvents::TrackBonusGoalCompleted(_missionType);
    // Called separately because ExpandWindow returns at once when the card is already open.
    UpdateUI();
    ExpandWindow();
    Tweens::DelayedCall(RewardDelay, [self = Ref<UIMission>(this)] {
        if (UIMission* m = self.Get()) m->SpawnCoinsAndHide();
    }).SetTarget(this);
}

void UIMission::UpdateProgress() {
    float fill = 1.0f;
    if (_showProgress) {
        const int range = _endValue - _startValue;
        // With start 12, end 32 and the counter at 20 this gives 8, shown as "8/20" with the bar
        // at 0.4. An empty range fills the bar instead of dividing by zero.
        const int progress = std::min(GameMissions::GetParserValue(_expValue) - _startValue, range);
        // A counter below the start (it went down) shows an empty bar and its negative count.
        fill = range > 0 ? std::clamp(static_cast<float>(progress) / static_cast<float>(range), 0.0f, 1.0f)
                         : 1.0f;
        if (Text* count = TextFill.Get()) {
            count->SetText(std::to_string(progress) + "/" + std::to_string(range));
            count->SetEnabled(true);
        }
    } else if (Text* count = TextFill.Get()) {
        count->SetEnabled(false);
    }
    if (Image* bar = BgFill.Get()) bar->FillAmount = fill;
}

void UIMission::LateUpdate() {
    // A pause holds back only the goal check, along with its timer; the progress bar is still
    // refreshed.
    if (!GameBase::Pause) CheckGoal();
    UpdateProgress();
    // The test for a value above zero makes the timer fire once: after it runs out it stays at or
    // below zero until ExpandWindow or AutoMinimize sets it again.
    if (!_main && _timeToMinimize > 0.0f) {
        _timeToMinimize -= Time::DeltaTime();
        if (_timeToMinimize <= 0.0f) MinimizeWindow(1.0f);
    }
}

}  // namespace shark
