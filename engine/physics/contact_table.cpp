/*
 * Turns touches between single shapes into enter and exit callbacks for pairs of colliders. Begin
 * and End count the touching shape pairs and call no behaviour. Deliver later compares that count
 * with what the behaviours were last told, and reports the difference to both sides. A touch that
 * starts and ends between two deliveries is therefore not reported.
 */
#include "engine/physics/contact_table.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/collider_2d.h"

namespace engine {

ContactTable::ContactTable() {
    pairs_.reserve(256);
    listeners_.reserve(16);
}

ContactTable::Pair* ContactTable::Find(ObjectId a, ObjectId b) {
    for (Pair& p : pairs_) {
        const ObjectId pa = p.a.Id(), pb = p.b.Id();
        // The two colliders may arrive in either order, so both orders name the same pair.
        if ((pa == a && pb == b) || (pa == b && pb == a)) return &p;
    }
    return nullptr;
}

void ContactTable::Begin(Collider2D* a, Collider2D* b, bool trigger) {
    Pair* pair = Find(a->Id(), b->Id());
    if (!pair) {
        pairs_.push_back({});
        pair = &pairs_.back();
        pair->a = a;
        pair->b = b;
    }
    // A pair already reported keeps its kind while more of its shapes touch; a broken one is about
    // to be reported anew.
    if (!pair->reported || pair->broken) pair->trigger = trigger;
    ++pair->touching;
}

void ContactTable::End(const Collider2D* a, const Collider2D* b, bool broken) {
    Pair* pair = Find(a->Id(), b->Id());
    if (!pair) return;
    if (pair->touching > 0) --pair->touching;
    // While other shapes of the pair still touch, the removal of one is no end.
    if (broken && pair->touching == 0) pair->broken = true;
}

void ContactTable::Notify(Collider2D* self, Collider2D* other, bool trigger, bool begin) {
    GameObject* object = self->GetGameObject();
    if (!object || !object->ActiveInHierarchy()) return;
    listeners_.clear();
    object->GetComponents(listeners_);
    for (Behaviour* b : listeners_) {
        // Asked just before the call, as an earlier callback of this loop may have switched the
        // behaviour off.
        if (!b->IsActiveAndEnabled()) continue;
        if (trigger) {
            begin ? b->OnTriggerEnter2D(other) : b->OnTriggerExit2D(other);
        } else {
            begin ? b->OnCollisionEnter2D(other) : b->OnCollisionExit2D(other);
        }
    }
}

void ContactTable::Deliver() {
    // A callback that switches a collider off changes pairs already visited: go round again.
    for (int round = 0; round < 8; ++round) {
        bool changed = false;
        for (std::size_t i = 0; i < pairs_.size(); ++i) {
            Collider2D* a = pairs_[i].a.Get();
            Collider2D* b = pairs_[i].b.Get();
            if (!a || !b) {
                // One side was destroyed: nothing can be passed as the other collider.
                pairs_[i].reported = false;
                pairs_[i].touching = 0;
                continue;
            }
            if (pairs_[i].reported && (pairs_[i].broken || pairs_[i].touching == 0)) {
                // The flags change before the callbacks run, so an End made inside one is recorded
                // on top and found by the next round.
                pairs_[i].reported = false;
                pairs_[i].broken = false;
                changed = true;
                // The exit has the kind of the enter it answers, even if the collider has changed
                // kind since.
                const bool trigger = pairs_[i].toldTrigger;
                Notify(a, b, trigger, false);
                Notify(b, a, trigger, false);
            }
            if (!pairs_[i].reported && pairs_[i].touching > 0) {
                pairs_[i].reported = true;
                pairs_[i].broken = false;
                pairs_[i].toldTrigger = pairs_[i].trigger;
                changed = true;
                const bool trigger = pairs_[i].trigger;
                Notify(a, b, trigger, true);
                Notify(b, a, trigger, true);
            }
        }
        // Changes still open after eight rounds stay in the flags for the next delivery.
        if (!changed) break;
    }
    std::erase_if(pairs_, [](const Pair& p) { return p.touching == 0 && !p.reported; });
}

int ContactTable::ReportedCount() const {
    return static_cast<int>(
        std::count_if(pairs_.begin(), pairs_.end(), [](const Pair& p) { return p.reported; }));
}

}  // namespace engine
