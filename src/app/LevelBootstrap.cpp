#include "app/LevelBootstrap.h"

#include <cstdint>

#include "core/ChunkStreamerLink.h"
#include "core/GameBase.h"
#include "core/GameOptions.h"
#include "core/GlobeLink.h"
#include "core/ScreenFlowLink.h"
#include "missions/GameMissions.h"
#include "platform/App.h"
#include "platform/Log.h"
#include "platform/Statics.h"
#include "platform/Time.h"
#include "schools/GameFishes.h"
#include "sharks/PlayerTargetBehaviour.h"

namespace shark {

namespace {

struct State {
    Ref<PlayerTargetBehaviour> Shark;
    bool StartPending = false;
    float LastSize = 0.0f;
    std::int64_t EndedFrame = -1;
    int Started = 0;
    int Ended = 0;
};

State& S() {
    static State s;
    return s;
}

const Statics::Registrar reg("LevelBootstrap", &LevelBootstrap::Reset);

void StartLevel(PlayerTargetBehaviour& shark) {
    // The sea is built anew around the saved position, where the last level ended.
    GameFishes::RemoveAll();
    if (IChunkStreamer* map = ChunkStreamerLink::Get()) map->Rebuild();
    if (GameObject* model = shark.Model.Get()) model->SetActive(true);
    shark.Reset();
    shark.SetReviveSafeTime(GameOptions::LevelIsBoss() ? LevelBootstrap::BossStartProtection
                                                       : LevelBootstrap::StartProtection);
    GameOptions::Adventure = false;
    GameBase::DoStartGame();
    S().LastSize = shark.Size;
    ++S().Started;
    Log::Info(Str("[main] level ", GameOptions::Mission() + 1, " start",
                  GameOptions::LevelIsBoss() ? " (boss)" : ""));
}

void EndLevel() {
    PlayerTargetBehaviour* shark = S().Shark.Get();
    // The shark raises the callback every frame until the game pauses; only the first one counts.
    if (!shark || GameBase::Pause || ScreenFlowLink::Get()) return;
    GameBase::DoEndGame();
    // The next level goes on from here.
    if (IGlobe* globe = GlobeLink::Get()) globe->SavePosition();
    const bool boss = GameOptions::LevelIsBoss();
    const bool won = boss ? GameOptions::LevelBossEaten : GameMissions::Check();
    Log::Info(Str("[main] level ", GameOptions::Mission() + 1, " end: fish ", shark->FishEated, " size ",
                  shark->Size, won ? " won" : " lost"));
    if (won) {
        if (boss) GameOptions::SetBoss(GameOptions::Boss() + 1);
        GameOptions::SetMission(GameOptions::Mission() + 1);
    }
    GameOptions::SetLevelRetry(!won && boss);
    ++S().Ended;
    S().EndedFrame = Time::FrameCount();
    GameBase::DoBackToMenu();
    S().StartPending = true;
}

void Step() {
    if (ScreenFlowLink::Get()) return;
    PlayerTargetBehaviour* shark = PlayerTargetBehaviour::Instance();
    if (!shark) {
        S().Shark.Reset();
        return;
    }
    if (S().Shark.Get() != shark) {
        // A fresh game scene: what the screen flow does when it starts.
        S().Shark = Ref<PlayerTargetBehaviour>(shark);
        shark->OnEndGame = [] { EndLevel(); };
        shark->UpdateFishSkin();
        GameBase::DoShowMenu();
        S().StartPending = true;
    }
    // The frame that ended a level stays paused to its end, as it would under the end screen.
    if (S().StartPending && Time::FrameCount() > S().EndedFrame) {
        S().StartPending = false;
        StartLevel(*shark);
        return;
    }
    if (shark->Size > S().LastSize) {
        S().LastSize = shark->Size;
        Log::Info(Str("[main] grow: size ", shark->Size, " fish ", shark->FishEated));
    }
}

}  // namespace

void LevelBootstrap::Install() {
    App::Phase(FramePhase::LateUpdate).Add(&Step);
}

int LevelBootstrap::LevelsStarted() {
    return S().Started;
}

int LevelBootstrap::LevelsEnded() {
    return S().Ended;
}

void LevelBootstrap::Reset() {
    S() = State{};
}

}  // namespace shark
