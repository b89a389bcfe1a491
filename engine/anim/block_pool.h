#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

/// Fixed-size blocks in chunks that never move, so that what lives in a block keeps its address
/// while the pool grows; owners keep 32-bit indices instead of pointers.
template <std::size_t Size>
class BlockPool {
public:
    static constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    static constexpr std::size_t kBlockSize = Size;

    /// Grows to hold at least `blocks` blocks.
    void Reserve(std::size_t blocks) {
        while (Capacity() < blocks) Grow();
    }
    /// A free block; the pool grows by a chunk when none is left (`grew` is set then).
    std::uint32_t Take(bool& grew) {
        grew = free_.empty();
        if (grew) Grow();
        const std::uint32_t i = free_.back();
        free_.pop_back();
        return i;
    }
    void Give(std::uint32_t i) { free_.push_back(i); }
    void* Get(std::uint32_t i) { return chunks_[i / kChunk]->blocks[i % kChunk].bytes; }
    std::size_t Capacity() const { return chunks_.size() * kChunk; }
    std::size_t InUse() const { return Capacity() - free_.size(); }
    /// Bytes of blocks and bookkeeping reserved.
    std::size_t BytesReserved() const {
        return chunks_.size() * sizeof(Chunk) + free_.capacity() * sizeof(std::uint32_t);
    }

private:
    static constexpr std::size_t kChunk = 1024;
    struct alignas(std::max_align_t) Block {
        unsigned char bytes[Size];
    };
    struct Chunk {
        Block blocks[kChunk];
    };
    void Grow() {
        const auto base = static_cast<std::uint32_t>(Capacity());
        chunks_.push_back(std::make_unique<Chunk>());
        free_.reserve(Capacity());
        // Lowest indices are taken first.
        for (std::uint32_t k = kChunk; k-- > 0;) free_.push_back(base + k);
    }

    std::vector<std::unique_ptr<Chunk>> chunks_;
    std::vector<std::uint32_t> free_;
};

}  // namespace engine
