// The handles: every operation checks that its tween still lives, then asks the engine.
#include <algorithm>
#include <limits>

#include "engine/anim/tween_engine.h"

namespace engine {

namespace {
// Compared against the loop-inclusive length in ElapsedPercentage, where a tween without a finite
// end cannot be divided by its span.
constexpr double kInfinity = std::numeric_limits<double>::infinity();
}  // namespace

// Turns a handle into its node, or null when there is no engine, the handle is empty, the index
// lies beyond the pool, or the node has moved on to another generation. Generation 0 is refused
// explicitly because recycled nodes carry 0 as well and would otherwise match an empty handle. The
// bounds check must come before N, since a handle may have been made by an earlier, larger engine.
TweenEngine::Hot* TweenEngine::Resolve(const Tween& t) {
    TweenEngine* e = current_;
    if (!e || t.generation_ == 0 || t.index_ >= static_cast<std::uint32_t>(e->Capacity())) return nullptr;
    Hot& n = e->N(t.index_);
    return n.generation == t.generation_ ? &n : nullptr;
}

bool Tween::IsActive() const {
    return TweenEngine::Resolve(*this) != nullptr;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto* n = TweenEngine::Resolve(*this)) {
        // Cleared before SetEaseOf, which reads customCurve to decide whether the quadratic flag
        // may be set.
        n->customCurve = false;
        TweenEngine::SetEaseOf(*n, ease == Ease::Default ? kDefaultEase : ease);
        // ExtraOf takes a state block when the node has none, so the test keeps a plain ease
        // change from claiming one just to reset an empty curve.
        if (TweenEngine::current_->W(index_).extra != TweenEngine::kNone)
            TweenEngine::current_->ExtraOf(index_).curve.reset();
    }
    return *this;
}

