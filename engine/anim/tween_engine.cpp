/*
 * Moves tweens along their time lines and fires their callbacks. Update walks the root nodes,
 * Advance turns a time step into a target, MoveRoot marks the move, and MoveTo takes a node
 * through the phases Before, Running and Done, passing down to children in a sequence. Nodes live
 * in pooled chunks and are named by index and generation. Callbacks may kill or seek their own
 * tween, so code that has run one checks for that before going on. Killed nodes wait in a
 * graveyard while work is under way. The handles resolve to a node first.
 */
#include "engine/anim/tween_engine.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"

namespace engine {

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Zero-length endless loops count as 0 long, so that they can finish; other endless loops are
// infinite, which later code tests for by comparing with kInfinity.
double FullDuration(float duration, int loops) {
    if (loops < 0) return duration > 0 ? kInfinity : 0;
    return static_cast<double>(duration) * loops;
}

// Uniform in [-1, 1] from a seed and a turning point's number.
double Hash11(std::uint32_t seed, std::uint32_t n) {
    // The result depends on the seed and n alone, so a shake can recompute its path at any
    // position without storing it.
    std::uint32_t x = seed ^ (n * 0x9E3779B9u);
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    // Dividing by the largest 32-bit value maps 0 to -1 and that largest value to exactly 1.
    return static_cast<double>(x) / 4294967295.0 * 2.0 - 1.0;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Pool

TweenEngine::TweenEngine() {
    if (current_) Log::Warning("A second tween engine replaces the first.");
    current_ = this;
    pending_.reserve(16);
    SetCapacity(kDefaultTweens, kDefaultSequences);
}

TweenEngine::~TweenEngine() {
    // The nodes are killed while current_ still points here, so handles used by captures being
    // destroyed still resolve against this engine.
    KillAll();
    // A second engine may have taken over by now; its pointer must stay.
    if (current_ == this) current_ = nullptr;
}

// Creating the subsystem is enough to register it, since the constructor sets current_. Without a
// running Engine the result is nullptr.
TweenEngine* TweenEngine::Require() {
    if (current_) return current_;
    if (Engine* engine = Engine::Current()) return engine->AddSubsystem(std::make_unique<TweenEngine>());
    return nullptr;
}

// Tweens and sequences draw on one pool, so the two numbers are simply added. The pool only grows;
// a smaller request changes nothing.
void TweenEngine::SetCapacity(int tweens, int sequences) {
    const int wanted = std::max(0, tweens) + std::max(0, sequences);
    if (wanted > Capacity()) Grow(wanted - Capacity());
}

void TweenEngine::Grow(int nodes) {
    // Rounded up to whole chunks, so one missing node still adds a full chunk.
    const int chunks = (nodes + kChunkSize - 1) / kChunkSize;
    for (int c = 0; c < chunks; ++c) {
        const auto base = static_cast<std::uint32_t>(chunks_.size() * kChunkSize);
        chunks_.push_back(std::make_unique<Chunk>());
        for (int k = kChunkSize - 1; k >= 0; --k) free_.push_back(base + static_cast<std::uint32_t>(k));
    }
    const auto capacity = static_cast<std::size_t>(Capacity());
    // A node is in the free list or the graveyard at most once, so with this room neither list
    // reallocates when tweens are killed and recycled.
    free_.reserve(capacity);
    graveyard_.reserve(capacity);
    roots_.reserve(capacity);
    // Lowest indices first, so that a fresh engine hands out nodes in memory order.
    std::sort(free_.begin(), free_.end(), std::greater<>());
}

std::uint32_t TweenEngine::Allocate(Kind kind) {
    if (free_.empty()) {
        if (!warnedGrowth_) {
            // Logged once per engine, although the pool may grow again later.
            Log::Warning("Tween capacity of " + std::to_string(Capacity()) + " exceeded; growing.");
            warnedGrowth_ = true;
        }
        Grow(kChunkSize);
    }
    const std::uint32_t i = free_.back();
    free_.pop_back();
    Node& n = N(i);
    // Wipes whatever the last user of the node left. The cold record was already cleared by
    // Recycle.
    n = Node{};
    n.ease = kDefaultEase;
    // Generation 0 marks an empty handle or a free node, so the counter skips it when it wraps
    // around.
    if (++nextGeneration_ == 0) ++nextGeneration_;
    n.generation = nextGeneration_;
    n.kind = kind;
    peak_ = std::max(peak_, ++alive_);
    return i;
}

void TweenEngine::AddRoot(std::uint32_t i) {
    // Compacting would shift the entries that Update is walking; it grows the list instead.
    if (roots_.size() == roots_.capacity() && !walkingRoots_) CompactRoots();
    roots_.push_back({i, N(i).generation});
}

// Drops entries of dead nodes and of nodes that have moved into a sequence, which is what drives
// those from then on.
void TweenEngine::CompactRoots() {
    std::erase_if(roots_, [this](const RootEntry& e) {
        const Node& n = N(e.index);
        return n.generation != e.generation || n.inSequence;
    });
}

// Makes the node unreachable at once but leaves its captures and state records alone, since one of
// its callbacks may be on the stack. Recycle destroys them later.
void TweenEngine::KillNode(std::uint32_t i) {
    Node& n = N(i);
    if (n.generation == 0) return;
    for (std::uint32_t c = n.firstChild; c != kNone;) {
        // Read before the child is killed: outside a scope the child is recycled at once, and its
        // slot may be handed out again.
        const std::uint32_t next = N(c).next;
        KillNode(c);
        c = next;
    }
    // A stale generation makes every handle and root entry read as gone at once.
    if (++nextGeneration_ == 0) ++nextGeneration_;
    n.generation = nextGeneration_;
    n.playing = false;
    n.callbackMask = 0;
    n.firstChild = n.lastChild = kNone;
    graveyard_.push_back(i);
    --alive_;
    // With no scope open nothing of this tween can be running, so the slot is cleared straight
    // away.
    if (depth_ == 0) Recycle();
}

void TweenEngine::Recycle() {
    // Callbacks may create and kill tweens while their captures are destroyed here.
    ++depth_;
    while (!graveyard_.empty()) {
        const std::uint32_t i = graveyard_.back();
        graveyard_.pop_back();
        Cold& c = C(i);
        c.reader.Reset();
        for (auto& cb : c.callbacks) cb.Reset();
        c.curve.reset();
        // State records are destroyed in the reverse order of their creation, so a later one may
        // refer to an earlier one.
        for (int s = c.stateCount - 1; s >= 0; --s) {
            auto& slot = c.states[s];
            slot.destroy(slot.object);
            if (slot.heap) ::operator delete(slot.object);
            slot = {};
        }
        c.stateCount = 0;
        c.stateUsed = 0;
        // TakePending matches by index and slot without the generation, so a leftover entry would
        // end up on the next tween in this slot.
        std::erase_if(pending_, [i](const PendingCallback& p) { return p.index == i; });
        Node& n = N(i);
        n.writer.Reset();
        // The slot becomes free last, after its captures are gone; a tween created by one of their
        // destructors therefore cannot land in it halfway through.
        n.generation = 0;
        free_.push_back(i);
    }
    --depth_;
}

void TweenEngine::KillAll() {
    // Keeps captures alive during the loop, so no destructor can add to roots_ while it is being
    // iterated.
    Scope scope(*this);
    for (const RootEntry& e : roots_)
        if (N(e.index).generation == e.generation && !N(e.index).inSequence) KillNode(e.index);
    // When called from inside Update the entries stay in place; their generations no longer match,
    // so the walk skips them.
    if (!walkingRoots_) roots_.clear();
}

// ---------------------------------------------------------------------------------------------
// Creation

Tween TweenEngine::CreateValue(TweenValueKind kind, TweenReader reader, TweenWriter writer,
                               const TweenValue& end, float duration) {
    // Builds the node without touching the target: the reader is stored and runs when MoveTo first
    // enters the span, so the start value is the one found then.
    const std::uint32_t i = Allocate(Kind::Tweener);
    Node& n = N(i);
    n.value = kind;
    // Negative durations become 0; such a tween starts and completes in a single move.
    n.duration = std::max(0.0f, duration);
    n.full = n.duration;
    n.end = end;
    n.writer = std::move(writer);
    n.playing = true;  // starts by itself at the next update unless paused or put into a sequence
    C(i).reader = std::move(reader);
    AddRoot(i);
    return Tween(i, n.generation);
}

Tween TweenEngine::CreateShake(TweenReader reader, TweenWriter writer, float duration,
                               const ShakeSettings& settings) {
    TweenValue strength;
    strength.f[0] = settings.strength.x;
    strength.f[1] = settings.strength.y;
    strength.f[2] = settings.strength.z;
    Tween t = CreateValue(TweenValueKind::Shake, std::move(reader), std::move(writer), strength, duration);
    // WriteValue passes the plain fraction to ShakeOffset, so the easing has no effect on a shake.
    N(t.index_).ease = Ease::Linear;
    C(t.index_).shake = settings;
    // Drawn once per tween, so replaying or seeking the same shake follows the same path.
    C(t.index_).shakeSeed = Random::Next();
    return t;
}

// Starts out empty and playing; the duration grows as children are added, through RefreshDuration.
Sequence TweenEngine::CreateSequence() {
    const std::uint32_t i = Allocate(Kind::Sequence);
    Node& n = N(i);
    n.ease = Ease::Linear;
    n.playing = true;
    AddRoot(i);
    return Sequence(i, n.generation);
}

void* TweenEngine::AllocateState(std::uint32_t i, std::size_t size, std::size_t align,
                                 void (*destroy)(void*)) {
    Cold& c = C(i);
    // The caller gets nullptr, and EmplaceState then builds nothing.
    if (c.stateCount >= kStateSlots) {
        Log::Error("Too many state records on one tween.");
        return nullptr;
    }
    // Rounds up to the next multiple of the alignment: with 10 bytes used and an alignment of 8
    // the record starts at 16.
    const std::size_t offset = (c.stateUsed + align - 1) / align * align;
    auto& slot = c.states[c.stateCount++];
    slot.destroy = destroy;
    // Small records are packed into the node's own buffer; larger ones go to the heap and are
    // flagged so that Recycle frees them.
    if (offset + size <= kStateBytes && align <= alignof(std::max_align_t)) {
        slot.object = c.stateBytes + offset;
        c.stateUsed = static_cast<std::uint16_t>(offset + size);
    } else {
        slot.object = ::operator new(size);
        slot.heap = true;
    }
    return slot.object;
}

// ---------------------------------------------------------------------------------------------
// Callbacks

void TweenEngine::SetCallback(std::uint32_t i, Slot slot, TweenCallback callback) {
    Node& n = N(i);
    const auto bit = static_cast<std::uint8_t>(1u << slot);
    if (n.runningMask & bit) {
        // The running callback cannot be destroyed under itself: the new one waits for it.
        for (PendingCallback& p : pending_)
            if (p.index == i && p.slot == slot) {
                p.callback = std::move(callback);
                return;
            }
        pending_.push_back({i, n.generation, slot, std::move(callback)});
        return;
    }
    if (callback)
        n.callbackMask |= bit;
    else
        n.callbackMask &= static_cast<std::uint8_t>(~bit);
    // The mask bit set above must match this slot, because Fire calls the stored function after
    // testing only the bit.
    C(i).callbacks[slot] = std::move(callback);
}

// Installs the replacement that waited for a running callback. Fire clears the running bit first;
// otherwise SetCallback would queue the entry again.
void TweenEngine::TakePending(std::uint32_t i, Slot slot) {
    for (std::size_t k = 0; k < pending_.size(); ++k) {
        if (pending_[k].index != i || pending_[k].slot != slot) continue;
        TweenCallback callback = std::move(pending_[k].callback);
        // The entry is taken out before SetCallback runs, since destroying the old callback there
        // may run code that touches pending_.
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(k));
        SetCallback(i, slot, std::move(callback));
        return;
    }
}

// Runs the callback in `slot`, if there is one. A false result tells the caller to stop at once:
// the tween was killed, or a newer move has replaced the one in progress.
bool TweenEngine::Fire(std::uint32_t i, Slot slot) {
    Node& n = N(i);
    const auto bit = static_cast<std::uint8_t>(1u << slot);
    if (!(n.callbackMask & bit)) return true;
    const std::uint32_t generation = n.generation;
    // The callback runs where it lives (chunks never move), so that it may seek its own tween and
    // fire again inside; captures of a killed tween live until the outermost scope ends.
    const bool nested = n.runningMask & bit;
    n.runningMask |= bit;
    C(i).callbacks[slot]();
    // Checked before the node is touched again; a killed node has a new generation.
    if (!Alive(i, generation)) return false;
    if (!nested) {
        N(i).runningMask &= static_cast<std::uint8_t>(~bit);
        if (!pending_.empty()) TakePending(i, slot);
    }
    return !Superseded();
}

// ---------------------------------------------------------------------------------------------
// Moving along the time line

double TweenEngine::EasedFractionSlow(std::uint32_t i, double fraction) {
    const Node& n = N(i);
    // customCurve is set only together with a non-null curve, so the pointer needs no check here.
    // Authored curves work in float.
    if (n.customCurve) return C(i).curve->Evaluate(static_cast<float>(fraction));
    return EvaluateEase(n.ease, fraction);
}

// Offset from the start value at `fraction`. The path is rebuilt from its first turning point on
// each call, so it needs no stored state and gives the same result in either direction of play.
Vector3 TweenEngine::ShakeOffset(std::uint32_t i, double fraction) {
    const Node& n = N(i);
    const Cold& c = C(i);
    // Vibrato 10 over 0.5 s gives 5 segments. At least 2 are needed to have one turning point
    // between the two resting ends.
    const int segments = std::max(2, static_cast<int>(std::lround(c.shake.vibrato * n.duration)));
    const double s = fraction * segments;
    int seg = static_cast<int>(std::floor(s));
    // At fraction 1 the offset is exactly zero, so the shake ends on the start value.
    if (seg >= segments) return {};
    if (seg < 0) seg = 0;
    // Turning points 1..segments-1 lie on a path whose direction reverses and then turns at random.
    double angle = (Hash11(c.shakeSeed, 0) + 1) * 180.0;
    Vector3 from, to;
    // After the loop `from` and `to` are the ends of segment `seg`. The first segment leaves from
    // zero and the last one returns to zero.
    for (int k = 1; k <= seg + 1; ++k) {
        from = to;
        if (k >= segments) {
            to = {};
            break;
        }
        // Half a turn plus up to `randomness` degrees either way; with 0 the shake swings back and
        // forth along one line.
        angle += 180.0 + Hash11(c.shakeSeed, static_cast<std::uint32_t>(k)) * c.shake.randomness;
        // With 5 segments the turning points shrink to 0.8, 0.6, 0.4 and 0.2 of the strength.
        const double fade = c.shake.fadeOut ? 1.0 - static_cast<double>(k) / segments : 1.0;
        const double r = angle * std::numbers::pi / 180.0;
        to = Vector3(static_cast<float>(c.shake.strength.x * std::cos(r) * fade),
                     static_cast<float>(c.shake.strength.y * std::sin(r) * fade),
                     static_cast<float>(c.shake.strength.z * std::cos(r) * fade));
    }
    Vector3 offset = math::Lerp(from, to, static_cast<float>(s - seg));
    if (c.shake.snapping) offset = {std::round(offset.x), std::round(offset.y), std::round(offset.z)};
    return offset;
}

// Converts a position into a loop step and a fraction of it, applies loop type and easing, and
// hands the result to the writer. The writer may run any code, so callers check afterwards whether
// the tween is still alive.
void TweenEngine::WriteValue(std::uint32_t i, double position, bool backward) {
    Node& n = N(i);
    if (n.value == TweenValueKind::None || !n.writer) return;
    int step = 0;
    double fraction;
    if (n.loops == 1 && n.duration > 0) {
        // Rounding or a larger position must not push a single step past its end.
        fraction = std::min(position / n.duration, 1.0);
    } else if (n.duration <= 0) {
        // A zero-length tween has no inside: moving forward it lands on the end of its last step,
        // moving back on the start of the first.
        fraction = backward ? 0 : 1;
        step = std::max(0, n.loops - 1);
        if (backward) step = 0;
    } else if (position >= n.full) {
        // The very end belongs to the last step. With three 1 s steps, position 3 gives step 2 and
        // fraction 1; the division below would give step 3 and fraction 0.
        step = n.loops - 1;
        fraction = 1;
    } else {
        step = static_cast<int>(std::floor(position / n.duration));
        fraction = (position - static_cast<double>(step) * n.duration) / n.duration;
    }
    // Mirrored before easing, so the way back retraces the same curve.
    if (n.loopType == LoopType::Yoyo && step % 2 == 1) fraction = 1 - fraction;
    double eased = EasedFraction(i, fraction);
    // Step 2 at eased 0.5 gives 2.5, that is 2.5 times the distance from start to end.
    if (n.loopType == LoopType::Incremental) eased += step;

    TweenValue out;
    const auto e = static_cast<float>(eased);
    switch (n.value) {
        case TweenValueKind::Int:
            // Computed in double, which holds 32-bit integers exactly, and rounded to the nearest:
            // from 0 to 10, an eased 0.26 gives 3.
            out.i =
                static_cast<int>(std::lround(n.start.i + (static_cast<double>(n.end.i) - n.start.i) * eased));
            break;
        case TweenValueKind::Shake: {
            const Vector3 o = ShakeOffset(i, fraction);
            out.f[0] = n.start.f[0] + o.x;
            out.f[1] = n.start.f[1] + o.y;
            out.f[2] = n.start.f[2] + o.z;
            break;
        }
        case TweenValueKind::Float:
            out.f[0] = n.start.f[0] + (n.end.f[0] - n.start.f[0]) * e;
            break;
        default:
            for (int k = 0; k < 4; ++k) out.f[k] = n.start.f[k] + (n.end.f[k] - n.start.f[k]) * e;
            break;
    }
    n.writer(out);
}

// Puts a node and its subtree at their start or end without writing values or firing callbacks.
// The start values already read are kept.
void TweenEngine::SilentSet(std::uint32_t i, Phase phase) {
    Node& n = N(i);
    n.phase = phase;
    n.position = phase == Phase::Done ? n.full : 0;
    for (std::uint32_t c = n.firstChild; c != kNone; c = N(c).next) SilentSet(c, phase);
}

// Moves the children touched by a move from `from` to `to` within one step of the sequence. Child
// time is sequence time minus the insertion time: a child inserted at 2 gets 0.5 when the sequence
// reaches 2.5.
bool TweenEngine::PropagateLocal(std::uint32_t i, double from, double to, bool backward) {
    const std::uint32_t generation = N(i).generation;
    if (!backward) {
        for (std::uint32_t c = N(i).firstChild; c != kNone;) {
            const Node& child = N(c);
            // Children are ordered by insertion time, so the ones after this have not begun
            // either.
            if (child.insertTime > to) break;
            const std::uint32_t next = child.next;
            // A goto in place applies again what has ended before it, too.
            if (child.insertTime + child.full >= from || gotoInPlace_)
                MoveTo(c, to - child.insertTime, false);
            if (!Alive(i, generation) || Superseded()) return false;
            c = next;
        }
    } else {
        // Going back, later children are undone first, so where two write the same target the
        // earlier one has the last word.
        for (std::uint32_t c = N(i).lastChild; c != kNone;) {
            const Node& child = N(c);
            const std::uint32_t prev = child.prev;
            if (child.insertTime <= from && child.insertTime + child.full >= to)
                MoveTo(c, to - child.insertTime, true);
            // A callback of the child may have killed the sequence or started a new move of its
            // root; the rest of this move is then dropped.
            if (!Alive(i, generation) || Superseded()) return false;
            c = prev;
        }
    }
    return true;
}

bool TweenEngine::ApplySequence(std::uint32_t i, double from, double to, bool backward) {
    const Node& n = N(i);
    const double d = n.duration;
    if (n.loops == 1 || d <= 0) return PropagateLocal(i, from, to, backward);
    const std::uint32_t generation = n.generation;
    const bool yoyo = n.loopType == LoopType::Yoyo;
    // Step of a position seen from the side the move comes from.
    auto stepOf = [&](double p, bool leftSide) {
        // Going forward, a boundary is the end of the step before it; going back, it is the start
        // of the step after it. With 2 s steps, position 2 is in step 0 forward and in step 1
        // backward.
        if (leftSide) return std::max(0.0, std::ceil(p / d) - 1);
        return std::floor(p / d);
    };
    auto local = [&](double p, double step) {
        // Time inside the step, as the children see it; an odd yoyo step is mirrored, so 0.3 of a
        // 1 s step becomes 0.7.
        const double l = std::clamp(p - step * d, 0.0, d);
        return yoyo && static_cast<long long>(step) % 2 == 1 ? d - l : l;
    };
    const double last = n.loops < 0 ? kInfinity : n.loops - 1;
    double step = std::min(stepOf(from, !backward), last);
    const double endStep = std::min(stepOf(to, !backward), last);
    while (true) {
        const bool lastSegment = step == endStep;
        const double segFrom = local(from, step);
        const double segTo =
            lastSegment ? local(to, step) : local(backward ? step * d : (step + 1) * d, step);
        // An empty piece at a boundary is skipped, but the last one is passed on even when empty,
        // so that a goto in place reaches the children.
        if (segFrom != segTo || lastSegment) {
            // Children run against the sequence in a mirrored yoyo step.
            const bool mirrored = yoyo && static_cast<long long>(step) % 2 == 1;
            if (!PropagateLocal(i, segFrom, segTo, backward != mirrored)) return false;
            if (!Alive(i, generation)) return false;
        }
        if (lastSegment) return true;
        step += backward ? -1 : 1;
        // Uses the step already advanced: the new piece starts at that step's near edge. Yoyo
        // children are already standing there.
        from = backward ? (step + 1) * d : step * d;
        // A restarted step begins with its children back at the start (or at the end going back).
        if (!yoyo)
            for (std::uint32_t c = N(i).firstChild; c != kNone; c = N(c).next)
                SilentSet(c, backward ? Phase::Done : Phase::Before);
    }
}

// True for a value tween even if its writer killed it, which is why MoveTo tests Alive after this
// call.
bool TweenEngine::Apply(std::uint32_t i, double from, double to, bool backward) {
    switch (N(i).kind) {
        case Kind::Tweener:
            WriteValue(i, to, backward);
            return true;
        case Kind::Sequence:
            return ApplySequence(i, from, to, backward);
        case Kind::Callback:
            return true;
    }
    return true;
}

// Moves one node to its local time u, which may lie before 0 or past the end. The order is start,
// values, update, step completes, then complete or rewind. False means that the move was cut
// short.
bool TweenEngine::MoveTo(std::uint32_t i, double u, bool backward) {
    Node& n = N(i);
    const std::uint32_t generation = n.generation;
    const double full = n.full;
    // Set before any callback runs, so that IsBackwards() answers correctly inside it.
    n.movingBackward = backward;
    if (n.kind == Kind::Callback) {
        // A callback node is a single point at time 0. Its phase records which side the sequence
        // is on, so it fires once per crossing and not on moves that stay on one side.
        if (backward ? (n.phase == Phase::Done && u <= 0) : (n.phase == Phase::Before && u >= 0)) {
            n.phase = backward ? Phase::Before : Phase::Done;
            return Fire(i, kComplete);
        }
        return true;
    }
    if (!backward) {
        if (n.phase == Phase::Done) {
            // A goto in place writes the end values again, with no completion.
            if (!gotoInPlace_) return true;
            if (!Apply(i, n.position, n.position, false) || !Alive(i, generation)) return false;
            return Fire(i, kUpdate);
        }
        // A tween with some length has not begun at exactly 0, while a zero-length one starts and
        // ends there.
        if (u <= 0 && full > 0 && !gotoInPlace_) return true;
        const double q = std::min(u, full);
        if (n.phase == Phase::Before) {
            n.phase = Phase::Running;
            if (!n.valuesRead) {
                // Read once, on the first entry, and kept for later passes; otherwise a replay
                // would start from wherever the last one left the target.
                n.valuesRead = true;
                if (n.value != TweenValueKind::None && C(i).reader) C(i).reader(n.start);
            }
            if (!Fire(i, kStart)) return false;
        }
        // Taken from the node after OnStart has run.
        const double old = N(i).position;
        N(i).position = q;
        if (!Apply(i, old, q, false) || !Alive(i, generation)) return false;
        if (!Fire(i, kUpdate)) return false;
        if (N(i).callbackMask & (1u << kStepComplete)) {
            const double d = N(i).duration;
            long long first = 1, lastStep = 1;
            if (d > 0) {
                // Counts the step ends in (old, q]. With 1 s steps, moving from 0.8 to 2.3 gives
                // first = 1 and lastStep = 2, so the callback fires twice.
                first = static_cast<long long>(std::floor(old / d)) + 1;
                lastStep = static_cast<long long>(std::floor(q / d));
            } else if (old > 0) {
                first = 2;  // already past the single zero-length step
            }
            for (long long k = first; k <= lastStep; ++k)
                if (!Fire(i, kStepComplete)) return false;
        }
        if (q >= full) {
            // Set before the callback, so that IsComplete() is already true inside OnComplete.
            N(i).phase = Phase::Done;
            if (!Fire(i, kComplete)) return false;
        }
        return true;
    }
    if (n.phase == Phase::Before) return true;
    // The sequence is still at or past this node's end, so going back has not entered it yet.
    if (u >= full && full > 0) return true;
    const double q = std::max(u, 0.0);
    if (n.phase == Phase::Done) {
        n.phase = Phase::Running;
        // Coming back in from the end fires OnStart too; IsBackwards() is true there.
        if (!Fire(i, kStart)) return false;
    }
    const double old = N(i).position;
    N(i).position = q;
    if (!Apply(i, old, q, true) || !Alive(i, generation)) return false;
    if (!Fire(i, kUpdate)) return false;
    if (N(i).callbackMask & (1u << kStepComplete)) {
        const double d = N(i).duration;
        long long first = 0, lastStep = 0;  // steps whose start lies in [q, old)
        if (d > 0) {
            // With 1 s steps, moving back from 2.3 to 0.8 gives first = 1 and lastStep = 2, so
            // steps 2 and 1 are reported, the later one first.
            first = static_cast<long long>(std::ceil(q / d));
            lastStep = static_cast<long long>(std::ceil(old / d)) - 1;
            lastStep = std::min<long long>(lastStep, N(i).loops < 0 ? lastStep : N(i).loops - 1);
        }
        for (long long k = lastStep; k >= first; --k)
            if (!Fire(i, kStepComplete)) return false;
    }
    if (q <= 0) {
        N(i).phase = Phase::Before;
        if (!Fire(i, kRewind)) return false;
    }
    return true;
}

// Moves a standalone node under a fresh mark. A callback that seeks the same node writes a newer
// mark into it, which tells this outer move that it has been superseded. False means killed,
// superseded or cut short; the caller must then leave the play state alone.
bool TweenEngine::MoveRoot(std::uint32_t i, double u, bool backward) {
    const std::uint32_t generation = N(i).generation;
    // Saved and restored around the move, because a callback of one root may move a different
    // root.
    const std::uint32_t outerRoot = moveRoot_, outerMark = moveMark_;
    moveRoot_ = i;
    moveMark_ = N(i).moveMark = ++moves_;
    N(i).inRootMove = true;
    const bool moved = MoveTo(i, u, backward);
    const bool alive = Alive(i, generation);
    const bool superseded = alive && N(i).moveMark != moveMark_;
    moveRoot_ = outerRoot;
    moveMark_ = outerMark;
    if (alive) N(i).inRootMove = false;
    return moved && alive && !superseded;
}

// Gives a root one time step. Paused roots do not get here.
void TweenEngine::Advance(std::uint32_t i, float dt) {
    Node& n = N(i);
    if (!n.playBackwards) {
        if (n.phase == Phase::Done) {
            n.playing = false;
            if (n.autoKill) KillNode(i);
            return;
        }
        double step = dt;
        if (n.delayElapsed < n.delay) {
            n.delayElapsed += dt;
            if (n.delayElapsed < n.delay) return;
            // Time beyond the delay goes into the tween: delay 0.5, elapsed 0.4 and a step of 0.2
            // leave 0.1 to play.
            step = n.delayElapsed - n.delay;
            n.delayElapsed = n.delay;
        }
        const double target = std::min(n.position + step, n.full);
        // A single-step tween moving inside its span crosses no boundary: write and report only.
        if (n.kind == Kind::Tweener && n.phase == Phase::Running && n.loops == 1 && target < n.full) {
            // Does the bookkeeping that MoveTo would do, since this branch skips it.
            n.position = target;
            n.movingBackward = false;
            if (n.value == TweenValueKind::Float && n.writer) {
                TweenValue out;
                const double eased = EasedFraction(i, target / n.duration);
                out.f[0] = n.start.f[0] + (n.end.f[0] - n.start.f[0]) * static_cast<float>(eased);
                n.writer(out);
            } else {
                WriteValue(i, target, false);
            }
            // A writer that killed the tween has also cleared its mask, so nothing fires then.
            if (N(i).callbackMask & (1u << kUpdate)) Fire(i, kUpdate);
            return;
        }
        // On false the node may be gone, or a callback has moved it and decided whether it plays.
        if (!MoveRoot(i, target, false)) return;
        Node& m = N(i);
        if (m.phase == Phase::Done) {
            m.playing = false;
            if (m.autoKill) KillNode(i);
        }
    } else {
        if (n.phase == Phase::Before) {
            n.playing = false;
            return;
        }
        if (!MoveRoot(i, std::max(n.position - dt, 0.0), true)) return;
        // Arriving at the start stops the tween but does not kill it, even with auto-kill on.
        if (N(i).phase == Phase::Before) N(i).playing = false;
    }
}

// Advances the roots by dt. Inside the scope killed nodes keep their slots, so no index in the
// list can be reused during the walk.
void TweenEngine::Update(float dt) {
    Scope scope(*this);
    // An Update started from inside a goto must not inherit its in-place mode; the old value is
    // put back below.
    const bool inPlace = std::exchange(gotoInPlace_, false);
    // Fixed beforehand, so tweens created by callbacks wait for the next update.
    const std::size_t count = roots_.size();
    std::size_t stale = 0;
    const bool outer = !walkingRoots_;
    walkingRoots_ = true;
    for (std::size_t k = 0; k < count; ++k) {
        // A copy, because a callback that creates a tween may reallocate the list.
        const RootEntry e = roots_[k];
        Node& n = N(e.index);
        if (n.generation != e.generation || n.inSequence) {
            ++stale;
            continue;
        }
        // A finished tween that is not playing, say after a Goto to its end, is also killed when
        // auto-kill is on.
        if (n.playing)
            Advance(e.index, dt);
        else if (n.phase == Phase::Done && n.autoKill)
            KillNode(e.index);
    }
    gotoInPlace_ = inPlace;
    // A nested call leaves the flag and the compaction to the outermost one, which is still
    // walking the list by position.
    if (!outer) return;
    walkingRoots_ = false;
    if (stale > 0) CompactRoots();
}

void TweenEngine::AfterUpdate() {
    Update(Time::deltaTime());
}

// ---------------------------------------------------------------------------------------------
// Sequences

void TweenEngine::RefreshDuration(std::uint32_t i) {
    // Walks up through the parents, since a longer child can lengthen each sequence around it.
    while (i != kNone) {
        Node& n = N(i);
        if (n.kind == Kind::Sequence) {
            // Starts from the current duration, so empty time from AppendInterval survives and a
            // sequence does not shrink. A child at 2 that lasts 1.5 makes it at least 3.5.
            double end = n.duration;
            for (std::uint32_t c = n.firstChild; c != kNone; c = N(c).next)
                end = std::max(end, N(c).insertTime + N(c).full);
            n.duration = static_cast<float>(end);
        }
        n.full = FullDuration(n.duration, n.loops);
        i = n.parent;
    }
}

void TweenEngine::AddChild(std::uint32_t seq, std::uint32_t child, double time) {
    Node& c = N(child);
    // From here Update treats the child's root entry as stale, so only the sequence moves it.
    c.inSequence = true;
    c.parent = seq;
    c.insertTime = time;
    c.playing = false;
    // The delay is already part of `time`; counting it as elapsed keeps it from being waited for
    // twice.
    c.delayElapsed = c.delay;
    // An endless child would make its sequence infinite, and nothing after it could be reached.
    if (c.loops < 0) {
        Log::Warning("A tween with endless loops inside a sequence runs one step.");
        c.loops = 1;
        c.full = c.duration;
    }
    Node& s = N(seq);
    // Keep children ordered by insertion time; equal times stay in the order added.
    std::uint32_t after = s.lastChild;
    while (after != kNone && N(after).insertTime > time) after = N(after).prev;
    // The search ran from the back, so appending in time order is quick. With children at 0, 1 and
    // 2, a new one at 1 goes behind the existing 1.
    c.prev = after;
    c.next = after == kNone ? s.firstChild : N(after).next;
    if (c.next != kNone)
        N(c.next).prev = child;
    else
        s.lastChild = child;
    if (after != kNone)
        N(after).next = child;
    else
        s.firstChild = child;
    RefreshDuration(seq);
}

// ---------------------------------------------------------------------------------------------
// Operations behind the handles

TweenEngine::Node* TweenEngine::Resolve(const Tween& t) {
    TweenEngine* e = current_;
    // The index is tested against this engine's capacity, since the handle may come from an
    // earlier, larger engine.
    if (!e || t.generation_ == 0 || t.index_ >= static_cast<std::uint32_t>(e->Capacity())) return nullptr;
    Node& n = e->N(t.index_);
    return n.generation == t.generation_ ? &n : nullptr;
}

std::uint32_t TweenEngine::RootOf(std::uint32_t i) {
    while (N(i).parent != kNone) i = N(i).parent;
    return i;
}

bool TweenEngine::IsBackwards(std::uint32_t i) {
    const Node& n = N(i);
    // During a move the direction of that move counts, not the play direction: a seek back in a
    // tween that plays forward reads as backwards.
    if (n.inSequence || n.inRootMove) return n.movingBackward;
    return n.playBackwards;
}

bool TweenEngine::IsPlaying(std::uint32_t i) {
    // A child's own flag is cleared when it is added, so the answer comes from the outermost
    // sequence.
    return N(RootOf(i)).playing;
}

double TweenEngine::ElapsedOf(std::uint32_t i, bool includeLoops) {
    const Node& n = N(i);
    if (includeLoops || n.duration <= 0) return n.position;
    if (n.phase == Phase::Done) return n.duration;
    const double local = std::fmod(n.position, static_cast<double>(n.duration));
    // A position on a boundary reads as the end of a step: with 2 s steps, position 4 gives 2 and
    // not 0.
    return local == 0 && n.position > 0 ? n.duration : local;
}

// Seeks a standalone node to a clamped position. Seeking counts the delay as over, so playing on
// from there does not wait.
void TweenEngine::Goto(std::uint32_t i, double position, bool andPlay, bool inPlace) {
    Node& n = N(i);
    if (n.inSequence) return;
    const double target = std::clamp(position, 0.0, n.full);
    n.delayElapsed = n.delay;
    const bool backward = target < n.position;
    const bool saved = gotoInPlace_;
    // In-place mode, which writes the current values again, applies only when the target is where
    // the node already stands.
    gotoInPlace_ = inPlace && target == n.position;
    const bool alive = MoveRoot(i, target, backward);
    gotoInPlace_ = saved;
    // Left alone when a callback killed or moved the tween, so that a nested seek keeps its own
    // choice of playing or paused.
    if (alive) N(i).playing = andPlay;
}

void TweenEngine::Complete(std::uint32_t i) {
    Node& n = N(i);
    // An endless tween has no end to jump to, so the call does nothing.
    if (n.inSequence || n.full == kInfinity) return;
    const std::uint32_t generation = n.generation;
    Goto(i, n.full, false, false);
    if (Alive(i, generation) && N(i).autoKill) KillNode(i);
}

void TweenEngine::Kill(std::uint32_t i, bool complete) {
    Node& n = N(i);
    if (n.inSequence) return;
    const std::uint32_t generation = n.generation;
    // A tween that is already done, or has no end, is killed without the jump.
    if (complete && n.full != kInfinity && n.phase != Phase::Done) Goto(i, n.full, false, false);
    if (Alive(i, generation)) KillNode(i);
}

// ---------------------------------------------------------------------------------------------
// Handles

bool Tween::IsActive() const {
    return TweenEngine::Resolve(*this) != nullptr;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto* n = TweenEngine::Resolve(*this)) {
        n->ease = ease == Ease::Default ? kDefaultEase : ease;
        n->customCurve = false;
        TweenEngine::current_->C(index_).curve.reset();
    }
    return *this;
}

