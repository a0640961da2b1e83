#include "sharks/AutopilotSenses.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "core/GameOptions.h"
#include "core/GlobeLink.h"
#include "missions/GameMissions.h"
#include "missions/UIMission.h"
#include "platform/Time.h"
#include "platform/ecs/LocalToWorld.h"
#include "platform/ecs/World.h"
#include "platform/input/GameInput.h"
#include "platform/scene/GameObject.h"
#include "schools/Boid.h"
#include "schools/BoidGroup.h"
#include "schools/ECSController.h"
#include "schools/ECSFlockSettings.h"
#include "schools/FishWorld.h"
#include "sharks/Boss.h"
#include "sharks/Creature.h"
#include "sharks/Hunter.h"
#include "sharks/PlayerTargetBehaviour.h"

namespace shark {

void AutopilotSenses::Install() {
    // One provider for the process; its cached query is rebuilt whenever the fish world is made anew.
    static AutopilotSenses instance;
    GameInput::UseAutopilot(&instance);
}

void AutopilotSenses::SampleFish(const glm::vec3& around, float reach) {
    _clusters.clear();
    _cells.clear();
    if (!FishWorld::Exists()) return;
    if (!_fish.Valid() || _epoch != FishWorld::Epoch()) {
        _fish = FishWorld::Get().Query().Read<LocalToWorld>().With<BoidGroup>().With<Boid>().Build();
        _epoch = FishWorld::Epoch();
    }
    const float rangeSq = FishRange * FishRange;
    _fish.ForEach<const LocalToWorld>([&](const LocalToWorld& t) {
        const glm::vec3 p = t.Position();
        const float dx = p.x - around.x, dz = p.z - around.z;
        if (dx * dx + dz * dz > rangeSq) return;
        if (std::abs(p.y - around.y) > reach) return;
        const auto cx = static_cast<std::int32_t>(std::floor(p.x / ClusterCell));
        const auto cz = static_cast<std::int32_t>(std::floor(p.z / ClusterCell));
        _cells.push_back({(static_cast<std::uint64_t>(static_cast<std::uint32_t>(cx)) << 32) |
                              static_cast<std::uint32_t>(cz),
                          p});
    });
    // By cell, then in fish order inside a cell: the sums come out the same whatever the world's layout.
    std::stable_sort(_cells.begin(), _cells.end(),
                     [](const Cell& a, const Cell& b) { return a.Key < b.Key; });
    for (std::size_t i = 0; i < _cells.size();) {
        glm::vec3 sum(0.0f);
        std::size_t j = i;
        for (; j < _cells.size() && _cells[j].Key == _cells[i].Key; ++j) sum += _cells[j].Position;
        const int count = static_cast<int>(j - i);
        _clusters.push_back({sum / static_cast<float>(count), count});
        i = j;
    }
}

Autopilot::MissionGoal AutopilotSenses::GoalOf(const std::string& word) {
    using Goal = Autopilot::MissionGoal;
    if (word == GameMissions::KeyCombo) return Goal::Combo;
    if (word == GameMissions::KeyDistance) return Goal::Travel;
    for (int t = static_cast<int>(CreatureType::Buterfly); t <= static_cast<int>(CreatureType::Jelly); ++t)
        if (word == CreatureCounterName(static_cast<CreatureType>(t))) return Goal::Seek;
    return Goal::Feed;
}

namespace {
// A creature met in an earlier level still reads its old count as a variable; the level's own
// counter is the one that says whether it was met this time.
bool Met(const std::string& word, int end) {
    const int value = AutopilotSenses::GoalOf(word) == Autopilot::MissionGoal::Seek
                          ? GameMissions::GetValue(word)
                          : GameMissions::GetParserValue(word);
    return value >= end;
}
}  // namespace

std::string AutopilotSenses::GoalWord() {
    // Adventure runs have no missions, and the boss fight has rules of its own.
    if (GameOptions::Adventure || GameOptions::LevelIsBoss()) return "";
    const MissionJson& mission = GameMissions::Mission();
    const bool particular = GoalOf(mission.ename) != Autopilot::MissionGoal::Feed;
    if (particular && !Met(mission.ename, mission.evalue)) return mission.ename;
    for (const UIMission* card : GameObject::FindObjectsOfType<UIMission>()) {
        if (card->IsMain() || !card->HasMission() || card->Done() || card->Hidden()) continue;
        if (GoalOf(card->MissionType()) != Autopilot::MissionGoal::Feed) return card->MissionType();
    }
    // A particular goal once met asks for nothing more (a travel day goes on until it is finished).
    return particular ? "" : mission.ename;
}

void AutopilotSenses::SampleGoal(const glm::vec3& around) {
    _targets.clear();
    const std::string word = GoalWord();
    _goal = GoalOf(word);
    if (_goal != Autopilot::MissionGoal::Seek) return;
    const float rangeSq = FishRange * FishRange;
    for (const Creature* c : GameObject::FindObjectsOfType<Creature>()) {
        if (word != CreatureCounterName(c->Type)) continue;
        const glm::vec3 p = c->GetTransform().Position();
        const float dx = p.x - around.x, dz = p.z - around.z;
        if (dx * dx + dz * dz <= rangeSq) _targets.push_back(p);
    }
}

bool AutopilotSenses::Sense(Autopilot::Senses& senses) {
    PlayerTargetBehaviour* player = PlayerTargetBehaviour::Instance();
    if (!player) return false;
    senses.SharkPosition = player->GetTransform().Position();
    // At rest the heading is zero; the target direction tells where it is about to go.
    senses.SharkHeading =
        glm::length(player->normalizeDirection) > 1e-4f ? player->normalizeDirection : player->newDirection;
    senses.SharkSize = player->Size;
    senses.FishEaten = player->FishEated;

    _sampleTimer -= Time::DeltaTime();
    if (_sampleTimer <= 0.0f) {
        _sampleTimer = FishSampleSeconds;
        float reach = std::numeric_limits<float>::infinity();
        if (GameOptions::LevelIsBoss())
            if (const ECSFlockSettings* flock = ECSController::FlockParams())
                reach = flock->obstacleKillRadius + ReachMargin;
        SampleFish(senses.SharkPosition, reach);
        SampleGoal(senses.SharkPosition);
    }
    senses.Fish.assign(_clusters.begin(), _clusters.end());
    senses.Goal = _goal;
    senses.Targets.assign(_targets.begin(), _targets.end());

    for (Hunter* h : Hunter::Enabled()) {
        if (!h || h->Eaten()) continue;
        // While the fat booster runs every hunter counts as smaller than the player: a meal, not a threat.
        senses.Hunters.push_back({h->GetTransform().Position(), Hunter::IgnorePlayerSize ? 0.0f : h->Size});
    }
    if (GameObject* bossObject = PlayerTargetBehaviour::BossObject()) {
        const Boss* boss = bossObject->GetComponent<Boss>();
        if (boss && !boss->Stopped() && bossObject->ActiveInHierarchy()) {
            // The boss crawls (a couple of units a second) and bites only at arm's length, so a wide
            // berth would only keep the shark from the fish around it.
            senses.Hunters.push_back({bossObject->GetTransform().Position(), boss->Size,
                                      BossReachFactor * boss->TargetDistance, true});
        }
    }
    // The senses are reused from frame to frame: the arena must be switched off again after a boss fight.
    senses.InArena = GameOptions::LevelIsBoss();
    senses.Bounds = {{player->posMin.x, player->posMin.z}, {player->posMax.x, player->posMax.z}};

    if (const IGlobe* globe = GlobeLink::Get()) {
        const float latitude = GameOptions::Latitude(), longitude = GameOptions::Longitude();
        senses.IsLand = [globe, latitude, longitude](glm::vec3 p) {
            return globe->InsideLand(p.z / 100.0f + latitude, p.x / 100.0f + longitude);
        };
    }
    return true;
}

}  // namespace shark
