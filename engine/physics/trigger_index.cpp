/*
 * Keeps trigger shapes in a vector whose indices serve as handles, and mirrors each stored shape
 * as a proxy in a Box2D dynamic tree. The handle rides along as the proxy's user data, so a query
 * gets from tree to entry without a search. Removal puts the slot on a free list that later adds
 * drain first, so a handle is meaningful only until it is removed.
 */
#include "engine/physics/trigger_index.h"

namespace engine {

namespace {
const b2Shape& AsShape(const TriggerShapeValue& value) {
    return std::visit([](const auto& s) -> const b2Shape& { return s; }, value);
}
}  // namespace

TriggerIndex::TriggerIndex() {
    entries_.reserve(1024);
    free_.reserve(256);
}

b2AABB TriggerIndex::Bounds(const b2Shape& shape, const b2Transform& xf) {
    b2AABB aabb;
    shape.ComputeAABB(&aabb, xf, 0);
    return aabb;
}

int TriggerIndex::Add(const TriggerShapeValue& shape, int owner, const b2Transform& xf) {
    int handle;
    if (!free_.empty()) {
        handle = free_.back();
        free_.pop_back();
    } else {
        handle = static_cast<int>(entries_.size());
        entries_.emplace_back();
    }
    Entry& e = entries_[static_cast<std::size_t>(handle)];
    e.shape = shape;
    e.owner = owner;
    // The user data is the index and not the entry's address, because entries_ may reallocate as
    // it grows.
    e.proxy = tree_.CreateProxy(Bounds(AsShape(e.shape), xf),
                                reinterpret_cast<void*>(static_cast<std::intptr_t>(handle)));
    return handle;
}

void TriggerIndex::Remove(int handle) {
    Entry& e = entries_[static_cast<std::size_t>(handle)];
    tree_.DestroyProxy(e.proxy);
    e.proxy = -1;
    e.owner = -1;
    free_.push_back(handle);
}

void TriggerIndex::Replace(int handle, const TriggerShapeValue& shape, const b2Transform& xf) {
    Entry& e = entries_[static_cast<std::size_t>(handle)];
    e.shape = shape;
    // Zero displacement tells the tree to predict no motion for the new shape's box.
    tree_.MoveProxy(e.proxy, Bounds(AsShape(e.shape), xf), b2Vec2_zero);
}

void TriggerIndex::Move(int handle, const b2Transform& xf, const b2Vec2& displacement) {
    Entry& e = entries_[static_cast<std::size_t>(handle)];
    tree_.MoveProxy(e.proxy, Bounds(AsShape(e.shape), xf), displacement);
}

const b2Shape& TriggerIndex::ShapeOf(int handle) const {
    return AsShape(entries_[static_cast<std::size_t>(handle)].shape);
}

}  // namespace engine