Tween& Tween::SetEase(std::shared_ptr<const AnimationCurve> curve) {
    if (auto* n = TweenEngine::Resolve(*this)) {
        // A null curve means the default easing, which keeps customCurve and the pointer in step.
        if (!curve) return SetEase(Ease::Default);
        n->ease = Ease::Default;
        n->customCurve = true;
        TweenEngine::current_->C(index_).curve = std::move(curve);
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto* n = TweenEngine::Resolve(*this)) {
        // 0 becomes 1, and any negative number means endless, except inside a sequence, where the
        // next line makes it 1.
        n->loops = loops < 0 ? -1 : std::max(1, loops);
        if (n->inSequence && n->loops < 0) n->loops = 1;
        n->loopType = type;
        // Also lengthens the sequences around this tween.
        TweenEngine::current_->RefreshDuration(index_);
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Ignored for a child, whose insertion time was fixed with the delay it had when added.
    if (auto* n = TweenEngine::Resolve(*this); n && !n->inSequence) n->delay = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (auto* n = TweenEngine::Resolve(*this)) n->autoKill = autoKill;
    return *this;
}

Tween& Tween::OnStart(TweenCallback callback) {
    // The five setters differ only in the slot; SetCallback handles replacing, clearing and
    // waiting for a running callback.
    if (TweenEngine::Resolve(*this))
        TweenEngine::current_->SetCallback(index_, TweenEngine::kStart, std::move(callback));
    return *this;
}
Tween& Tween::OnUpdate(TweenCallback callback) {
    if (TweenEngine::Resolve(*this))
        TweenEngine::current_->SetCallback(index_, TweenEngine::kUpdate, std::move(callback));
    return *this;
}
Tween& Tween::OnStepComplete(TweenCallback callback) {
    if (TweenEngine::Resolve(*this))
        TweenEngine::current_->SetCallback(index_, TweenEngine::kStepComplete, std::move(callback));
    return *this;
}
Tween& Tween::OnComplete(TweenCallback callback) {
    if (TweenEngine::Resolve(*this))
        TweenEngine::current_->SetCallback(index_, TweenEngine::kComplete, std::move(callback));
    return *this;
}
Tween& Tween::OnRewind(TweenCallback callback) {
    if (TweenEngine::Resolve(*this))
        TweenEngine::current_->SetCallback(index_, TweenEngine::kRewind, std::move(callback));
    return *this;
}

TweenCallback Tween::UpdateCallback() const {
    if (!TweenEngine::Resolve(*this)) return {};
    // While the update callback runs, a replacement still waiting in pending_ is not what this
    // returns.
    return TweenEngine::current_->C(index_).callbacks[TweenEngine::kUpdate];
}

void Tween::Play() {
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
        // The scope keeps the captures alive if a callback kills the tween. Seeking to the current
        // position writes the values again.
        TweenEngine::current_->Goto(index_, position, andPlay, true);
    }
}

