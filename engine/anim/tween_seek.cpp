// Moving a tween or sequence along its time line (playing and seeking), and building sequences.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/anim/tween_engine.h"
#include "engine/core/log.h"

namespace engine {

namespace {
// Stands for the full length of a node that loops endlessly; Complete and Kill compare against it,
// because such a node has no end to go to.
constexpr double kInfinity = std::numeric_limits<double>::infinity();
}  // namespace

// Puts a node and its whole subtree at the start or the end without writing values or firing
// callbacks. ApplySequence needs this between restarted steps: children still Done from the last
// step would otherwise be turned away by MoveTo's early return.
void TweenEngine::SilentSet(std::uint32_t i, Phase phase) {
    Hot& n = N(i);
    n.phase = phase;
    n.position = phase == Phase::Done ? W(i).full : 0;
    for (std::uint32_t c = W(i).firstChild; c != kNone; c = W(c).next) SilentSet(c, phase);
}

// Moves the children that a stretch of the sequence's local time touches, in time order or in
// reverse. False means that a callback killed the sequence or a newer move took over, and the
// caller must stop at once.
bool TweenEngine::PropagateLocal(std::uint32_t i, double from, double to, bool backward) {
    const std::uint32_t generation = N(i).generation;
    if (!backward) {
        for (std::uint32_t c = W(i).firstChild; c != kNone;) {
            const Warm& child = W(c);
            // AddChild keeps the list sorted by insertTime, so the first child that starts after
            // the target ends the walk.
            if (child.insertTime > to) break;
            // Copied before MoveTo, since the callbacks it runs may change or kill nodes.
            const std::uint32_t next = child.next;
            // A goto in place applies again what has ended before it, too.
            if (child.insertTime + child.full >= from || gotoInPlace_)
                MoveTo(c, to - child.insertTime, false);
            if (!Alive(i, generation) || Superseded()) return false;
            c = next;
        }
    } else {
        for (std::uint32_t c = W(i).lastChild; c != kNone;) {
            const Warm& child = W(c);
            const std::uint32_t prev = child.prev;
            // End times are not sorted, so the way back tests each child instead of stopping
            // early. Going from 5 to 2, a child at 1 with length 2 ends at 3 and is moved to 1; a
            // child that ends at 1 is left alone.
            if (child.insertTime <= from && child.insertTime + child.full >= to)
                MoveTo(c, to - child.insertTime, true);
            if (!Alive(i, generation) || Superseded()) return false;
            c = prev;
        }
    }
    return true;
}

// Cuts a move into segments that each stay within one loop step, and plays them in order. With a
// duration of 2 and 3 loops, a move from 1 to 5 plays local 1 to 2, then 0 to 2, then 0 to 1.
bool TweenEngine::ApplySequence(std::uint32_t i, double from, double to, bool backward) {
    const double d = N(i).duration;
    const Warm& w = W(i);
    if (w.loops == 1 || d <= 0) return PropagateLocal(i, from, to, backward);
    const std::uint32_t generation = N(i).generation;
    const bool yoyo = w.loopType == LoopType::Yoyo;
    // Step of a position seen from the side the move comes from.
    auto stepOf = [&](double p, bool leftSide) {
        // A position right on a boundary belongs to the step being left. With d = 2, position 2 is
        // in step 0 when moving forward and in step 1 when moving back.
        if (leftSide) return std::max(0.0, std::ceil(p / d) - 1);
        return std::floor(p / d);
    };
    auto local = [&](double p, double step) {
        const double l = std::clamp(p - step * d, 0.0, d);
        // Odd yoyo steps are mirrored: with d = 2, position 2.5 lies 0.5 into step 1 and gives
        // local time 1.5.
        return yoyo && static_cast<long long>(step) % 2 == 1 ? d - l : l;
    };
    // The cap matters at the very end: with 3 loops of length 2, floor(6 / 2) gives step 3, but
    // the last step is 2.
    const double last = w.loops < 0 ? kInfinity : w.loops - 1;
    double step = std::min(stepOf(from, !backward), last);
    const double endStep = std::min(stepOf(to, !backward), last);
    while (true) {
        const bool lastSegment = step == endStep;
        const double segFrom = local(from, step);
        const double segTo =
            lastSegment ? local(to, step) : local(backward ? step * d : (step + 1) * d, step);
        // An empty segment arises when a move starts on a boundary. It is skipped unless it is the
        // last one, which must still be applied.
        if (segFrom != segTo || lastSegment) {
            // Children run against the sequence in a mirrored yoyo step.
            const bool mirrored = yoyo && static_cast<long long>(step) % 2 == 1;
            if (!PropagateLocal(i, segFrom, segTo, backward != mirrored)) return false;
            if (!Alive(i, generation)) return false;
        }
        if (lastSegment) return true;
        step += backward ? -1 : 1;
        // The next segment starts at the boundary just crossed: the start of the new step going
        // forward, its end going back.
        from = backward ? (step + 1) * d : step * d;
        // A restarted step begins with its children back at the start (or at the end going back).
        if (!yoyo)
            for (std::uint32_t c = W(i).firstChild; c != kNone; c = W(c).next)
                SilentSet(c, backward ? Phase::Done : Phase::Before);
    }
}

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

// Moves one node to u on its own time line, taking it through Before, Running and Done and firing
// the callbacks on the way. A parent passes its time less the insert time, so u may lie below 0 or
// beyond the full length. False tells the caller to stop.
bool TweenEngine::MoveTo(std::uint32_t i, double u, bool backward) {
    Hot& n = N(i);
    const std::uint32_t generation = n.generation;
    const double full = W(i).full;
    n.movingBackward = backward;
    if (n.kind == Kind::Callback) {
        // The phase flips on each crossing, so a callback node fires once per pass in either
        // direction and not again while time moves on beyond it.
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
        // Standing at 0 does not yet start a tween that has a length; one of zero length has to
        // start here, as it has no later moment.
        if (u <= 0 && full > 0 && !gotoInPlace_) return true;
        const double q = std::min(u, full);
        if (n.phase == Phase::Before) {
            n.phase = Phase::Running;
            // The start value is read once, at the first start, so replays after a rewind run from
            // the same value even if the target has changed since.
            if (!n.valuesRead) {
                n.valuesRead = true;
                Warm& w = W(i);
                if (n.value != TweenValueKind::None && w.reader) {
                    w.reader(w.start);
                    N(i).startF = w.start.f[0];
                }
            }
            if (!Fire(i, kStart)) return false;
        }
        const double old = N(i).position;
        N(i).position = q;
        if (!Apply(i, old, q, false) || !Alive(i, generation)) return false;
        if (!Fire(i, kUpdate)) return false;
        // Counts the loop steps whose end lies in (old, q]. With d = 2, going from 1 to 5 gives
        // first 1 and last 2, so the callback fires twice. Starting exactly at 2 gives first 2, so
        // that boundary is not reported again.
        if (N(i).callbackMask & (1u << kStepComplete)) {
            const double d = N(i).duration;
            long long first = 1, lastStep = 1;
            if (d > 0) {
                first = static_cast<long long>(std::floor(old / d)) + 1;
                lastStep = static_cast<long long>(std::floor(q / d));
            } else if (old > 0) {
                first = 2;  // already past the single zero-length step
            }
            for (long long k = first; k <= lastStep; ++k)
                if (!Fire(i, kStepComplete)) return false;
        }
        if (q >= full) {
            // Set before the callback fires, so that the callback already sees a finished tween.
            N(i).phase = Phase::Done;
            if (!Fire(i, kComplete)) return false;
        }
        return true;
    }
    // Going back, a node in Before has nothing left to undo, and one whose end is not yet passed
    // stays Done.
    if (n.phase == Phase::Before) return true;
    if (u >= full && full > 0) return true;
    const double q = std::max(u, 0.0);
    if (n.phase == Phase::Done) {
        n.phase = Phase::Running;
        if (!Fire(i, kStart)) return false;
    }
    const double old = N(i).position;
    N(i).position = q;
    if (!Apply(i, old, q, true) || !Alive(i, generation)) return false;
    if (!Fire(i, kUpdate)) return false;
    if (N(i).callbackMask & (1u << kStepComplete)) {
        const double d = N(i).duration;
        const int loops = W(i).loops;
        long long first = 0, lastStep = 0;  // steps whose start lies in [q, old)
        // With d = 2, going back from 5 to 1 gives first 1 and last 2: steps 2 and 1, whose starts
        // at 4 and 2 were crossed, are reported in that order.
        if (d > 0) {
            first = static_cast<long long>(std::ceil(q / d));
            lastStep = static_cast<long long>(std::ceil(old / d)) - 1;
            lastStep = std::min<long long>(lastStep, loops < 0 ? lastStep : loops - 1);
        }
        for (long long k = lastStep; k >= first; --k)
            if (!Fire(i, kStepComplete)) return false;
    }
    if (q <= 0) {
        // Back in Before, the node fires its start callback again on the next way forward.
        N(i).phase = Phase::Before;
        if (!Fire(i, kRewind)) return false;
    }
    return true;
}

// Runs one move of a root under a fresh mark. True means that the tween is alive and no later move
// of it began meanwhile; on false the caller must leave its state alone. The outer root and mark
// are put back, so a callback may move other tweens in the middle of a move.
bool TweenEngine::MoveRoot(std::uint32_t i, double u, bool backward) {
    const std::uint32_t generation = N(i).generation;
    const std::uint32_t outerRoot = moveRoot_, outerMark = moveMark_;
    moveRoot_ = i;
    moveMark_ = W(i).moveMark = ++moves_;
    N(i).inRootMove = true;
    const bool moved = MoveTo(i, u, backward);
    const bool alive = Alive(i, generation);
    // If this move took mark 7 and a callback sent the same tween elsewhere under mark 8, the node
    // now holds 8 and this move gives way.
    const bool superseded = alive && W(i).moveMark != moveMark_;
    moveRoot_ = outerRoot;
    moveMark_ = outerMark;
    if (alive) N(i).inRootMove = false;
    return moved && alive && !superseded;
}

// ---------------------------------------------------------------------------------------------
// Building sequences

void TweenEngine::RefreshDuration(std::uint32_t i) {
    // Climbs to the root, because a longer child can lengthen every sequence around it.
    while (i != kNone) {
        Hot& n = N(i);
        Warm& w = W(i);
        if (n.kind == Kind::Sequence) {
            // Begins with the present duration, so a sequence grows here but never shrinks. A
            // child at 3 with full length 2 makes it at least 5.
            double end = n.duration;
            for (std::uint32_t c = w.firstChild; c != kNone; c = W(c).next)
                end = std::max(end, W(c).insertTime + W(c).full);
            n.duration = static_cast<float>(end);
        }
        // An endless node of zero duration gets a full length of 0, since it has no time to spend.
        if (w.loops < 0)
            w.full = n.duration > 0 ? kInfinity : 0;
        else
            w.full = static_cast<double>(n.duration) * w.loops;
        i = w.parent;
    }
}

bool TweenEngine::CanInsert(std::uint32_t seq, const Tween& child) {
    const Hot* c = Resolve(child);
    if (!c) return false;
    bool cycle = false;
    // Looks for the child among the sequence's ancestors and the sequence itself. A cycle in the
    // parent links would make RootOf and RefreshDuration run forever.
    for (std::uint32_t a = seq; a != kNone; a = W(a).parent) cycle = cycle || a == child.index_;
    if (cycle || c->inSequence) {
        Log::Error("A tween goes into one sequence only, never into itself or its own children.");
        return false;
    }
    return true;
}

// Links a child into a sequence by insertion time. The child must not be in a sequence yet, as its
// old links are overwritten unchecked.
void TweenEngine::AddChild(std::uint32_t seq, std::uint32_t child, double time) {
    Hot& c = N(child);
    Warm& cw = W(child);
    c.inSequence = true;
    c.playing = false;
    cw.parent = seq;
    cw.insertTime = time;
    cw.delayElapsed = cw.delay;
    // An endless child would make the sequence's duration infinite. The full length is set by hand
    // because RefreshDuration starts at the sequence and does not recompute the child's.
    if (cw.loops < 0) {
        Log::Warning("A tween with endless loops inside a sequence runs one step.");
        cw.loops = 1;
        c.singleStep = true;
        cw.full = c.duration;
    }
    Warm& s = W(seq);
    // Keep children ordered by insertion time; equal times stay in the order added.
    std::uint32_t after = s.lastChild;
    while (after != kNone && W(after).insertTime > time) after = W(after).prev;
    // With children at 0, 2 and 2, a new one at 1 goes after the first and a new one at 2 goes
    // last. If no child comes before it, it becomes the head.
    cw.prev = after;
    cw.next = after == kNone ? s.firstChild : W(after).next;
    if (cw.next != kNone)
        W(cw.next).prev = child;
    else
        s.lastChild = child;
    if (after != kNone)
        W(after).next = child;
    else
        s.firstChild = child;
    RefreshDuration(seq);
}

// ---------------------------------------------------------------------------------------------
// Operations behind the handles

std::uint32_t TweenEngine::RootOf(std::uint32_t i) {
    while (W(i).parent != kNone) i = W(i).parent;
    return i;
}

// During a move the direction of that move counts, as a goto can run back on a tween that plays
// forward. At rest a root reports its play direction.
bool TweenEngine::IsBackwards(std::uint32_t i) {
    const Hot& n = N(i);
    if (n.inSequence || n.inRootMove) return n.movingBackward;
    return n.playBackwards;
}

bool TweenEngine::IsPlaying(std::uint32_t i) {
    // Children have their own flag cleared by AddChild, so only the root's tells.
    return N(RootOf(i)).playing;
}

double TweenEngine::ElapsedOf(std::uint32_t i, bool includeLoops) {
    const Hot& n = N(i);
    if (includeLoops || n.duration <= 0) return n.position;
    if (n.phase == Phase::Done) return n.duration;
    const double local = std::fmod(n.position, static_cast<double>(n.duration));
    // At a step boundary this reports the end of the finished step, not the start of the next:
    // with duration 2, position 5 gives 1 and position 4 gives 2.
    return local == 0 && n.position > 0 ? n.duration : local;
}

void TweenEngine::Goto(std::uint32_t i, double position, bool andPlay, bool inPlace) {
    Hot& n = N(i);
    if (n.inSequence) return;
    const double target = std::clamp(position, 0.0, W(i).full);
    W(i).delayElapsed = W(i).delay;
    const bool backward = target < n.position;
    const bool saved = gotoInPlace_;
    // Saved and restored around the move because a callback may call Goto again; the flag holds
    // only if the target is the present position.
    gotoInPlace_ = inPlace && target == n.position;
    const bool alive = MoveRoot(i, target, backward);
    gotoInPlace_ = saved;
    // Skipped if a newer move took over, so that the newer call's play state stands.
    if (alive) N(i).playing = andPlay;
}

void TweenEngine::Rewind(std::uint32_t i) {
    if (N(i).inSequence) return;
    const std::uint32_t generation = N(i).generation;
    // Always a move back, so that a tween entered at 0 is left (rewind fired) too.
    if (MoveRoot(i, 0, true)) N(i).playing = false;
    // The delay is waited out again after a rewind, whereas Goto counts it as spent.
    if (Alive(i, generation)) W(i).delayElapsed = 0;
}

void TweenEngine::Complete(std::uint32_t i) {
    const Hot& n = N(i);
    if (n.inSequence || W(i).full == kInfinity) return;
    const std::uint32_t generation = n.generation;
    Goto(i, W(i).full, false, false);
    // Callbacks during the goto may already have killed the node, and its slot may hold another
    // tween; the generation tells.
    if (Alive(i, generation) && N(i).autoKill) KillNode(i);
}

void TweenEngine::Kill(std::uint32_t i, bool complete) {
    const Hot& n = N(i);
    if (n.inSequence) return;
    const std::uint32_t generation = n.generation;
    if (complete && W(i).full != kInfinity && n.phase != Phase::Done) Goto(i, W(i).full, false, false);
    if (Alive(i, generation)) KillNode(i);
}

}  // namespace engine
