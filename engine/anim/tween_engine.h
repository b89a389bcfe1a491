#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/anim/block_pool.h"
#include "engine/anim/tween.h"
#include "engine/core/engine.h"
#include "engine/core/math.h"
#include "engine/core/random.h"

namespace engine {

class Engine;

/// What a value tween interpolates.
enum class TweenValueKind : std::uint8_t { None, Float, Int, Vector2, Vector3, Color, Shake };

/// Parameters of a shake: the offset from the start runs through `vibrato` × duration turning points
/// and is back at zero at the end.
struct ShakeSettings {
    /// Largest offset per axis.
    Vector3 strength{1, 1, 0};
    /// Turning points per second.
    float vibrato = 10;
    /// Each turn reverses the direction and then turns it by up to this many degrees either way.
    float randomness = 90;
    /// Offsets are rounded to whole units.
    bool snapping = false;
    /// The strength falls linearly to zero over the duration.
    bool fadeOut = true;
    /// Where the shake's path is drawn from; the engine's stream when null.
    RandomStream* random = nullptr;
};

/// The tweening engine: pooled tweens and sequences, advanced once per frame after Update and the
/// routines. One engine at a time; Tweens (tweens.h) is the door to it.
class TweenEngine : public Subsystem {
public:
    /// Capacity reserved when none is asked for.
    static constexpr int kDefaultTweens = 200;
    static constexpr int kDefaultSequences = 50;

    TweenEngine();
    ~TweenEngine() override;
    TweenEngine(const TweenEngine&) = delete;
    TweenEngine& operator=(const TweenEngine&) = delete;

    /// The live engine, or nullptr.
    static TweenEngine* Current() { return current_; }
    /// The live engine; adds one to the current Engine as a subsystem when there is none yet.
    static TweenEngine* Require();

    /// Reserves room for this many tweens and sequences, with two callbacks and one state record
    /// per tween and one callback per sequence; creating within it allocates nothing.
    void SetCapacity(int tweens, int sequences);
    /// Nodes (tweens, sequences, sequence callbacks) that can exist without allocating.
    int Capacity() const { return static_cast<int>(chunks_.size()) * kChunkSize; }
    /// Tweens and sequences alive now, children included.
    int AliveCount() const { return alive_; }
    /// The most that were alive at once.
    int PeakAliveCount() const { return peak_; }

    /// Advances every playing standalone tween and sequence by `dt` seconds.
    void Update(float dt);
    /// Kills every tween, without completing.
    void KillAll();

    void AfterUpdate() override;

    /// A value tween from the value `reader` gives at its first start to `end`.
    Tween CreateValue(TweenValueKind kind, TweenReader reader, TweenWriter writer, const TweenValue& end,
                      float duration);
    /// A shake of a 3-vector around the value `reader` gives at its first start.
    Tween CreateShake(TweenReader reader, TweenWriter writer, float duration, const ShakeSettings& settings);
    /// An empty sequence.
    Sequence CreateSequence();

    /// Bytes of one tween's slot in the pool (what every tween, sequence or callback takes).
    static constexpr std::size_t SlotBytes() { return sizeof(Hot) + sizeof(Warm); }
    /// Bytes reserved by the pools now (slots, callback and state blocks, bookkeeping).
    std::size_t BytesReserved() const;

private:
    friend class Tween;
    friend class Sequence;

    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    static constexpr int kChunkSize = 1024;

    enum class Kind : std::uint8_t { Tweener, Sequence, Callback };
    enum class Phase : std::uint8_t { Before, Running, Done };
    // The first four bytes of a slot, which one compare checks on the update's fast path.
    struct Key {
        Kind kind = Kind::Tweener;
        TweenValueKind value = TweenValueKind::None;
        Phase phase = Phase::Before;
        bool playing : 1 = false;
        bool playBackwards : 1 = false;
        bool inSequence : 1 = false;
        bool singleStep : 1 = true;    // loops == 1
        bool customCurve : 1 = false;  // eased by an authored curve
        bool floatStore : 1 = false;   // the writer is a FloatStore
        bool quadratic : 1 = false;    // linear, out-quad or in-quad: see the slot's curvature
        bool unused : 1 = false;       // every bit of the key has a value
    };
    enum Slot : std::uint8_t { kStart, kUpdate, kStepComplete, kComplete, kRewind, kSlots };