void Tween::Rewind() {
    if (auto* n = TweenEngine::Resolve(*this); n && !n->inSequence) {
        TweenEngine::Scope scope(*TweenEngine::current_);
        const std::uint32_t generation = generation_;
        TweenEngine::current_->Goto(index_, 0, false, false);
        // Goto counted the delay as over; clearing it makes the next play wait again. Callbacks
        // may have killed the tween meanwhile.
        if (TweenEngine::current_->Alive(index_, generation))
            TweenEngine::current_->N(index_).delayElapsed = 0;
    }
}

void Tween::Restart() {
    // Must come first, because Rewind leaves the tween paused and PlayForward sets it going again.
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
    return includeLoops ? static_cast<float>(n->full) : n->duration;
}

float Tween::Elapsed(bool includeLoops) const {
    if (!TweenEngine::Resolve(*this)) return 0;
    return static_cast<float>(TweenEngine::current_->ElapsedOf(index_, includeLoops));
}

float Tween::ElapsedPercentage(bool includeLoops) const {
    const auto* n = TweenEngine::Resolve(*this);
    if (!n) return 0;
    const double span = includeLoops ? n->full : n->duration;
    // A share of infinity would be meaningless, so endless loops report the fraction of the
    // current step.
    if (span == kInfinity)
        return static_cast<float>(TweenEngine::current_->ElapsedOf(index_, false) / n->duration);
    // Avoids dividing by zero: a zero-length tween is either not done or done.
    if (span <= 0) return n->phase == TweenEngine::Phase::Done ? 1.0f : 0.0f;
    return static_cast<float>(TweenEngine::current_->ElapsedOf(index_, includeLoops) / span);
}

