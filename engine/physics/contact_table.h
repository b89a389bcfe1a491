#pragma once

#include <vector>

#include "engine/core/object.h"

namespace engine {

class Behaviour;
class Collider2D;

/// Which collider pairs touch, counted over their shape pairs, and what the behaviours were
/// last told. The physics listener feeds it during the step (and when shapes are removed);
/// Deliver then tells both objects of every change.
class ContactTable {
public:
    ContactTable();

    /// Shapes of a and b started touching.
    void Begin(Collider2D* a, Collider2D* b, bool trigger);
    /// Shapes of a and b stopped touching. `broken`: the shapes were removed for good (the
    /// collider was switched off), so the behaviours hear an end even if a rebuilt shape
    /// touches again before delivery.
    void End(const Collider2D* a, const Collider2D* b, bool broken);
    /// Calls the enter and exit callbacks for every pair whose touching changed since the last
    /// delivery; callbacks may switch colliders and objects on and off.
    void Deliver();
    /// Pairs the behaviours currently know as touching.
    int ReportedCount() const;

private:
    struct Pair {
        Ref<Collider2D> a, b;
        int touching = 0;          // shape pairs touching now
        bool trigger = false;      // kind of the current touching
        bool toldTrigger = false;  // kind the behaviours were told at the begin
        bool reported = false;     // the behaviours were told of a begin and no end since
        bool broken = false;
    };
    Pair* Find(ObjectId a, ObjectId b);
    void Notify(Collider2D* self, Collider2D* other, bool trigger, bool begin);

    std::vector<Pair> pairs_;
    std::vector<Behaviour*> listeners_;  // scratch of Notify
};

}  // namespace engine
