#include "platform/trigger/TriggerSystem.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

#include "platform/App.h"
#include "platform/Statics.h"
#include "platform/scene/GameObject.h"
#include "platform/trigger/SphereTrigger.h"
#include "platform/trigger/TriggerComponents.h"

namespace shark {

namespace {

enum class Kind { Exit, Enter, Stay };

// A current pair and which of its two objects heard its Enter (bit 1: A's, bit 2: B's). Only those are
// owed an Exit, and Stay follows only them, so nobody hears of a pair that ended before its Enter
// reached them.
struct ToldPair {
    TriggerPair Pair;
    std::uint8_t Sides = 0;
};
constexpr std::uint8_t SideA = 1;
constexpr std::uint8_t SideB = 2;

struct State {
    TriggerWorld World;
    std::vector<SphereTrigger*> BySlot;
    HandlerId Hook = 0;
    bool Installed = false;
    bool Running = false;
    std::vector<ToldPair> Told;    // sorted by pair
    std::vector<ToldPair> Merged;  // scratch for updating Told
};

// Never freed: trigger components may be released by other static state at process exit, after an
// ordinary static here would already be gone.
State& S() {
    static State* state = new State;
    return *state;
}

Statics::Registrar reg("TriggerSystem", &TriggerSystem::Reset);

bool ByPair(const ToldPair& t, const TriggerPair& p) {
    return t.Pair < p;
}

ToldPair* FindTold(const TriggerPair& pair) {
    std::vector<ToldPair>& told = S().Told;
    auto it = std::lower_bound(told.begin(), told.end(), pair, ByPair);
    return it != told.end() && it->Pair == pair ? &*it : nullptr;
}

std::uint8_t SidesTold(const TriggerPair& pair) {
    const ToldPair* t = FindTold(pair);
    return t ? t->Sides : 0;
}

void ForgetTold(const TriggerPair& pair) {
    std::vector<ToldPair>& told = S().Told;
    auto it = std::lower_bound(told.begin(), told.end(), pair, ByPair);
    if (it != told.end() && it->Pair == pair) told.erase(it);
}

SphereTrigger* Lookup(TriggerId id) {
    State& s = S();
    if (!s.World.IsAlive(id) || id.Index >= s.BySlot.size()) return nullptr;
    return s.BySlot[id.Index];
}

// Checked before every single call, since any callback may end the pair.
bool StillHolds(Kind kind, const TriggerPair& pair, const SphereTrigger& a, const SphereTrigger& b) {
    if (kind == Kind::Exit) return true;
    return a.IsActiveAndEnabled() && b.IsActiveAndEnabled() && S().World.IsTouching(pair.A, pair.B);
}

void Tell(GameObject& object, SphereTrigger& other, Kind kind, const TriggerPair& pair, std::uint8_t side,
          const SphereTrigger& a, const SphereTrigger& b) {
    bool marked = kind != Kind::Enter;
    // Components added by a callback hear from the next step on.
    const std::size_t count = object.ComponentCount();
    for (std::size_t i = 0; i < count && i < object.ComponentCount(); ++i) {
        if (!object.ActiveInHierarchy() || !StillHolds(kind, pair, a, b)) return;
        Component* c = object.GetComponentAt(i);
        if (c == nullptr || !c->IsAlive()) continue;
        if (!marked) {
            // Before the call: the callback itself may end the pair, and then this side is owed the Exit.
            if (ToldPair* t = FindTold(pair)) t->Sides |= side;
            marked = true;
        }
        switch (kind) {
            case Kind::Exit:
                c->OnTriggerExit(other);
                break;
            case Kind::Enter:
                c->OnTriggerEnter(other);
                break;
            case Kind::Stay:
                c->OnTriggerStay(other);
                break;
        }
    }
}

void Send(Kind kind, const TriggerPair& pair, SphereTrigger& a, SphereTrigger& b, std::uint8_t sides) {
    if (sides & SideA) Tell(a.GetGameObject(), b, kind, pair, SideA, a, b);
    if (sides & SideB) Tell(b.GetGameObject(), a, kind, pair, SideB, a, b);
}

// Sends the Exit of every pair the world ended since the last look.
void SendEnded() {
    std::vector<TriggerPair> ended;
    S().World.TakeEnded(ended);
    for (const TriggerPair& pair : ended) {
        const std::uint8_t sides = SidesTold(pair);
        ForgetTold(pair);
        if (sides == 0) continue;
        // The ids are the ones the pair had; a trigger gone meanwhile has no slot entry any more.
        SphereTrigger* a = pair.A.Index < S().BySlot.size() ? S().BySlot[pair.A.Index] : nullptr;
        SphereTrigger* b = pair.B.Index < S().BySlot.size() ? S().BySlot[pair.B.Index] : nullptr;
        if (a == nullptr || b == nullptr || a->Id() != pair.A || b->Id() != pair.B) continue;
        Send(Kind::Exit, pair, *a, *b, sides);
    }
}

void MoveToObject(TriggerWorld& world, const SphereTrigger& t) {
    world.SetCenter(t.Id(), t.WorldCenter());
    world.SetRadius(t.Id(), t.WorldRadius());
}

// Takes the step's ended pairs out of Told, all at once (both lists are sorted).
void ForgetAll(const std::vector<TriggerPair>& exit) {
    State& s = S();
    if (exit.empty()) return;
    s.Merged.clear();
    auto e = exit.begin();
    for (const ToldPair& t : s.Told) {
        while (e != exit.end() && *e < t.Pair) ++e;
        if (e == exit.end() || !(*e == t.Pair)) s.Merged.push_back(t);
    }
    s.Told.swap(s.Merged);
}

// Enters the step's new pairs in Told, nobody told yet.
void AddAll(const std::vector<TriggerPair>& enter) {
    State& s = S();
    if (enter.empty()) return;
    s.Merged.clear();
    auto t = s.Told.begin();
    for (const TriggerPair& p : enter) {
        while (t != s.Told.end() && t->Pair < p) s.Merged.push_back(*t++);
        s.Merged.push_back({p, 0});
    }
    s.Merged.insert(s.Merged.end(), t, s.Told.end());
    s.Told.swap(s.Merged);
}

void SendList(Kind kind, const std::vector<TriggerPair>& list) {
    for (const TriggerPair& pair : list) {
        SphereTrigger* a = Lookup(pair.A);
        SphereTrigger* b = Lookup(pair.B);
        if (a == nullptr || b == nullptr) continue;
        switch (kind) {
            case Kind::Exit:
            case Kind::Stay:
                if (const std::uint8_t sides = SidesTold(pair)) Send(kind, pair, *a, *b, sides);
                break;
            case Kind::Enter:
                Send(kind, pair, *a, *b, SideA | SideB);
                // Ended before either side heard of it: it is not owed anything.
                if (SidesTold(pair) == 0) ForgetTold(pair);
                break;
        }
    }
}

}  // namespace

void TriggerSystem::Install() {
    State& s = S();
    if (s.Installed) return;
    // Templates loaded after this may carry trigger spheres.
    RegisterTriggerComponents();
    s.Hook = App::Phase(FramePhase::Triggers).Add([] { Run(); });
    s.Installed = true;
}

bool TriggerSystem::Installed() {
    return S().Installed;
}

const TriggerWorld& TriggerSystem::World() {
    return S().World;
}

std::size_t TriggerSystem::ActiveCount() {
    std::size_t n = 0;
    for (const SphereTrigger* t : S().BySlot) {
        if (t != nullptr && S().World.Enabled(t->Id())) ++n;
    }
    return n;
}

void TriggerSystem::Run() {
    State& s = S();
    if (s.Running) return;
    s.Running = true;

    // Catch up with triggers that went away without their OnDisable yet (destroyed earlier this frame:
    // OnDisable only comes at the end of it). Callbacks may add triggers, so the size is read each time.
    for (std::size_t i = 0; i < s.BySlot.size(); ++i) {
        SphereTrigger* t = s.BySlot[i];
        if (t == nullptr || !s.World.Enabled(t->Id())) continue;
        if (t->IsActiveAndEnabled()) {
            MoveToObject(s.World, *t);
        } else {
            Deactivate(*t);
        }
    }

    const TriggerEvents& events = s.World.Step();
    SendList(Kind::Exit, events.Exit);
    ForgetAll(events.Exit);
    AddAll(events.Enter);
    SendList(Kind::Enter, events.Enter);
    SendList(Kind::Stay, events.Stay);
    s.Running = false;
}

void TriggerSystem::Activate(SphereTrigger& trigger) {
    State& s = S();
    Install();
    if (!s.World.IsAlive(trigger._id)) {
        TriggerDef def;
        def.Owner = reinterpret_cast<std::uintptr_t>(&trigger.GetGameObject());
        trigger._id = s.World.Create(def);
        if (s.BySlot.size() <= trigger._id.Index) s.BySlot.resize(trigger._id.Index + 1, nullptr);
        s.BySlot[trigger._id.Index] = &trigger;
    }
    MoveToObject(s.World, trigger);
    s.World.SetEnabled(trigger._id, true);
}

void TriggerSystem::Deactivate(SphereTrigger& trigger) {
    State& s = S();
    if (!s.World.Enabled(trigger._id)) return;
    s.World.SetEnabled(trigger._id, false);
    SendEnded();
}

void TriggerSystem::Forget(SphereTrigger& trigger) {
    State& s = S();
    if (!s.World.IsAlive(trigger._id)) return;
    // Only reached without OnDisable when objects are released wholesale (reset, shutdown); nobody is
    // told then.
    s.World.Destroy(trigger._id);
    std::vector<TriggerPair> dropped;
    s.World.TakeEnded(dropped);
    for (const TriggerPair& pair : dropped) ForgetTold(pair);
    if (trigger._id.Index < s.BySlot.size() && s.BySlot[trigger._id.Index] == &trigger) {
        s.BySlot[trigger._id.Index] = nullptr;
    }
    trigger._id = {};
}

void TriggerSystem::Reset() {
    State& s = S();
    if (s.Installed) App::Phase(FramePhase::Triggers).Remove(s.Hook);
    s.Installed = false;
    s.Hook = 0;
    s.World.Clear();
    s.BySlot.clear();
    s.Told.clear();
    s.Running = false;
}

}  // namespace shark
