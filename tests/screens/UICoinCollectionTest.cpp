/*
 * Drives a shower of coins from a reward spot to a balance counter and checks its size, timing,
 * sound and events. Spawn puts the coins under the spot; they pop out and scatter, fly to the
 * counter and shrink, then OnCoinsTrack fires, and OnComplete follows after a delay. The fixture's
 * handlers stamp both events with the time since the last SpawnNow, and the first handler also
 * books 50 coins, which the counter then counts up to. Times are worked out from the constants of
 * UICoinCollection, so retuning those moves the expected moments along with them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "ScreenFixture.h"
#include "core/GameOptions.h"
#include "platform/Audio.h"
#include "platform/Random.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/Coins.h"
#include "screens/SoundSource.h"
#include "screens/UICoinCollection.h"

using namespace shark;
using shark::screenstest::Frame;
using shark::screenstest::ScreenFixture;

namespace {

// A reward spot in the middle of the screen with its static coin, a balance counter at the top left,
// and a clink on the spot.
class ScreensCoinShower : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // Set before the counter is activated, so it starts out showing 100 and has no count-up
        // running when a test begins.
        GameOptions::SetCoins(100);

        GameObject* counter = MakeInactive("Balance", {-250.0f, 560.0f});
        counter->AddComponent<Text>();
        Counter = counter->AddComponent<Coins>();
        Counter->Type = CoinType::Coins;
        counter->SetActive(true);

        Spot = MakeInactive("Spot", {0.0f, -100.0f});
        StaticCoin = MakeInactive("StaticCoin", {}, Spot);
        StaticCoin->AddComponent<Image>()->Sprite = "coin";
        StaticCoin->SetActive(true);
        Spot->AddComponent<SoundSource>()->Clip = "Sounds/coin";
        // The shower is wired while the spot is still inactive. It looks up the clink when it is
        // created, so the SoundSource has to be on the spot first.
        Shower = Spot->AddComponent<UICoinCollection>();
        Shower->Coin = Ref<GameObject>(StaticCoin);
        Shower->Target = Ref<GameObject>(counter);
        Shower->Coins = Ref<Coins>(Counter);
        Spot->SetActive(true);

        // Each call adds another 50, so a handler run once per coin would show up in the balance
        // as well as in the length of Arrivals.
        Shower->OnCoinsTrack.Add([this] {
            Arrivals.push_back(Elapsed());
            // What a screen's handler does: book the grant.
            GameOptions::SetCoins(GameOptions::Coins() + 50);
        });
        Shower->OnComplete.Add([this] { Completions.push_back(Elapsed()); });
        Frames(1);
    }

    // Flying coins under the spot (the static coin aside).
    std::vector<GameObject*> FlyingCoins() const {
        std::vector<GameObject*> out;
        // The static coin is a child of the same spot and would be counted as a flying one, so it
        // is left out by pointer.
        for (std::size_t i = 0; i < Spot->ChildCount(); ++i) {
            GameObject* c = Spot->GetChild(i);
            if (c != StaticCoin && c->IsAlive()) out.push_back(c);
        }
        return out;
    }
    void SpawnNow() {
        Shower->Spawn();
        // The frame count is the zero point for Elapsed: after Frames(30) it gives 30 / 60 = 0.5
        // seconds. Calling Shower->Spawn directly leaves this mark where it was.
        _spawnFrame = Time::FrameCount();
    }
    // Seconds of tween time since the last Spawn (a shower made between frames steps in the next one).
    float Elapsed() const { return static_cast<float>(Time::FrameCount() - _spawnFrame) * Frame; }
    // A running total since the silent device began, so tests compare it with an earlier reading.
    // Without a silent device it stays 0.
    static std::size_t Clinks() { return Audio::Silent() ? Audio::Silent()->Starts() : 0; }

    GameObject* Spot = nullptr;
    GameObject* StaticCoin = nullptr;
    UICoinCollection* Shower = nullptr;
    Coins* Counter = nullptr;
    std::vector<float> Arrivals;
    std::vector<float> Completions;

private:
    std::int64_t _spawnFrame = 0;
};

// Seconds from Spawn until the coins reach the counter. The shrink is the tail end of this span
// and adds nothing to it.
constexpr float Arrival = UICoinCollection::PopSeconds + UICoinCollection::FlySeconds;
// A callback lands on the first frame at or after its moment.
constexpr float Slack = Frame + 1e-4f;

TEST_F(ScreensCoinShower, CountTenGivesTenToFifteenCoins) {
    std::set<std::size_t> sizes;
    // Fixed seeds make the run repeatable. No frame passes between the spawns, so earlier coins
    // are still there and each shower is measured as the difference in the count.
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        Random::InitState(seed);
        const std::size_t before = FlyingCoins().size();
        Shower->Spawn();
        const std::size_t made = FlyingCoins().size() - before;
        EXPECT_GE(made, 10u);
        EXPECT_LE(made, 15u);
        sizes.insert(made);
    }
    // Sizes from 10 to 15 allow six values; three of them over forty seeds are enough to rule out
    // a constant size.
    EXPECT_GE(sizes.size(), 3u) << "the size of a shower varies";
    // Every coin is a copy of the coin template, starting at the spot, invisible.
    for (GameObject* c : FlyingCoins()) {
        ASSERT_NE(c->GetComponent<Image>(), nullptr);
        EXPECT_EQ(c->GetComponent<Image>()->Sprite, "coin");
        EXPECT_EQ(c->GetTransform().LocalScale(), glm::vec3(0.0f));
    }
}

TEST_F(ScreensCoinShower, CoinsScatterThenReachTheCounterAndTheGrantIsBookedOnce) {
    SpawnNow();
    const std::size_t made = FlyingCoins().size();
    ASSERT_GE(made, 10u);

    // The frame before the pop ends: every coin out within the scatter, nearly full size.
    Frames(FramesFor(UICoinCollection::PopSeconds) - 1);
    EXPECT_TRUE(StaticCoin->ActiveSelf());
    for (GameObject* c : FlyingCoins()) {
        const glm::vec2 p = c->GetComponent<RectTransform>()->AnchoredPosition;
        // The scatter is bounded on each axis, which makes it a square around the spot: a coin in
        // the corner may be farther away than Scatter.
        EXPECT_LE(std::abs(p.x), UICoinCollection::Scatter);
        EXPECT_LE(std::abs(p.y), UICoinCollection::Scatter);
        EXPECT_GT(c->GetTransform().LocalScale().x, 0.9f);
    }
    Frames(2);
    EXPECT_FALSE(StaticCoin->ActiveSelf()) << "the static coin hides while the shower flies";

    // The last frame before the arrival: every coin sits (almost) on the counter, nearly shrunk away.
    while (Elapsed() + Frame < Arrival - 1e-4f) Frames(1);
    // The loop ends when one more frame would reach the arrival, and the 1e-4 keeps float rounding
    // from letting that frame through. The handler must therefore not have run yet.
    ASSERT_TRUE(Arrivals.empty());
    auto* target = Counter->GetComponent<RectTransform>();
    // Brings the transform in line with the rect before its world position is read; the coins
    // below need the same.
    target->SyncTransforms();
    const glm::vec3 goal = Counter->GetTransform().Position();
    // Coins and counter have different parents, so their anchored positions cannot be compared.
    // World positions can, and the tolerance of 5 canvas units is scaled to match.
    const float canvasScale = CanvasObject->GetComponent<Canvas>()->ScaleFactor();
    ASSERT_EQ(FlyingCoins().size(), made);
    for (GameObject* c : FlyingCoins()) {
        c->GetComponent<RectTransform>()->SyncTransforms();
        EXPECT_LT(glm::distance(c->GetTransform().Position(), goal), 5.0f * canvasScale);
        EXPECT_LT(c->GetTransform().LocalScale().x, 0.1f);
    }

    Frames(FramesFor(2.0f));
    ASSERT_EQ(Arrivals.size(), 1u) << "once per shower, not once per coin";
    EXPECT_NEAR(Arrivals[0], Arrival, Slack);
    ASSERT_EQ(Completions.size(), 1u);
    // The delay is measured from the arrival and not from Spawn, so a late arrival moves the
    // completion with it.
    EXPECT_NEAR(Completions[0] - Arrivals[0], UICoinCollection::FinishDelay, Slack);
    EXPECT_TRUE(FlyingCoins().empty());
    EXPECT_TRUE(StaticCoin->ActiveSelf());
    EXPECT_EQ(StaticCoin->GetTransform().LocalScale(), glm::vec3(1.0f));
}

TEST_F(ScreensCoinShower, TheCounterCountsUpToTheBookedBalance) {
    ASSERT_EQ(Counter->Shown(), 100);
    SpawnNow();
    while (Arrivals.empty() && Elapsed() < 2.0f) Frames(1);
    ASSERT_EQ(Arrivals.size(), 1u);
    EXPECT_TRUE(Counter->Busy()) << "the counter counts up instead of jumping";
    // The count-up takes CountUpSeconds, and the extra frame covers rounding at its end. The
    // result is 100 + 50 = 150.
    Frames(FramesFor(Coins::CountUpSeconds) + 1);
    EXPECT_EQ(Counter->Shown(), 150);
}

TEST_F(ScreensCoinShower, TwoShowersInARowEachRaiseTheirOwnEvents) {
    SpawnNow();
    // Spawned directly, but in the same frame as the first, so the mark set by SpawnNow holds for
    // both and the two arrivals must have exactly equal stamps.
    Shower->Spawn();
    Frames(FramesFor(2.0f));
    ASSERT_EQ(Arrivals.size(), 2u);
    EXPECT_EQ(Arrivals[0], Arrivals[1]);
    EXPECT_EQ(Completions.size(), 2u);
}

struct ClinkCase {
    const char* Name;
    bool Sound;
    bool HasSource;
    bool Clinks;
};

// The cases share one fixture and run in order. The one without a source must stay last, because
// it removes the SoundSource and nothing puts it back.
TEST_F(ScreensCoinShower, ClinksAtTheStartOfTheShrinkOnlyWithSoundOn) {
    const std::vector<ClinkCase> cases = {
        {"sound on", true, true, true},
        {"sound off", false, true, false},
        {"no sound source", true, false, false},
    };
    for (const ClinkCase& c : cases) {
        SCOPED_TRACE(c.Name);
        GameOptions::SetSound(c.Sound);
        if (!c.HasSource) {
            // The clink is looked up when the shower is created.
            Object::Destroy(Spot->GetComponent<SoundSource>());
            Object::Destroy(Shower);
            Frames(1);
            // The new component has no Coin, Target or Coins set and gets just the arrival
            // handler. The arrival must still be raised once and the coins cleared away.
            Shower = Spot->AddComponent<UICoinCollection>();
            Shower->OnCoinsTrack.Add([this] { Arrivals.push_back(Elapsed()); });
        }
        Arrivals.clear();
        const std::size_t before = Clinks();

        SpawnNow();
        // The coins shrink at the end of their flight, so the clink is due ShrinkSeconds before
        // the arrival.
        const float shrinkStart = Arrival - UICoinCollection::ShrinkSeconds;
        while (Elapsed() + Frame < shrinkStart - 1e-4f) Frames(1);
        EXPECT_EQ(Clinks(), before) << "no clink before the coins start to shrink";
        Frames(FramesFor(1.0f));
        EXPECT_EQ(Clinks() > before, c.Clinks);
        // The animation is the same either way.
        EXPECT_EQ(Arrivals.size(), 1u);
        EXPECT_TRUE(FlyingCoins().empty());
        Frames(FramesFor(1.0f));
    }
}

TEST_F(ScreensCoinShower, NoCountNoShower) {
    for (int count : {0, -5}) {
        Shower->Count = count;
        Shower->Spawn();
        EXPECT_TRUE(FlyingCoins().empty());
    }
    Frames(FramesFor(2.0f));
    // With a count of zero or less even the events stay away, unlike a shower whose coin template
    // cannot be loaded.
    EXPECT_TRUE(Arrivals.empty());
    EXPECT_TRUE(Completions.empty());
    EXPECT_TRUE(StaticCoin->ActiveSelf());
}

TEST_F(ScreensCoinShower, AMissingCoinTemplateStillBooksTheGrant) {
    Shower->CoinTemplate = "Prefab/UI/NoSuchCoin";
    SpawnNow();
    EXPECT_TRUE(FlyingCoins().empty());
    Frames(FramesFor(2.0f));
    ASSERT_EQ(Arrivals.size(), 1u);
    // The arrival keeps its usual moment although no coin is flying: the timing hangs on the
    // shower and not on its coins.
    EXPECT_NEAR(Arrivals[0], Arrival, Slack);
    EXPECT_EQ(Completions.size(), 1u);
}

TEST_F(ScreensCoinShower, ASpotRemovedMidFlightEndsQuietly) {
    SpawnNow();
    // Half a second falls before the arrival, so both events are still pending when the spot goes
    // and have to be dropped with it.
    Frames(FramesFor(0.5f));
    Object::Destroy(Spot);
    Frames(FramesFor(2.0f));
    EXPECT_TRUE(Arrivals.empty());
    EXPECT_TRUE(Completions.empty());
}

}  // namespace