Tween& Tween::SetEase(std::shared_ptr<const AnimationCurve> curve) {
    if (auto* n = TweenEngine::Resolve(*this)) {
        // A null curve falls back to the default ease through the other overload, which also drops
        // a curve set earlier.
        if (!curve) return SetEase(Ease::Default);
        // Set ahead of SetEaseOf so that quadratic comes out false and the node fails the fast key
        // built in TweenEngine::Keys.
        n->customCurve = true;
        TweenEngine::SetEaseOf(*n, Ease::Default);
        TweenEngine::current_->ExtraOf(index_).curve = std::move(curve);
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto* n = TweenEngine::Resolve(*this)) {
        TweenEngine::Warm& w = TweenEngine::current_->W(index_);
        // Negative counts all become -1, meaning endless, and 0 is raised to 1: -5 gives -1, 0
        // gives 1, 3 stays 3.
        w.loops = loops < 0 ? -1 : std::max(1, loops);
        // An endless child would leave its sequence without a finite length, so inside a sequence
        // -1 is cut to a single loop.
        if (n->inSequence && w.loops < 0) w.loops = 1;
        w.loopType = type;
        // Both update keys require singleStep, so a tween with more than one loop matches neither
        // of them.
        n->singleStep = w.loops == 1;
        TweenEngine::current_->RefreshDuration(index_);
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Append, Join and Insert add the delay to the child's start time at insertion. Changing it
    // afterwards would not move the child, so the call is ignored inside a sequence.
    if (auto* n = TweenEngine::Resolve(*this); n && !n->inSequence)
        TweenEngine::current_->W(index_).delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (auto* n = TweenEngine::Resolve(*this)) n->autoKill = autoKill;
    return *this;
}

void TweenEngine::SetCallbackOf(const Tween& t, Slot slot, TweenCallback callback) {
    if (Resolve(t)) current_->SetCallback(t.index_, slot, std::move(callback));
}

Tween& Tween::OnStart(TweenCallback callback) {
    TweenEngine::SetCallbackOf(*this, TweenEngine::kStart, std::move(callback));
    return *this;
}
Tween& Tween::OnUpdate(TweenCallback callback) {
    TweenEngine::SetCallbackOf(*this, TweenEngine::kUpdate, std::move(callback));
    return *this;
}
Tween& Tween::OnStepComplete(TweenCallback callback) {
    TweenEngine::SetCallbackOf(*this, TweenEngine::kStepComplete, std::move(callback));
    return *this;
}
Tween& Tween::OnComplete(TweenCallback callback) {
    TweenEngine::SetCallbackOf(*this, TweenEngine::kComplete, std::move(callback));
    return *this;
}
Tween& Tween::OnRewind(TweenCallback callback) {
    TweenEngine::SetCallbackOf(*this, TweenEngine::kRewind, std::move(callback));
    return *this;
}

// Gives an empty callback both for a dead tween and for one without an update callback, so the
// caller cannot tell these apart from the result.
TweenCallback Tween::UpdateCallback() const {
    if (!TweenEngine::Resolve(*this)) return {};
    const std::uint32_t block = TweenEngine::current_->W(index_).callbacks[TweenEngine::kUpdate];
    return block == TweenEngine::kNone ? TweenCallback{} : TweenEngine::current_->CallbackAt(block);
}

void Tween::Play() {
    // The playing flag of a sequence's child is left alone; Pause, PlayBackwards and PlayForward
    // keep the same rule.
    if (auto* n = TweenEngine::Resolve(*this); n && !n->inSequence) n->playing = true;
}
void Tween::Pause() {
    if (auto* n = TweenEngine::Resolve(*this); n && !n->inSequence) n->playing = false;
}
void Tween::PlayBackwards() {
    if (auto* n = TweenEngine::Resolve(*this); n && !n->inSequence) {
        n->playBackwards = true;
        n->playing = true;
    }
}
void Tween::PlayForward() {
    if (auto* n = TweenEngine::Resolve(*this); n && !n->inSequence) {
        n->playBackwards = false;
        n->playing = true;
    }
}

void Tween::Goto(float position, bool andPlay) {
    if (TweenEngine::Resolve(*this)) {
        TweenEngine::Scope scope(*TweenEngine::current_);
        TweenEngine::current_->Goto(index_, position, andPlay, true);
    }
}

// Takes the position as a double because float steps grow with time: near 100000 seconds
// neighbouring floats are about 0.008 seconds apart.
void Tween::GotoPrecise(double position, bool andPlay) {
    if (TweenEngine::Resolve(*this)) {
        TweenEngine::Scope scope(*TweenEngine::current_);
        TweenEngine::current_->Goto(index_, position, andPlay, true);
    }
}

void Tween::Rewind() {
    if (TweenEngine::Resolve(*this)) {
        TweenEngine::Scope scope(*TweenEngine::current_);
        TweenEngine::current_->Rewind(index_);
    }
}

// Each half resolves the handle anew, so if the tween dies during Rewind, PlayForward does
// nothing. For a sequence's child only the rewind is passed on.
void Tween::Restart() {
    Rewind();
    PlayForward();
}

void Tween::Complete() {
    if (TweenEngine::Resolve(*this)) {
        TweenEngine::Scope scope(*TweenEngine::current_);
        TweenEngine::current_->Complete(index_);
    }
}

void Tween::Kill(bool complete) {
    if (TweenEngine::Resolve(*this)) {
        TweenEngine::Scope scope(*TweenEngine::current_);
        TweenEngine::current_->Kill(index_, complete);
    }
}

float Tween::Duration(bool includeLoops) const {
    const auto* n = TweenEngine::Resolve(*this);
    if (!n) return 0;
    return includeLoops ? static_cast<float>(TweenEngine::current_->W(index_).full) : n->duration;
}

float Tween::Elapsed(bool includeLoops) const {
    if (!TweenEngine::Resolve(*this)) return 0;
    return static_cast<float>(TweenEngine::current_->ElapsedOf(index_, includeLoops));
}

double Tween::ElapsedPrecise() const {
    if (!TweenEngine::Resolve(*this)) return 0;
    return TweenEngine::current_->ElapsedOf(index_, true);
}

float Tween::ElapsedPercentage(bool includeLoops) const {
    const auto* n = TweenEngine::Resolve(*this);
    if (!n) return 0;
    TweenEngine& e = *TweenEngine::current_;
    const double span = includeLoops ? e.W(index_).full : n->duration;
    // An endless tween reports progress within the current loop: 0.5 seconds into a 2 second loop
    // gives 0.25.
    if (span == kInfinity) return static_cast<float>(e.ElapsedOf(index_, false) / n->duration);
    // Avoids dividing by zero; a tween of no length is either at 0 or, once Done, at 1.
    if (span <= 0) return n->phase == TweenEngine::Phase::Done ? 1.0f : 0.0f;
    return static_cast<float>(e.ElapsedOf(index_, includeLoops) / span);
}

int Tween::Loops() const {
    return TweenEngine::Resolve(*this) ? TweenEngine::current_->W(index_).loops : 0;
}
float Tween::Delay() const {
    return TweenEngine::Resolve(*this) ? TweenEngine::current_->W(index_).delay : 0;
}
bool Tween::IsPlaying() const {
    return TweenEngine::Resolve(*this) && TweenEngine::current_->IsPlaying(index_);
}
bool Tween::IsBackwards() const {
    return TweenEngine::Resolve(*this) && TweenEngine::current_->IsBackwards(index_);
}
bool Tween::IsComplete() const {
    const auto* n = TweenEngine::Resolve(*this);
    // A dead handle answers false, so a tween that finished and was then killed no longer reads as
    // complete.
    return n && n->phase == TweenEngine::Phase::Done;
}
bool Tween::IsInSequence() const {
    const auto* n = TweenEngine::Resolve(*this);
    return n && n->inSequence;
}

Tween& Tween::SetValueAccess(TweenReader reader, TweenWriter writer) {
    if (auto* n = TweenEngine::Resolve(*this)) {
        // Goes through SetWriterOf rather than assigning the writer, so that floatStore keeps
        // matching the writer's type.
        TweenEngine::SetWriterOf(*n, std::move(writer));
        TweenEngine::current_->W(index_).reader = std::move(reader);
    }
    return *this;
}

// Returns null for a dead tween, so callers must check before constructing anything in the memory.
void* Tween::AllocateState(std::size_t size, std::size_t align, void (*destroy)(void*)) {
    if (!TweenEngine::Resolve(*this)) return nullptr;
    return TweenEngine::current_->AllocateState(index_, size, align, destroy);
}

// Sequence handles

Sequence& Sequence::Append(Tween tween) {
    auto* s = TweenEngine::Resolve(*this);
    if (!s) return *this;
    TweenEngine& e = *TweenEngine::current_;
    if (e.CanInsert(index_, tween)) {
        // The child starts at the sequence's current end plus its own delay: a length of 2 and a
        // delay of 0.5 give 2.5. That time is kept as lastInsertTime for a following Join.
        const double time = s->duration + static_cast<double>(e.W(tween.Index()).delay);
        e.W(index_).lastInsertTime = time;
        e.AddChild(index_, tween.Index(), time);
    }
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (!TweenEngine::Resolve(*this)) return *this;
    TweenEngine& e = *TweenEngine::current_;
    if (e.CanInsert(index_, tween)) {
        // Starts from the last inserted tween's start, not the sequence's end. After an insert at
        // 2.5, joining with a delay of 0.25 gives 2.75, and the next Join counts from 2.75, so
        // delays add up along a chain.
        const double time = e.W(index_).lastInsertTime + static_cast<double>(e.W(tween.Index()).delay);
        e.W(index_).lastInsertTime = time;
        e.AddChild(index_, tween.Index(), time);
    }
    return *this;
}

Sequence& Sequence::Insert(float time, Tween tween) {
    if (!TweenEngine::Resolve(*this)) return *this;
    TweenEngine& e = *TweenEngine::current_;
    if (e.CanInsert(index_, tween)) {
        // Only the given time is clamped to 0; the delay is added afterwards, so -1 with a delay
        // of 0.5 starts at 0.5.
        const double at = std::max(0.0f, time) + static_cast<double>(e.W(tween.Index()).delay);
        e.W(index_).lastInsertTime = at;
        e.AddChild(index_, tween.Index(), at);
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* s = TweenEngine::Resolve(*this)) {
        // Lengthens the sequence without adding a child. lastInsertTime is not touched here, so a
        // Join after the interval still lines up with the last inserted tween, while an Append
        // starts after the gap.
        s->duration += std::max(0.0f, seconds);
        TweenEngine::current_->RefreshDuration(index_);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(TweenCallback callback) {
    const auto* s = TweenEngine::Resolve(*this);
    return s ? InsertCallback(s->duration, std::move(callback)) : *this;
}

Sequence& Sequence::InsertCallback(float time, TweenCallback callback) {
    if (!TweenEngine::Resolve(*this)) return *this;
    TweenEngine& e = *TweenEngine::current_;
    // The callback becomes a child node of its own, holding the function in its complete slot. It
    // is not added to the roots, so it is reached through the sequence's child list and dies with
    // it. lastInsertTime stays as it was.
    const std::uint32_t c = e.Allocate(TweenEngine::Kind::Callback);
    e.SetCallback(c, TweenEngine::kComplete, std::move(callback));
    e.AddChild(index_, c, std::max(0.0f, time));
    return *this;
}

}  // namespace engine
