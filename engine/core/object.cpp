#include "engine/core/object.h"

#include <cassert>
#include <unordered_map>
#include <vector>

#include "engine/core/object_registry.h"

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
};

// Process-wide so that a handle kept in a static outlives an engine instance and still reads
// as none; generations come from one counter and are never reused.
struct Registry {
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    std::uint32_t nextGeneration = 1;
};

Registry& Reg() {
    static Registry registry;
    return registry;
}

thread_local ObjectId pendingId{};
thread_local const std::unordered_map<std::uint64_t, ObjectId>* remap = nullptr;

std::uint64_t Key(ObjectId id) {
    return (static_cast<std::uint64_t>(id.index) << 32) | id.generation;
}

}  // namespace

namespace detail {

ObjectId ReserveId() {
    Registry& r = Reg();
    std::uint32_t index;
    if (!r.freeSlots.empty()) {
        index = r.freeSlots.back();
        r.freeSlots.pop_back();
    } else {
        index = static_cast<std::uint32_t>(r.slots.size());
        r.slots.emplace_back();
        // Objects are made before a run and may be destroyed during it: the free list has room
        // for every slot by then.
        if (r.freeSlots.capacity() < r.slots.capacity()) r.freeSlots.reserve(r.slots.capacity());
    }
    r.slots[index] = {nullptr, r.nextGeneration++};
    return {index, r.slots[index].generation};
}

void UseReservedIdForNextObject(ObjectId id) {
    pendingId = id;
}

void SetCloneRemap(const std::unordered_map<std::uint64_t, ObjectId>* table) {
    remap = table;
}

std::uint64_t RemapKey(ObjectId id) {
    return Key(id);
}

Object* Resolve(ObjectId id) {
    if (id.generation == 0) return nullptr;
    const Registry& r = Reg();
    if (id.index >= r.slots.size()) return nullptr;
    const Slot& s = r.slots[id.index];
    return s.generation == id.generation ? s.object : nullptr;
}

ObjectId RemapOnCopy(ObjectId id) {
    if (remap == nullptr || id.generation == 0) return id;
    const auto it = remap->find(Key(id));
    return it == remap->end() ? id : it->second;
}

}  // namespace detail

std::size_t Object::LiveCount() {
    std::size_t count = 0;
    for (const Slot& slot : Reg().slots) count += slot.object != nullptr;
    return count;
}

Object::Object() {
    if (pendingId.generation != 0) {
        id_ = pendingId;
        pendingId = {};
    } else {
        id_ = detail::ReserveId();
    }
    Reg().slots[id_.index].object = this;
}

Object::Object(const Object&) : Object() {}

Object::~Object() {
    Registry& r = Reg();
    Slot& s = r.slots[id_.index];
    assert(s.generation == id_.generation);
    s = {nullptr, 0};
    r.freeSlots.push_back(id_.index);
}

}  // namespace engine
