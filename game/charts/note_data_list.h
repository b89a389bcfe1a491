#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/charts/note_base_data.h"

namespace ZorvatGameplay {

/// Deletes a record from CreateNoteData; one made in a record list's blocks it only destroys.
struct NoteDataDeleter {
    bool inBlock = false;
    NoteDataDeleter() = default;
    explicit NoteDataDeleter(bool madeInBlock) : inBlock(madeInBlock) {}
    NoteDataDeleter(std::default_delete<NoteBaseData>) {}  // NOLINT: a record from CreateNoteData
    void operator()(NoteBaseData* record) const {
        if (inBlock)
            record->~NoteBaseData();
        else
            delete record;
    }
};
using NoteDataPtr = std::unique_ptr<NoteBaseData, NoteDataDeleter>;

/// A song's records in chart order. Shared, so that a run keeps the records it took when the
/// catalogue is refreshed under it. Records read from a chart live in a few blocks of the
/// list's own rather than one allocation each.
class NoteDataList {
public:
    using value_type = NoteDataPtr;
    using const_iterator = std::vector<NoteDataPtr>::const_iterator;

    const_iterator begin() const { return records_.begin(); }
    const_iterator end() const { return records_.end(); }
    std::size_t size() const { return records_.size(); }
    bool empty() const { return records_.empty(); }
    const NoteDataPtr& operator[](std::size_t i) const { return records_[i]; }
    const NoteDataPtr& back() const { return records_.back(); }

    void push_back(NoteDataPtr record) { records_.push_back(std::move(record)); }
    void reserve(std::size_t n) { records_.reserve(n); }
    void clear();

    /// Room for a record of `size` bytes in the list's blocks; the record made there is then
    /// handed to push_back with NoteDataDeleter(true).
    void* Allocate(std::size_t size, std::size_t alignment) {
        const std::size_t pad = (alignment - reinterpret_cast<std::uintptr_t>(next_) % alignment) % alignment;
        if (pad + size > left_) return AllocateInNewBlock(size, alignment);
        std::byte* place = next_ + pad;
        next_ = place + size;
        left_ -= pad + size;
        return place;
    }

private:
    void* AllocateInNewBlock(std::size_t size, std::size_t alignment);
    // Declared before the records, so that the records are destroyed first.
    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    std::byte* next_ = nullptr;
    std::size_t left_ = 0;
    std::size_t blockSize_ = 0;
    std::vector<NoteDataPtr> records_;
};

}  // namespace ZorvatGameplay
