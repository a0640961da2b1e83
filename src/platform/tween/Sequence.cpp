/*
 * Turns the building calls of a sequence handle into edits of its timeline. Each call looks the
 * sequence up again through OpenSequence, and on one that is gone or has started it changes
 * nothing and still returns the handle for chaining. Tweens and callbacks both go through Place,
 * which checks the tween, computes a start time from the sequence as it stands and passes both to
 * SequenceCore::Insert.
 */
#include "platform/tween/Sequence.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/tween/SequenceCore.h"
#include "platform/tween/TweenRegistry.h"
#include "platform/tween/TweenStore.h"

namespace shark {

namespace {
detail::SequenceCore* OpenSequence(TweenId id) {
    auto* t = detail::Find(id);
    if (!t || !t->IsSequence() || t->Started()) return nullptr;
    return static_cast<detail::SequenceCore*>(t);
}

// Places `tween` at the time `at` computes from the sequence, when it may be placed at all.
template <typename At>
void Place(TweenId sequence, Tween tween, At&& at, bool joinable = true) {
    detail::SequenceCore* s = OpenSequence(sequence);
    detail::TweenCore* t = detail::Find(tween.Id());
    if (!s || !t) return;
    // Either case would close a ring of parents, and walks down the children such as Contains
    // would never end.
    const bool loops = t == s || (t->IsSequence() && static_cast<detail::SequenceCore*>(t)->Contains(s));
    if (t->Started() || t->Parent || loops) {
        Log::Warning(
            "[tween] a tween that has started, is in a sequence already or holds the sequence cannot be "
            "placed in it");
        return;
    }
    s->Insert(at(*s), t, joinable);
    detail::Store().Garbage = true;  // drops the placed tween from the top-level list
}

// The callback rides on the OnComplete of an otherwise bare tween, registered first because Place
// finds tweens by id.
Tween CallbackTween(TweenFunction<void()> callback) {
    auto core = std::make_unique<detail::TweenCore>();
    core->OnComplete = std::move(callback);
    return Tween(detail::AddTween(std::move(core)));
}
}  // namespace

Sequence& Sequence::Append(Tween tween) {
    Place(_id, tween, [](const detail::SequenceCore& s) { return static_cast<double>(s.Duration); });
    return *this;
}

// The earlier tween's delay counts: appended at 2 with a delay of 0.5, it starts at 2.5, and so
// does the joined one.
Sequence& Sequence::Join(Tween tween) {
    Place(_id, tween, [](const detail::SequenceCore& s) { return s.LastInsert(); });
    return *this;
}

Sequence& Sequence::Insert(float seconds, Tween tween) {
    Place(_id, tween, [seconds](const detail::SequenceCore&) { return static_cast<double>(seconds); });
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* s = OpenSequence(_id)) s->Extend(std::max(0.0f, seconds));
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    if (auto* s = OpenSequence(_id)) s->ShiftAll(std::max(0.0f, seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(TweenFunction<void()> callback) {
    // A callback is nothing to join the next tween to.
    if (OpenSequence(_id)) {
        Place(
            _id, CallbackTween(std::move(callback)),
            [](const detail::SequenceCore& s) { return static_cast<double>(s.Duration); }, false);
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float seconds, TweenFunction<void()> callback) {
    // Checked before the callback tween is made, since Place would turn it down and leave it
    // registered outside the sequence.
    if (OpenSequence(_id)) {
        Place(
            _id, CallbackTween(std::move(callback)),
            [seconds](const detail::SequenceCore&) { return static_cast<double>(seconds); }, false);
    }
    return *this;
}

}  // namespace shark
