// Internal to the physics world: the shapes of triggers that ride no body, kept out of the
// Box2D world so that moving thousands of them costs no pair search among themselves.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <type_traits>
#include <variant>
#include <vector>

namespace engine {

/// A shape of one of the three kinds a collider makes.
using TriggerShapeValue = std::variant<b2CircleShape, b2PolygonShape, b2EdgeShape>;

/// Stored shapes, each with an owner and a proxy in a dynamic tree of their bounds.
class TriggerIndex {
public:
    TriggerIndex();

    /// Adds a shape placed at `xf`; returns its handle.
    int Add(const TriggerShapeValue& shape, int owner, const b2Transform& xf);
    void Remove(int handle);
    /// Replaces the shape behind a handle.
    void Replace(int handle, const TriggerShapeValue& shape, const b2Transform& xf);
    /// Moves a shape to `xf`.
    void Move(int handle, const b2Transform& xf, const b2Vec2& displacement);

    const b2Shape& ShapeOf(int handle) const;
    int OwnerOf(int handle) const { return entries_[static_cast<std::size_t>(handle)].owner; }

    /// Calls visit(handle) for every shape whose bounds may overlap `aabb`.
    template <class F>
    void Query(const b2AABB& aabb, F&& visit) const {
        struct Callback {
            const TriggerIndex* index;
            std::remove_reference_t<F>* visit;
            bool QueryCallback(int32 proxy) {
                (*visit)(static_cast<int>(reinterpret_cast<std::intptr_t>(index->tree_.GetUserData(proxy))));
                return true;
            }
        } callback{this, &visit};
        tree_.Query(&callback, aabb);
    }

private:
    struct Entry {
        TriggerShapeValue shape;
        int owner = -1;
        int proxy = -1;
    };
    static b2AABB Bounds(const b2Shape& shape, const b2Transform& xf);

    b2DynamicTree tree_;
    std::vector<Entry> entries_;
    std::vector<int> free_;
};

}  // namespace engine