int Tween::Loops() const {
    const auto* n = TweenEngine::Resolve(*this);
    return n ? n->loops : 0;
}
float Tween::Delay() const {
    const auto* n = TweenEngine::Resolve(*this);
    return n ? n->delay : 0;
}
bool Tween::IsPlaying() const {
    return TweenEngine::Resolve(*this) && TweenEngine::current_->IsPlaying(index_);
}
bool Tween::IsBackwards() const {
    return TweenEngine::Resolve(*this) && TweenEngine::current_->IsBackwards(index_);
}
bool Tween::IsComplete() const {
    const auto* n = TweenEngine::Resolve(*this);
    return n && n->phase == TweenEngine::Phase::Done;
}
bool Tween::IsInSequence() const {
    const auto* n = TweenEngine::Resolve(*this);
    return n && n->inSequence;
}

Tween& Tween::SetValueAccess(TweenReader reader, TweenWriter writer) {
    if (auto* n = TweenEngine::Resolve(*this)) {
        // A start value that was already read stays in use; the new reader matters only before the
        // first entry.
        n->writer = std::move(writer);
        TweenEngine::current_->C(index_).reader = std::move(reader);
    }
    return *this;
}

void* Tween::AllocateState(std::size_t size, std::size_t align, void (*destroy)(void*)) {
    if (!TweenEngine::Resolve(*this)) return nullptr;
    return TweenEngine::current_->AllocateState(index_, size, align, destroy);
}

