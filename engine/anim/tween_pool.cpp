// The tween engine's pool: slots, roots, killing and recycling, callback and state blocks.
#include <algorithm>
#include <functional>
#include <string>

#include "engine/anim/tween_engine.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"

namespace engine {

// The engine built last becomes the one that handles resolve against; handles of the former engine
// are then checked against this one's nodes.
TweenEngine::TweenEngine() {
    if (current_) Log::Warning("A second tween engine replaces the first.");
    current_ = this;
    pending_.reserve(16);
    SetCapacity(kDefaultTweens, kDefaultSequences);
}

TweenEngine::~TweenEngine() {
    // Runs while current_ is still set, so captured objects destroyed here can still use their
    // handles.
    KillAll();
    // An engine that was already replaced must not clear its successor's registration.
    if (current_ == this) current_ = nullptr;
}

// Creates the engine on first need as a subsystem of the running Engine; callers must expect null
// when there is no Engine either.
TweenEngine* TweenEngine::Require() {
    if (current_) return current_;
    if (Engine* engine = Engine::Current()) return engine->AddSubsystem(std::make_unique<TweenEngine>());
    return nullptr;
}

// Only ever grows the node pool; a smaller request leaves it as it is. Asking for 200 tweens and
// 50 sequences wants 250 nodes, 450 callback blocks and 200 state blocks.
void TweenEngine::SetCapacity(int tweens, int sequences) {
    tweens = std::max(0, tweens);
    sequences = std::max(0, sequences);
    const int wanted = tweens + sequences;
    if (wanted > Capacity()) Grow(wanted - Capacity());
    callbacks_.Reserve(static_cast<std::size_t>(2 * tweens + sequences));
    states_.Reserve(static_cast<std::size_t>(tweens));
}

// Builds, once, the masks and wanted values for testing a node's flags and generation in one
// 64-bit comparison. The float key accepts a running, playing, forward, single-loop float tweener
// outside a sequence. The fast key also demands a quadratic ease, a FloatStore writer and no
// custom curve.
const TweenEngine::UpdateKeys& TweenEngine::Keys() {
    static const UpdateKeys keys = [] {
        static_assert(sizeof(Key) == 4);
        Hot probe;
        probe.generation = 0x9E3779B9u;
        probe.kind = Kind::Callback;
        probe.playing = true;
        const std::uint64_t v = KeyAndGeneration(probe);
        // Confirms on a real node that the generation sits in the upper 32 bits and the flags in
        // the lower ones. With any other layout the masks would test the wrong bits, so default
        // keys are returned instead.
        if ((v >> 32) != probe.generation || static_cast<std::uint32_t>(v) != KeyOf(probe))
            return UpdateKeys{};
        Hot mask, want;
        // Fields filled with ones take part in the comparison and fields left at zero are ignored;
        // these values are bit patterns, not real kinds or phases.
        mask.kind = static_cast<Kind>(0xFF);
        mask.value = static_cast<TweenValueKind>(0xFF);
        mask.phase = static_cast<Phase>(0xFF);
        mask.playing = mask.playBackwards = mask.inSequence = mask.singleStep = true;
        mask.customCurve = mask.floatStore = mask.quadratic = mask.unused = false;
        want.kind = Kind::Tweener;
        want.value = TweenValueKind::Float;
        want.phase = Phase::Running;
        want.playing = want.singleStep = true;
        want.playBackwards = want.inSequence = want.customCurve = want.floatStore = want.quadratic = false;
        const std::uint32_t floatMask = KeyOf(mask);
        // The float mask has been taken by now, so adding these three bits narrows only the fast
        // mask.
        mask.customCurve = mask.floatStore = mask.quadratic = true;
        want.floatStore = want.quadratic = true;
        const std::uint32_t fastMask = KeyOf(mask);
        constexpr std::uint64_t generation = 0xFFFFFFFF00000000u;
        // The masks cover the whole generation while the wanted values leave that half zero, so a
        // generation still has to be merged in before a live node can match.
        return UpdateKeys{fastMask | generation, floatMask | generation, KeyOf(want) & fastMask,
                          KeyOf(want) & floatMask};
    }();
    return keys;
}

void TweenEngine::SetEaseOf(Hot& n, Ease ease) {
    n.ease = ease;
    // The three values fit t + c * t * (1 - t): at t = 0.5, c = 1 gives 0.75, c = -1 gives 0.25
    // and c = 0 gives 0.5. Other eases also get 0, so curvature means something only when
    // quadratic is set.
    n.curvature = ease == Ease::OutQuad ? 1 : ease == Ease::InQuad ? -1 : 0;
    n.quadratic = !n.customCurve && (ease == Ease::Linear || ease == Ease::OutQuad || ease == Ease::InQuad);
}

void TweenEngine::SetWriterOf(Hot& n, TweenWriter writer) {
    n.writer = std::move(writer);
    // Asks the stored writer, because the parameter has been moved from.
    n.floatStore = n.writer.Target<FloatStore>() != nullptr;
}

std::size_t TweenEngine::BytesReserved() const {
    return chunks_.size() * sizeof(Chunk) +
           (free_.capacity() + graveyard_.capacity()) * sizeof(std::uint32_t) +
           roots_.capacity() * sizeof(RootEntry) + callbacks_.BytesReserved() + states_.BytesReserved();
}

void TweenEngine::Grow(int nodes) {
    // Rounds up to whole chunks, so a request for one node more than a chunk holds adds two.
    // Chunks are allocated separately, which keeps node addresses fixed as the pool grows; root
    // entries rely on that.
    const int chunks = (nodes + kChunkSize - 1) / kChunkSize;
    for (int c = 0; c < chunks; ++c) {
        const auto base = static_cast<std::uint32_t>(chunks_.size() * kChunkSize);
        chunks_.push_back(std::make_unique<Chunk>());
        for (int k = kChunkSize - 1; k >= 0; --k) free_.push_back(base + static_cast<std::uint32_t>(k));
    }
    const auto capacity = static_cast<std::size_t>(Capacity());
    free_.reserve(capacity);
    graveyard_.reserve(capacity);
    roots_.reserve(capacity);
    // Lowest indices first, so that a fresh engine hands out nodes in memory order.
    std::sort(free_.begin(), free_.end(), std::greater<>());
}

void TweenEngine::WarnGrowth(const char* what, std::size_t capacity) {
    // One warning per engine, whichever pool grows first.
    if (warnedGrowth_) return;
    warnedGrowth_ = true;
    Log::Warning(std::string("Tween capacity of ") + std::to_string(capacity) + " " + what +
                 " exceeded; growing.");
}

std::uint32_t TweenEngine::Allocate(Kind kind) {
    if (free_.empty()) {
        WarnGrowth("nodes", static_cast<std::size_t>(Capacity()));
        Grow(kChunkSize);
    }
    const std::uint32_t i = free_.back();
    free_.pop_back();
    Hot& n = N(i);
    n = Hot{};
    W(i) = Warm{};
    SetEaseOf(n, kDefaultEase);
    // Generation 0 marks a free node or an empty handle, so the counter skips it on wrapping:
    // 0xFFFFFFFF is followed by 1.
    if (++nextGeneration_ == 0) ++nextGeneration_;
    n.generation = nextGeneration_;
    n.kind = kind;
    peak_ = std::max(peak_, ++alive_);
    return i;
}

void TweenEngine::AddRoot(std::uint32_t i) {
    // Compacting would shift the entries that Update is walking; it grows the list instead.
    if (roots_.size() == roots_.capacity() && !walkingRoots_) CompactRoots();
    roots_.push_back({&N(i), N(i).generation, i});
}

void TweenEngine::CompactRoots() {
    // Drops entries whose node was killed or reused, and nodes that now belong to a sequence.
    std::erase_if(roots_, [this](const RootEntry& e) {
        const Hot& n = N(e.index);
        return n.generation != e.generation || n.inSequence;
    });
}

void TweenEngine::KillNode(std::uint32_t i) {
    Hot& n = N(i);
    if (n.generation == 0) return;
    for (std::uint32_t c = W(i).firstChild; c != kNone;) {
        // Read before the kill, because at depth 0 the child is recycled at once and a new tween
        // could overwrite its links.
        const std::uint32_t next = W(c).next;
        KillNode(c);
        c = next;
    }
    // A stale generation makes every handle and root entry read as gone at once.
    if (++nextGeneration_ == 0) ++nextGeneration_;
    n.generation = nextGeneration_;
    n.playing = false;
    n.callbackMask = 0;
    W(i).firstChild = W(i).lastChild = kNone;
    graveyard_.push_back(i);
    --alive_;
    // At a greater depth the node waits in the graveyard with its callbacks and state intact, so
    // code still running from them keeps its captures.
    if (depth_ == 0) Recycle();
}

void TweenEngine::Recycle() {
    // Callbacks may create and kill tweens while their captures are destroyed here.
    ++depth_;
    while (!graveyard_.empty()) {
        const std::uint32_t i = graveyard_.back();
        graveyard_.pop_back();
        // Queued callbacks go by index, so leftovers would otherwise fire for the slot's next
        // tween.
        std::erase_if(pending_, [i](const PendingCallback& p) { return p.index == i; });
        Warm& w = W(i);
        w.reader.Reset();
        for (std::uint32_t& block : w.callbacks) {
            if (block == kNone) continue;
            // The slot is emptied before the destructor runs and the block given back only after
            // it, so re-entrant code can neither see nor reuse a half-destroyed callback.
            const std::uint32_t b = std::exchange(block, kNone);
            CallbackAt(b).~TweenCallback();
            callbacks_.Give(b);
        }
        while (w.firstState != kNone) {
            const std::uint32_t b = w.firstState;
            auto* header = static_cast<StateHeader*>(states_.Get(b));
            // Unlinked before destroy is called, and read while the block still holds the header.
            // States go newest first, as AllocateState pushes at the front.
            w.firstState = header->next;
            header->destroy(header->object);
            if (header->heap) ::operator delete(header->object);
            states_.Give(b);
        }
        if (w.extra != kNone) {
            static_cast<Extra*>(states_.Get(w.extra))->~Extra();
            states_.Give(std::exchange(w.extra, kNone));
        }
        Hot& n = N(i);
        n.writer.Reset();
        n.generation = 0;
        // Freed last, so a tween created by one of the destructors above cannot land in this slot.
        free_.push_back(i);
    }
    --depth_;
}

void TweenEngine::KillAll() {
    Scope scope(*this);
    // Children are skipped here because killing their sequence takes them along.
    for (const RootEntry& e : roots_)
        if (N(e.index).generation == e.generation && !N(e.index).inSequence) KillNode(e.index);
    // During a walk the entries stay in place; their stale generations mark them dead until
    // CompactRoots removes them.
    if (!walkingRoots_) roots_.clear();
}

Tween TweenEngine::CreateValue(TweenValueKind kind, TweenReader reader, TweenWriter writer,
                               const TweenValue& end, float duration) {
    const std::uint32_t i = Allocate(Kind::Tweener);
    Hot& n = N(i);
    Warm& w = W(i);
    n.value = kind;
    // A negative duration becomes 0, giving a tween of no length.
    n.duration = std::max(0.0f, duration);
    n.endF = end.f[0];
    SetWriterOf(n, std::move(writer));
    n.playing = true;  // starts by itself at the next update unless paused or put into a sequence
    w.full = n.duration;
    w.end = end;
    w.reader = std::move(reader);
    AddRoot(i);
    return Tween(i, n.generation);
}

Sequence TweenEngine::CreateSequence() {
    const std::uint32_t i = Allocate(Kind::Sequence);
    Hot& n = N(i);
    SetEaseOf(n, Ease::Linear);
    n.playing = true;
    AddRoot(i);
    return Sequence(i, n.generation);
}

// Creates the record on first use, so asking for it has a cost; test extra against kNone first
// when only looking.
TweenEngine::Extra& TweenEngine::ExtraOf(std::uint32_t i) {
    Warm& w = W(i);
    if (w.extra == kNone) {
        bool grew = false;
        w.extra = states_.Take(grew);
        if (grew) WarnGrowth("state records", states_.Capacity());
        ::new (states_.Get(w.extra)) Extra{};
    }
    return *static_cast<Extra*>(states_.Get(w.extra));
}

// The caller must construct its object in the returned memory before the node is recycled, since
// Recycle calls destroy on it unconditionally; destroy must therefore not be null.
void* TweenEngine::AllocateState(std::uint32_t i, std::size_t size, std::size_t align,
                                 void (*destroy)(void*)) {
    bool grew = false;
    const std::uint32_t b = states_.Take(grew);
    if (grew) WarnGrowth("state records", states_.Capacity());
    auto* header = ::new (states_.Get(b)) StateHeader{};
    header->destroy = destroy;
    // Small objects with ordinary alignment share the block with their header; others go to the
    // heap, and the heap flag tells Recycle to free them separately.
    if (size <= kStateBytes && align <= alignof(std::max_align_t)) {
        header->object = static_cast<unsigned char*>(states_.Get(b)) + sizeof(StateHeader);
    } else {
        header->object = ::operator new(size);
        header->heap = true;
    }
    header->next = W(i).firstState;
    W(i).firstState = b;
    return header->object;
}

}  // namespace engine
