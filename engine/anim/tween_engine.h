#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/core/engine.h"
#include "engine/core/math.h"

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

    /// Reserves room for this many tweens and sequences; creating within it allocates nothing.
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

private:
    friend class Tween;
    friend class Sequence;

    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    static constexpr int kChunkSize = 1024;
    static constexpr int kStateBytes = 160;
    static constexpr int kStateSlots = 6;

    enum class Kind : std::uint8_t { Tweener, Sequence, Callback };
    enum class Phase : std::uint8_t { Before, Running, Done };
    enum Slot : std::uint8_t { kStart, kUpdate, kStepComplete, kComplete, kRewind, kSlots };

    // Fields read on every update; what a running tween touches fits the first two cache lines.
    struct alignas(64) Node {
        std::uint32_t generation = 0;  // 0 while free
        Kind kind = Kind::Tweener;
        TweenValueKind value = TweenValueKind::None;
        Phase phase = Phase::Before;
        Ease ease = Ease::Default;
        LoopType loopType = LoopType::Restart;
        std::uint8_t callbackMask = 0;
        std::uint8_t runningMask = 0;  // callbacks running now, called in place
        bool inSequence = false;
        bool playing = false;
        bool playBackwards = false;
        bool movingBackward = false;
        bool inRootMove = false;
        bool autoKill = true;
        bool valuesRead = false;
        bool customCurve = false;
        int loops = 1;
        float duration = 0;
        float delay = 0;
        float delayElapsed = 0;
        double full = 0;
        double position = 0;
        TweenValue start, end;
        TweenWriter writer;
        std::uint32_t parent = kNone, firstChild = kNone, lastChild = kNone, prev = kNone, next = kNone;
        double insertTime = 0;
        double lastInsertTime = 0;
        std::uint32_t moveMark = 0;  // the latest move of this node as a root
    };
    // Fields read when a tween starts, fires a callback or is recycled.
    struct Cold {
        TweenReader reader;
        TweenCallback callbacks[kSlots];
        std::shared_ptr<const AnimationCurve> curve;
        ShakeSettings shake;
        std::uint32_t shakeSeed = 0;
        struct StateSlot {
            void (*destroy)(void*) = nullptr;
            void* object = nullptr;
            bool heap = false;
        };
        StateSlot states[kStateSlots];
        std::uint8_t stateCount = 0;
        std::uint16_t stateUsed = 0;
        alignas(std::max_align_t) unsigned char stateBytes[kStateBytes];
    };
    struct Chunk {
        Node nodes[kChunkSize];
        Cold cold[kChunkSize];
    };
    struct RootEntry {
        std::uint32_t index;
        std::uint32_t generation;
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

    Node& N(std::uint32_t i) { return chunks_[i / kChunkSize]->nodes[i % kChunkSize]; }
    Cold& C(std::uint32_t i) { return chunks_[i / kChunkSize]->cold[i % kChunkSize]; }
    static Node* Resolve(const Tween& t);
    bool Alive(std::uint32_t i, std::uint32_t generation) { return N(i).generation == generation; }

    void Grow(int nodes);
    std::uint32_t Allocate(Kind kind);
    void AddRoot(std::uint32_t i);
    void CompactRoots();
    void KillNode(std::uint32_t i);
    void Recycle();

    bool Fire(std::uint32_t i, Slot slot);
    void SetCallback(std::uint32_t i, Slot slot, TweenCallback callback);
    void TakePending(std::uint32_t i, Slot slot);
    // A callback has moved the root being moved, which makes the rest of this move stale.
    bool Superseded() { return moveRoot_ != kNone && N(moveRoot_).moveMark != moveMark_; }
    void* AllocateState(std::uint32_t i, std::size_t size, std::size_t align, void (*destroy)(void*));

    // Moves node `i` to `u` seconds on its own time line (unclamped), firing callbacks; false when
    // the move must stop: the node (or its root) died on the way, or a callback moved the root.
    bool MoveTo(std::uint32_t i, double u, bool backward);
    bool MoveRoot(std::uint32_t i, double u, bool backward);
    bool Apply(std::uint32_t i, double from, double to, bool backward);
    bool ApplySequence(std::uint32_t i, double from, double to, bool backward);
    bool PropagateLocal(std::uint32_t i, double from, double to, bool backward);
    void SilentSet(std::uint32_t i, Phase phase);
    void WriteValue(std::uint32_t i, double position, bool backward);
    Vector3 ShakeOffset(std::uint32_t i, double fraction);
    void Advance(std::uint32_t i, float dt);
    void RefreshDuration(std::uint32_t i);
    bool CanInsert(std::uint32_t seq, const Tween& child);
    void AddChild(std::uint32_t seq, std::uint32_t child, double time);
    double EasedFraction(std::uint32_t i, double fraction) {
        const Node& n = N(i);
        if (n.ease == Ease::Linear) return fraction;
        if (n.ease == Ease::OutQuad) return -fraction * (fraction - 2);
        return EasedFractionSlow(i, fraction);
    }
    double EasedFractionSlow(std::uint32_t i, double fraction);

    // Operations behind the handles. A goto `inPlace` to the position the node has applies its
    // values again and enters what begins there.
    void Goto(std::uint32_t i, double position, bool andPlay, bool inPlace);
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
    int alive_ = 0;
    int peak_ = 0;
    int depth_ = 0;
    bool walkingRoots_ = false;
    bool gotoInPlace_ = false;
    std::uint32_t moveRoot_ = kNone;
    std::uint32_t moveMark_ = 0;
    std::uint32_t moves_ = 0;
    bool warnedGrowth_ = false;
    static inline std::uint32_t nextGeneration_ = 0;
    static inline TweenEngine* current_ = nullptr;
};

}  // namespace engine