// Sequence handles

bool TweenEngine::CanInsert(std::uint32_t seq, const Tween& child) {
    const Node* c = Resolve(child);
    if (!c) return false;
    bool cycle = false;
    // Walks up from the sequence: if the child is that sequence or one around it, inserting it
    // would close a loop that the parent walks could not leave.
    for (std::uint32_t a = seq; a != kNone; a = N(a).parent) cycle = cycle || a == child.index_;
    if (cycle || c->inSequence) {
        Log::Error("A tween goes into one sequence only, never into itself or its own children.");
        return false;
    }
    return true;
}

Sequence& Sequence::Append(Tween tween) {
    auto* s = TweenEngine::Resolve(*this);
    auto* c = TweenEngine::Resolve(tween);
    if (s && TweenEngine::current_->CanInsert(index_, tween)) {
        // `c` is non-null here, since CanInsert rejects inactive handles. A 3 s sequence and a
        // delay of 0.5 give 3.5.
        const double time = s->duration + static_cast<double>(c->delay);
        s->lastInsertTime = time;
        TweenEngine::current_->AddChild(index_, tween.Index(), time);
    }
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    auto* s = TweenEngine::Resolve(*this);
    auto* c = TweenEngine::Resolve(tween);
    if (s && TweenEngine::current_->CanInsert(index_, tween)) {
        const double time = s->lastInsertTime + static_cast<double>(c->delay);
        // Includes the delay, so joins build on each other: after an item at 3, a join with delay
        // 0.5 starts at 3.5, and so does a next one without a delay.
        s->lastInsertTime = time;
        TweenEngine::current_->AddChild(index_, tween.Index(), time);
    }
    return *this;
}

Sequence& Sequence::Insert(float time, Tween tween) {
    auto* s = TweenEngine::Resolve(*this);
    auto* c = TweenEngine::Resolve(tween);
    if (s && TweenEngine::current_->CanInsert(index_, tween)) {
        const double at = std::max(0.0f, time) + static_cast<double>(c->delay);
        // A following Join lines up with this tween, even if others start later.
        s->lastInsertTime = at;
        TweenEngine::current_->AddChild(index_, tween.Index(), at);
    }
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (auto* s = TweenEngine::Resolve(*this)) {
        // Only the duration changes: the next Append lands after the gap, while a Join still goes
        // with the tween placed last.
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
    // Not added to the roots, so the sequence alone drives this node.
    const std::uint32_t c = e.Allocate(TweenEngine::Kind::Callback);
    // MoveTo fires the complete slot of a callback node in both directions, so one slot is enough.
    e.SetCallback(c, TweenEngine::kComplete, std::move(callback));
    e.AddChild(index_, c, std::max(0.0f, time));
    return *this;
}

}  // namespace engine