    // What the update of a running single-step tween reads and writes: one cache line.
    struct alignas(64) Hot : Key {
        std::uint32_t generation = 0;  // 0 while free; right after the key, compared with it
        Ease ease = Ease::Default;
        std::uint8_t callbackMask = 0;
        std::int8_t curvature = 0;  // c of a quadratic curve f + c·f·(1 − f)
        bool movingBackward : 1 = false;
        bool inRootMove : 1 = false;
        bool autoKill : 1 = true;
        bool valuesRead : 1 = false;
        float duration = 0;
        float startF = 0, endF = 0;  // start.f[0] and end.f[0] of a float tween
        double position = 0;
        TweenWriter writer;
    };
    static std::uint32_t KeyOf(const Hot& n) {
        return std::bit_cast<std::uint32_t>(static_cast<const Key&>(n));
    }
    // The key and the generation in one load.
    static std::uint64_t KeyAndGeneration(const Hot& n) {
        std::uint64_t v;
        std::memcpy(&v, &n, sizeof v);
        return v;
    }
    static constexpr std::uint64_t Expected(std::uint32_t want, std::uint32_t generation) {
        return want | static_cast<std::uint64_t>(generation) << 32;
    }
    // Key bits that decide the update's paths, with the generation's bits in the masks. The fast
    // path: a playing single-step float tween with a quadratic curve writing a float, running
    // forward outside any sequence; the float path: the same with any float writer and curve.
    // When the key and the generation do not lie where KeyAndGeneration reads them, the masks
    // are 0 and match nothing.
    struct UpdateKeys {
        std::uint64_t fastMask = 0, floatMask = 0;
        std::uint32_t fastWant = 1, floatWant = 1;
    };
    static const UpdateKeys& Keys();
    static void SetEaseOf(Hot& n, Ease ease);
    static void SetWriterOf(Hot& n, TweenWriter writer);
    // The rest of a slot: read when a tween starts, loops, is sought, fires or is recycled.
    struct Warm {
        int loops = 1;
        LoopType loopType = LoopType::Restart;
        float delay = 0;
        float delayElapsed = 0;
        std::uint32_t moveMark = 0;    // the latest move of this node as a root
        std::uint8_t runningMask = 0;  // callbacks running now, called in place
        double full = 0;
        double insertTime = 0;
        double lastInsertTime = 0;
        TweenValue start, end;
        std::uint32_t parent = kNone, firstChild = kNone, lastChild = kNone, prev = kNone, next = kNone;
        std::uint32_t callbacks[kSlots] = {kNone, kNone, kNone, kNone, kNone};  // callback blocks
        std::uint32_t firstState = kNone;                                       // state records, newest first
        std::uint32_t extra = kNone;  // shake settings and authored curve
        TweenReader reader;
    };
    struct Chunk {
        Hot hot[kChunkSize];
        Warm warm[kChunkSize];
    };
    // A state record: a small header, then the caller's object.
    struct alignas(std::max_align_t) StateHeader {
        void (*destroy)(void*) = nullptr;
        void* object = nullptr;  // in the block, or on the heap
        std::uint32_t next = kNone;
        bool heap = false;
    };
    static constexpr std::size_t kStateBytes = 64;
    using CallbackPool = BlockPool<sizeof(TweenCallback)>;
    using StatePool = BlockPool<sizeof(StateHeader) + kStateBytes>;
    struct Extra {
        ShakeSettings shake;
        std::uint32_t shakeSeed = 0;
        std::shared_ptr<const AnimationCurve> curve;
    };
    static_assert(sizeof(Extra) <= kStateBytes + sizeof(StateHeader));

    struct RootEntry {
        Hot* node;  // slots never move
        std::uint32_t generation;
        std::uint32_t index;
    };
    // A callback set while the one it replaces runs; it takes the slot once that one returns.
    struct PendingCallback {
        std::uint32_t index;
        std::uint32_t generation;
        Slot slot;
        TweenCallback callback;
    };
    // Holds off recycling while callbacks may still run on a killed node.
    struct Scope {
        explicit Scope(TweenEngine& e) : engine(e) { ++engine.depth_; }
        ~Scope() {
            if (--engine.depth_ == 0) engine.Recycle();
        }
        TweenEngine& engine;
    };

    Hot& N(std::uint32_t i) { return chunks_[i / kChunkSize]->hot[i % kChunkSize]; }
    Warm& W(std::uint32_t i) { return chunks_[i / kChunkSize]->warm[i % kChunkSize]; }
    TweenCallback& CallbackAt(std::uint32_t block) {
        return *static_cast<TweenCallback*>(callbacks_.Get(block));
    }
    Extra& ExtraOf(std::uint32_t i);
    // The live node a handle names, or nullptr.
    static Hot* Resolve(const Tween& t);
    bool Alive(std::uint32_t i, std::uint32_t generation) { return N(i).generation == generation; }

    // Pool (tween_pool.cpp).
    void Grow(int nodes);
    std::uint32_t Allocate(Kind kind);
    void AddRoot(std::uint32_t i);
    void CompactRoots();
    void KillNode(std::uint32_t i);
    void Recycle();
    void WarnGrowth(const char* what, std::size_t capacity);
    void* AllocateState(std::uint32_t i, std::size_t size, std::size_t align, void (*destroy)(void*));

    // Callbacks (tween_callbacks.cpp).
    bool Fire(std::uint32_t i, Slot slot);
    void SetCallback(std::uint32_t i, Slot slot, TweenCallback callback);
    void TakePending(std::uint32_t i, Slot slot);
    static void SetCallbackOf(const Tween& t, Slot slot, TweenCallback callback);
    // A callback has moved the root being moved, which makes the rest of this move stale.
    bool Superseded() { return moveRoot_ != kNone && W(moveRoot_).moveMark != moveMark_; }

