#include "game/charts/note_data_list.h"

#include <algorithm>

namespace ZorvatGameplay {

namespace {

// Blocks grow from the first to the largest, so that a short chart takes little and a long one
// a few allocations.
constexpr std::size_t kFirstBlock = 16 * 1024, kLargestBlock = 1024 * 1024;

}  // namespace

void NoteDataList::clear() {
    records_.clear();
    blocks_.clear();
    next_ = nullptr;
    left_ = blockSize_ = 0;
}

void* NoteDataList::AllocateInNewBlock(std::size_t size, std::size_t alignment) {
    const std::size_t grown = blocks_.empty() ? kFirstBlock : std::min(2 * blockSize_, kLargestBlock);
    blockSize_ = std::max(grown, size + alignment);
    blocks_.push_back(std::make_unique_for_overwrite<std::byte[]>(blockSize_));
    next_ = blocks_.back().get();
    left_ = blockSize_;
    return Allocate(size, alignment);
}

}  // namespace ZorvatGameplay
