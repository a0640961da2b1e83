#include "platform/scene/Routine.h"

#include <exception>

#include "platform/Log.h"
#include "platform/Statics.h"
#include "platform/Time.h"
#include "platform/scene/SceneRuntime.h"

namespace shark {

namespace {
Statics::Registrar reg("Routines", &Routines::Reset);
}  // namespace

void Routine::promise_type::unhandled_exception() noexcept {
    // Game code fails by guards; an exception escaping a routine is a programming error.
    Log::Error("[platform] routine: unhandled exception");
    std::terminate();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (_handle) _handle.destroy();
        _handle = std::exchange(other._handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (_handle) _handle.destroy();
}

void NextFrame::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.ResumeStep = SceneRuntime::Step() + 1;
    p.ResumeTime = 0.0;
    p.Condition = nullptr;
}

void WaitFrames::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.ResumeStep = SceneRuntime::Step() + (Frames < 1 ? 1 : Frames);
    p.ResumeTime = 0.0;
    p.Condition = nullptr;
}

void WaitSeconds::await_suspend(Routine::Handle h) const noexcept {
    auto& p = h.promise();
    p.ResumeStep = SceneRuntime::Step() + 1;
    // A hair of slack so that 60 steps of 1/60 s make one second despite rounding.
    p.ResumeTime = Time::GameTime() + static_cast<double>(Seconds) - 1e-6;
    p.Condition = nullptr;
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    auto& p = h.promise();
    p.ResumeStep = SceneRuntime::Step() + 1;
    p.ResumeTime = 0.0;
    p.Condition = Condition;
}

RoutineId Routines::Start(const Object& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    const RoutineId id = ++_nextId;
    _entries.push_back({id, h, &owner, owner.Life(), false});
    Resume(_entries.back());
    // The vector may have grown while the routine ran; find the entry again.
    for (Entry& e : _entries)
        if (e.Id == id) return (e.Stopped || e.Handle.done()) ? 0 : id;
    return 0;
}

void Routines::Resume(Entry& e) {
    const RoutineId id = e.Id;
    Routine::Handle h = e.Handle;
    ++_running;
    h.resume();
    --_running;
    // Look the entry up by id: routines started inside may have moved it.
    for (Entry& x : _entries) {
        if (x.Id != id) continue;
        if (h.done()) x.Stopped = true;
        break;
    }
    Cleanup();
}

void Routines::Stop(RoutineId id) {
    for (Entry& e : _entries)
        if (e.Id == id) e.Stopped = true;
    Cleanup();
}

void Routines::StopOwnedBy(const Object& owner) {
    for (Entry& e : _entries)
        if (e.Owner == &owner) e.Stopped = true;
    Cleanup();
}

void Routines::RunStep() {
    const std::int64_t step = SceneRuntime::Step();
    const double now = Time::GameTime();
    // Only the routines present when the step began.
    std::vector<RoutineId> ids;
    ids.reserve(_entries.size());
    for (const Entry& e : _entries) ids.push_back(e.Id);
    for (RoutineId id : ids) {
        Entry* e = nullptr;
        for (Entry& x : _entries)
            if (x.Id == id) e = &x;
        if (!e || e->Stopped) continue;
        if (!e->OwnerLife->Alive) {
            e->Stopped = true;
            continue;
        }
        auto& p = e->Handle.promise();
        if (step < p.ResumeStep || now < p.ResumeTime) continue;
        if (p.Condition && !p.Condition()) continue;
        // The condition may have stopped this routine or started others.
        e = nullptr;
        for (Entry& x : _entries)
            if (x.Id == id) e = &x;
        if (!e || e->Stopped) continue;
        Resume(*e);
    }
    Cleanup();
}

void Routines::Cleanup() {
    // A running routine's frame must not be freed under it; the outermost resume cleans up.
    if (_running > 0) return;
    std::vector<Routine::Handle> dead;
    std::erase_if(_entries, [&](Entry& e) {
        if (!e.Stopped) return false;
        dead.push_back(e.Handle);
        return true;
    });
    // Destroying a frame runs its locals' destructors, which may touch the list again.
    for (Routine::Handle h : dead) h.destroy();
}

std::size_t Routines::Count() {
    std::size_t n = 0;
    for (const Entry& e : _entries)
        if (!e.Stopped) ++n;
    return n;
}

void Routines::Reset() {
    auto entries = std::move(_entries);
    _entries.clear();
    for (Entry& e : entries) e.Handle.destroy();
    _nextId = 0;
    _running = 0;
}

}  // namespace shark