    // Values and the update (tween_update.cpp).
    void WriteValue(std::uint32_t i, double position, bool backward);
    // The value of a single-step float tween at `position`; updating and seeking share it, so
    // that both write the same bits.
    float FloatAt(std::uint32_t i, double position) {
        const Hot& n = N(i);
        const float f = Fraction(n, position);
        if (n.quadratic) return QuadValue(n, f);
        const double eased = EasedFractionSlow(i, f);
        return n.startF + (n.endF - n.startF) * static_cast<float>(eased);
    }
    static float Fraction(const Hot& n, double position) {
        // Positions stay within 0..duration, and the rounded quotient of such a position stays
        // within 0..1.
        return static_cast<float>(position) / n.duration;
    }
    // Linear, out-quad and in-quad are f + c·f·(1 − f) with c = 0, 1, −1: no branch for them.
    static float QuadValue(const Hot& n, float f) {
        const auto c = static_cast<float>(n.curvature);
        return n.startF + (n.endF - n.startF) * (f + c * f * (1 - f));
    }
    static void WriteFloat(Hot& n, float value) {
        if (n.floatStore) {
            const auto* store = n.writer.TargetUnchecked<FloatStore>();
            *store->target = value;
            return;
        }
        TweenValue out;
        out.f[0] = value;
        n.writer(out);
    }
    double EasedFraction(std::uint32_t i, double fraction) {
        const Hot& n = N(i);
        if (n.ease == Ease::Linear) return fraction;
        if (n.ease == Ease::OutQuad) return -fraction * (fraction - 2);
        return EasedFractionSlow(i, fraction);
    }
    double EasedFractionSlow(std::uint32_t i, double fraction);
    // A playing single-step float tween running forward inside its span to `target`, with a
    // quadratic curve, a FloatStore writer and no update callback: it crosses no boundary and
    // calls nothing. (A running tween has passed its delay.)
    static bool Plain(const Hot& n, std::uint32_t generation, double target, const UpdateKeys& keys) {
        return (KeyAndGeneration(n) & keys.fastMask) == Expected(keys.fastWant, generation) &&
               target < n.duration && !(n.callbackMask & (1u << kUpdate));
    }
    // Updates roots from `k` on while they are plain; the first that is not, or count.
    [[gnu::always_inline]] static inline std::size_t RunFast(const RootEntry* roots, std::size_t k,
                                                             std::size_t count, double step,
                                                             const UpdateKeys& keys);
    // One root's update off the fast path; false when the entry is stale.
    [[gnu::noinline]] bool Step(RootEntry e, float dt);
    void Advance(std::uint32_t i, float dt);
    Vector3 ShakeOffset(std::uint32_t i, double fraction);  // tween_shake.cpp

    // Moving along the time line (tween_seek.cpp). MoveTo moves node `i` to `u` seconds on its
    // own time line (unclamped), firing callbacks; false when the move must stop: the node (or
    // its root) died on the way, or a callback moved the root.
    bool MoveTo(std::uint32_t i, double u, bool backward);
    bool MoveRoot(std::uint32_t i, double u, bool backward);
    bool Apply(std::uint32_t i, double from, double to, bool backward);
    bool ApplySequence(std::uint32_t i, double from, double to, bool backward);
    bool PropagateLocal(std::uint32_t i, double from, double to, bool backward);
    void SilentSet(std::uint32_t i, Phase phase);
    void RefreshDuration(std::uint32_t i);
    bool CanInsert(std::uint32_t seq, const Tween& child);
    void AddChild(std::uint32_t seq, std::uint32_t child, double time);

    // Operations behind the handles. A goto `inPlace` to the position the node has applies its
    // values again and enters what begins there.
    void Goto(std::uint32_t i, double position, bool andPlay, bool inPlace);
    void Rewind(std::uint32_t i);
    void Kill(std::uint32_t i, bool complete);
    void Complete(std::uint32_t i);
    std::uint32_t RootOf(std::uint32_t i);
    bool IsBackwards(std::uint32_t i);
    bool IsPlaying(std::uint32_t i);
    double ElapsedOf(std::uint32_t i, bool includeLoops);

    std::vector<std::unique_ptr<Chunk>> chunks_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> graveyard_;
    std::vector<RootEntry> roots_;
    std::vector<PendingCallback> pending_;
    CallbackPool callbacks_;
    StatePool states_;
    int alive_ = 0;
    int peak_ = 0;
    int depth_ = 0;
    bool walkingRoots_ = false;
    bool gotoInPlace_ = false;
    bool warnedGrowth_ = false;
    std::uint32_t moveRoot_ = kNone;
    std::uint32_t moveMark_ = 0;
    std::uint32_t moves_ = 0;
    static inline std::uint32_t nextGeneration_ = 0;
    static inline TweenEngine* current_ = nullptr;
};

}  // namespace engine
