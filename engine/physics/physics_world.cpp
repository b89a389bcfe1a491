#include "engine/physics/physics_world.h"

#include <box2d/b2_time_of_impact.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/contact_table.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/physics/trigger_index.h"

namespace engine {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// A trigger that moves farther than this between two steps was placed there (a pooled part set
// back to its start, a seek), not carried: it meets what stands at its new place only.
constexpr float kMaxSweepDistance = 4.0f;
// Collider slots made with the world, and shapes of a slot before its lists grow (a capsule is
// three, a polygon its pieces).
constexpr std::size_t kColliderRoom = 1024;
constexpr std::size_t kShapeRoom = 4;

b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}

b2BodyType ToB2(BodyType type) {
    switch (type) {
        case BodyType::Dynamic:
            return b2_dynamicBody;
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
    }
    return b2_staticBody;
}

Collider2D* ColliderOf(b2Fixture* fixture) {
    return reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
}

// Where a transform stands in the world, as far as 2D physics can represent it.
struct Pose {
    Vector2 position;
    float rotation = 0;  // degrees
    bool operator==(const Pose&) const = default;
};

float Finite(float v) {
    return std::isfinite(v) ? v : 0.0f;
}

// Box2D asserts on non-finite input, so a broken transform reads as the origin.
Pose PoseOf(const Transform& t) {
    const Vector3 p = t.Position();
    return {{Finite(p.x), Finite(p.y)}, Finite(t.Rotation())};
}

// Identifies the placement of a transform and all its parents: it changes whenever any of
// them is moved, turned, scaled or reparented, so unchanged colliders are skipped cheaply.
std::uint64_t ChainKey(const Transform& t) {
    std::uint64_t key = 1469598103934665603ull;
    for (const Transform* p = &t; p; p = p->Parent()) {
        key = (key ^ reinterpret_cast<std::uintptr_t>(p)) * 1099511628211ull;
        key = (key ^ p->Version()) * 1099511628211ull;
    }
    return key;
}

Vector2 ScaleOf(const Transform& t) {
    const Vector3 s = t.LossyScale();
    return {Finite(s.x), Finite(s.y)};
}

// Farther from its object than any screen reaches (a broken chart's scale): Box2D's products of
// such coordinates overflow, and its hull and centroid checks abort.
constexpr float kMaxShapeReach = 1e6f;

bool WithinReach(float v) {
    return std::fabs(v) <= kMaxShapeReach;  // false for NaN and the infinities
}

bool WithinReach(Vector2 p) {
    return WithinReach(p.x) && WithinReach(p.y);
}

// Turns collider shapes into Box2D shapes, skipping what is too small or too far for Box2D to
// hold: a degenerate polygon would trip its hull builder, and a tween that scales from 0 passes
// there.
class ValidShapeSink : public ShapeSink {
public:
    void AddCircle(Vector2 center, float radius) override {
        if (!(radius > 0.5f * b2_linearSlop) || !WithinReach(radius) || !WithinReach(center)) return;
        b2CircleShape shape;
        shape.m_p = ToB2(center);
        shape.m_radius = radius;
        Emit(shape);
    }

    void AddConvex(std::span<const Vector2> corners) override {
        b2Vec2 points[b2_maxPolygonVertices];
        int n = 0;
        for (Vector2 c : corners) {
            if (!WithinReach(c)) return;
            bool near = false;
            for (int i = 0; i < n && !near; ++i)
                near = b2DistanceSquared(points[i], ToB2(c)) < b2_linearSlop * b2_linearSlop;
            if (near) continue;
            if (n == b2_maxPolygonVertices) return;
            points[n++] = ToB2(c);
        }
        if (n < 3) return;
        float area2 = 0, longest = 0;
        for (int i = 0; i < n; ++i) {
            const b2Vec2 a = points[i], b = points[(i + 1) % n];
            area2 += b2Cross(a, b);
            longest = b2Max(longest, b2Distance(a, b));
        }
        // Thinner than the contact slop everywhere: nothing Box2D can hold.
        if (std::fabs(area2) < 2.0f * b2_linearSlop * longest) return;
        b2PolygonShape shape;
        shape.Set(points, n);
        Emit(shape);
    }

    void AddSegment(Vector2 a, Vector2 b, float radius) override {
        if (!WithinReach(a) || !WithinReach(b) || !WithinReach(radius)) return;
        const b2Vec2 pa = ToB2(a), pb = ToB2(b);
        const float length = b2Distance(pa, pb);
        if (radius <= 0.5f * b2_linearSlop) {
            if (length < b2_linearSlop) return;
            b2EdgeShape shape;
            shape.SetTwoSided(pa, pb);
            Emit(shape);
            return;
        }
        // A thick segment is a capsule: a band and a disc at each end.
        if (!hasLastEnd_ || b2DistanceSquared(lastEnd_, pa) > b2_linearSlop * b2_linearSlop)
            AddCircle(a, radius);
        AddCircle(b, radius);
        lastEnd_ = pb;
        hasLastEnd_ = true;
        if (length < b2_linearSlop) return;
        const b2Vec2 d = (1.0f / length) * (pb - pa);
        const b2Vec2 n = radius * b2Vec2(-d.y, d.x);
        const Vector2 corners[4] = {{pa.x - n.x, pa.y - n.y},
                                    {pb.x - n.x, pb.y - n.y},
                                    {pb.x + n.x, pb.y + n.y},
                                    {pa.x + n.x, pa.y + n.y}};
        AddConvex(corners);
    }

protected:
    ~ValidShapeSink() = default;
    virtual void Emit(const b2CircleShape& shape) = 0;
    virtual void Emit(const b2PolygonShape& shape) = 0;
    virtual void Emit(const b2EdgeShape& shape) = 0;

private:
    b2Vec2 lastEnd_{0, 0};
    bool hasLastEnd_ = false;
};

// Shapes of a collider that rides a body (its own static one, or a Rigidbody2D's).
class FixtureSink final : public ValidShapeSink {
public:
    FixtureSink(b2Body* body, Collider2D* collider, std::vector<b2Fixture*>& out)
        : body_(body), collider_(collider), out_(out) {}

private:
    void Emit(const b2CircleShape& shape) override { Add(shape); }
    void Emit(const b2PolygonShape& shape) override { Add(shape); }
    void Emit(const b2EdgeShape& shape) override { Add(shape); }
    void Add(const b2Shape& shape) {
        b2FixtureDef def;
        def.shape = &shape;
        def.density = 1;
        def.friction = 0;
        def.restitution = 0;
        def.isSensor = collider_->IsTrigger();
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(collider_);
        out_.push_back(body_->CreateFixture(&def));
    }

    b2Body* body_;
    Collider2D* collider_;
    std::vector<b2Fixture*>& out_;
};

// Shapes of a trigger that rides no body, gathered before they go to the index.
class ShapeListSink final : public ValidShapeSink {
public:
    explicit ShapeListSink(std::vector<TriggerShapeValue>& out) : out_(out) {}

private:
    void Emit(const b2CircleShape& shape) override { out_.emplace_back(shape); }
    void Emit(const b2PolygonShape& shape) override { out_.emplace_back(shape); }
    void Emit(const b2EdgeShape& shape) override { out_.emplace_back(shape); }
    std::vector<TriggerShapeValue>& out_;
};

b2Transform ToB2(const Pose& pose) {
    return b2Transform(ToB2(pose.position), b2Rot(pose.rotation * math::kDegToRad));
}

// The straight path of a shape without a body between two poses, turning the short way round.
b2Sweep SweepOf(const Pose& from, const Pose& to) {
    float turn = std::remainder(to.rotation - from.rotation, 360.0f);
    if (!std::isfinite(turn)) turn = 0;
    b2Sweep sweep;
    sweep.localCenter.SetZero();
    sweep.c0 = ToB2(from.position);
    sweep.c = ToB2(to.position);
    sweep.a0 = from.rotation * math::kDegToRad;
    sweep.a = sweep.a0 + turn * math::kDegToRad;
    sweep.alpha0 = 0;
    return sweep;
}

// Whether two shapes, each moving along its sweep over the step, touch at some time of it.
bool TouchDuring(const b2Shape& a, const b2Sweep& sweepA, const b2Shape& b, int childB,
                 const b2Sweep& sweepB) {
    b2TOIInput input;
    input.proxyA.Set(&a, 0);
    input.proxyB.Set(&b, childB);
    input.sweepA = sweepA;
    input.sweepB = sweepB;
    input.tMax = 1;
    b2TOIOutput output;
    b2TimeOfImpact(&output, &input);
    return output.state == b2TOIOutput::e_touching || output.state == b2TOIOutput::e_overlapped;
}

}  // namespace

struct PhysicsWorld::Impl final : b2ContactListener {
    // Where a collider's shapes live.
    enum class Home {
        Body,    // fixtures on a Rigidbody2D's body
        Static,  // fixtures on a static body of its own (solid colliders without a body)
        Index,   // shapes in the trigger index (triggers without a body)
    };
    struct ColliderSlot {
        Collider2D* collider = nullptr;
        Home home = Home::Static;
        b2Body* ownBody = nullptr;
        int bodySlot = -1;
        std::vector<b2Fixture*> fixtures;
        std::vector<int> shapes;  // handles in the trigger index
        Pose pose;
        Pose from;  // index triggers: the pose at the last step, where this step's path starts
        std::int64_t settledAt = 0;  // step count when the shapes were placed
        bool moved = false;          // listed in `moved`
        Vector2 scale;
        std::uint64_t chain = 0;  // ChainKey at the last sync
        bool stale = false;       // shape rebuild pending
    };
    struct BodySlot {
        Rigidbody2D* rigidbody = nullptr;
        b2Body* body = nullptr;
        Pose written;    // pose of the transform after the last write-back or teleport
        b2Vec2 center0;  // centre of mass and angle before the current step
        float angle0 = 0;
    };
    // A collider on a body touching a trigger of the index.
    struct IndexPair {
        Collider2D* body;
        Collider2D* trigger;
        bool operator==(const IndexPair&) const = default;
        bool operator<(const IndexPair& o) const {
            return body != o.body ? std::less<>()(body, o.body) : std::less<>()(trigger, o.trigger);
        }
    };

    b2World world{b2Vec2(0, 0)};
    TriggerIndex index;
    std::vector<ColliderSlot> colliders;
    std::vector<int> freeColliders;
    std::vector<BodySlot> bodies;
    std::vector<int> freeBodies;
    int colliderCount = 0, bodyCount = 0;
    ContactTable contacts;
    bool removing = false;  // fixtures are being removed for good, not rebuilt
    std::vector<Collider2D*> scratch;
    std::vector<TriggerShapeValue> shapeScratch;
    std::vector<IndexPair> touching, touchingBefore;
    std::vector<int> moved;  // index triggers moved since the last step
    struct SweptPart {
        int slot;
        b2AABB bounds;
    };
    std::vector<SweptPart> swept;  // scratch of UpdateIndexContacts
    std::int64_t steps = 0;

    Impl() {
        world.SetAllowSleeping(false);  // a resting avatar must still meet hazards that move onto it
        world.SetContactListener(this);
        // Colliders register when switched on, which happens while a run plays: the slots, with
        // room for their shapes, are made with the world, and handed out lowest first.
        colliders.reserve(kColliderRoom);
        freeColliders.reserve(kColliderRoom);
        for (std::size_t i = 0; i < kColliderRoom; ++i) AddSlot();
        for (int i = static_cast<int>(kColliderRoom) - 1; i >= 0; --i) freeColliders.push_back(i);
        bodies.reserve(16);
        scratch.reserve(8);
        shapeScratch.reserve(16);
        touching.reserve(64);
        touchingBefore.reserve(64);
        moved.reserve(1024);
        swept.reserve(1024);
    }

    void AddSlot() {
        ColliderSlot& slot = colliders.emplace_back();
        slot.fixtures.reserve(kShapeRoom);
        slot.shapes.reserve(kShapeRoom);
        freeColliders.reserve(colliders.capacity());
    }

    void BeginContact(b2Contact* contact) override {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        contacts.Begin(ColliderOf(fa), ColliderOf(fb), fa->IsSensor() || fb->IsSensor());
    }

    void EndContact(b2Contact* contact) override {
        contacts.End(ColliderOf(contact->GetFixtureA()), ColliderOf(contact->GetFixtureB()), removing);
    }

    ColliderSlot& SlotOf(const Collider2D* c) { return colliders[static_cast<std::size_t>(c->slot_)]; }

    b2Body* BodyFor(const ColliderSlot& slot) const {
        return slot.home == Home::Body ? bodies[static_cast<std::size_t>(slot.bodySlot)].body : slot.ownBody;
    }

    // Ends the index contacts of a collider that leaves (or changes) for good.
    void ForgetIndexPairs(const Collider2D* c) {
        std::erase_if(touchingBefore, [&](const IndexPair& p) {
            if (p.body != c && p.trigger != c) return false;
            contacts.End(p.body, p.trigger, true);
            return true;
        });
    }

    void ClearShapes(ColliderSlot& slot) {
        if (b2Body* body = slot.home == Home::Index ? nullptr : BodyFor(slot))
            for (b2Fixture* f : slot.fixtures) body->DestroyFixture(f);
        slot.fixtures.clear();
        for (int handle : slot.shapes) index.Remove(handle);
        slot.shapes.clear();
    }

    void BuildShapes(ColliderSlot& slot) {
        const Transform& t = *slot.collider->GetTransform();
        slot.scale = ScaleOf(t);
        slot.stale = false;
        if (slot.home != Home::Index) {
            FixtureSink sink(BodyFor(slot), slot.collider, slot.fixtures);
            slot.collider->BuildShapes(sink, slot.scale);
            return;
        }
        // Same number of shapes (a collider that scales): replace them in place.
        shapeScratch.clear();
        ShapeListSink sink(shapeScratch);
        slot.collider->BuildShapes(sink, slot.scale);
        const b2Transform xf = ToB2(slot.pose);
        const int index_ = slot.collider->slot_;
        while (slot.shapes.size() > shapeScratch.size()) {
            index.Remove(slot.shapes.back());
            slot.shapes.pop_back();
        }
        for (std::size_t k = 0; k < shapeScratch.size(); ++k) {
            if (k < slot.shapes.size()) {
                index.Replace(slot.shapes[k], shapeScratch[k], xf);
            } else {
                slot.shapes.push_back(index.Add(shapeScratch[k], index_, xf));
            }
        }
    }

    // Places a collider: on its object's Rigidbody2D, in the index, or on a static body.
    void Settle(ColliderSlot& slot) {
        const Rigidbody2D* rb = slot.collider->GetComponent<Rigidbody2D>();
        slot.pose = PoseOf(*slot.collider->GetTransform());
        slot.from = slot.pose;
        slot.settledAt = steps;
        slot.ownBody = nullptr;
        slot.bodySlot = -1;
        if (rb && rb->slot_ >= 0) {
            slot.home = Home::Body;
            slot.bodySlot = rb->slot_;
        } else if (slot.collider->IsTrigger()) {
            slot.home = Home::Index;
        } else {
            slot.home = Home::Static;
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position = ToB2(slot.pose.position);
            def.angle = slot.pose.rotation * math::kDegToRad;
            slot.ownBody = world.CreateBody(&def);
        }
        BuildShapes(slot);
    }

    // Takes a collider's shapes out; `forGood` ends its contacts even if it comes back at once.
    void Unsettle(ColliderSlot& slot, bool forGood) {
        removing = forGood;
        if (forGood) ForgetIndexPairs(slot.collider);
        ClearShapes(slot);
        if (slot.ownBody) world.DestroyBody(slot.ownBody);
        slot.ownBody = nullptr;
        removing = false;
    }

    // Colliders of the rigidbody's object that are in the world.
    std::vector<Collider2D*>& CollidersOn(const Rigidbody2D* rb) {
        scratch.clear();
        if (GameObject* object = rb->GetGameObject()) object->GetComponents(scratch);
        std::erase_if(scratch, [](const Collider2D* c) { return c->slot_ < 0; });
        return scratch;
    }

    // The path an index trigger took since the last step, or none when it stood still, was
    // placed since, or jumped too far to have been carried.
    bool SweptPath(const ColliderSlot& ts, b2Sweep& sweep) const {
        if (!ts.moved || ts.settledAt == steps) return false;
        const Vector2 d = ts.pose.position - ts.from.position;
        if (!(d.x * d.x + d.y * d.y <= kMaxSweepDistance * kMaxSweepDistance)) return false;
        sweep = SweepOf(ts.from, ts.pose);
        return true;
    }

    // Bounds of a trigger's shape over its path since the last step, or at its place now.
    static b2AABB PathBounds(const b2Shape& shape, const ColliderSlot& ts, bool carried) {
        b2AABB bounds;
        shape.ComputeAABB(&bounds, ToB2(ts.pose), 0);
        if (carried) {
            b2AABB was;
            shape.ComputeAABB(&was, ToB2(ts.from), 0);
            bounds.Combine(was);
        }
        return bounds;
    }

    // The index triggers carried since the last step, each with the bounds of its whole path.
    void GatherSweptParts() {
        swept.clear();
        for (int slotIndex : moved) {
            const ColliderSlot& ts = colliders[static_cast<std::size_t>(slotIndex)];
            b2Sweep path;
            if (!ts.collider || ts.home != Home::Index || ts.shapes.empty() || !SweptPath(ts, path)) continue;
            SweptPart part{slotIndex, {}};
            for (std::size_t k = 0; k < ts.shapes.size(); ++k) {
                const b2AABB bounds = PathBounds(index.ShapeOf(ts.shapes[k]), ts, true);
                if (k == 0)
                    part.bounds = bounds;
                else
                    part.bounds.Combine(bounds);
            }
            swept.push_back(part);
        }
    }

    // Which colliders on moving bodies touch index triggers during the step: overlapping at its
    // end, or meeting on the way there, so that a fast part never passes through between two
    // steps. The changes go to the contact table.
    void UpdateIndexContacts() {
        touching.clear();
        GatherSweptParts();
        for (const BodySlot& bs : bodies) {
            if (!bs.rigidbody || bs.rigidbody->type_ == BodyType::Static) continue;
            const b2Transform& bodyXf = bs.body->GetTransform();
            b2Sweep bodySweep;
            bodySweep.localCenter = bs.body->GetLocalCenter();
            bodySweep.c0 = bs.center0;
            bodySweep.c = bs.body->GetWorldCenter();
            bodySweep.a0 = bs.angle0;
            bodySweep.a = bs.body->GetAngle();
            bodySweep.alpha0 = 0;
            const bool bodyMoved = bodySweep.c0 != bodySweep.c || bodySweep.a0 != bodySweep.a;
            for (b2Fixture* f = bs.body->GetFixtureList(); f; f = f->GetNext()) {
                Collider2D* own = ColliderOf(f);
                for (int child = 0; child < f->GetShape()->GetChildCount(); ++child) {
                    // The fixture's bounds cover the body's whole path through the step.
                    const b2AABB& reach = f->GetAABB(child);
                    auto test = [&](int handle) {
                        const ColliderSlot& ts = colliders[static_cast<std::size_t>(index.OwnerOf(handle))];
                        const IndexPair pair{own, ts.collider};
                        if (std::find(touching.begin(), touching.end(), pair) != touching.end()) return;
                        const b2Shape& shape = index.ShapeOf(handle);
                        bool touches = b2TestOverlap(&shape, 0, f->GetShape(), child, ToB2(ts.pose), bodyXf);
                        if (!touches) {
                            b2Sweep triggerSweep;
                            const bool triggerMoved = SweptPath(ts, triggerSweep);
                            if (!triggerMoved) triggerSweep = SweepOf(ts.pose, ts.pose);
                            if ((triggerMoved || bodyMoved) &&
                                b2TestOverlap(PathBounds(shape, ts, triggerMoved), reach))
                                touches = TouchDuring(shape, triggerSweep, *f->GetShape(), child, bodySweep);
                        }
                        if (touches) touching.push_back(pair);
                    };
                    index.Query(reach, test);
                    // Triggers whose path crossed the body's but that stand clear of it now.
                    for (const SweptPart& part : swept) {
                        if (!b2TestOverlap(part.bounds, reach)) continue;
                        const ColliderSlot& ts = colliders[static_cast<std::size_t>(part.slot)];
                        for (int handle : ts.shapes) {
                            const b2Shape& shape = index.ShapeOf(handle);
                            // Where it stands now, the query has seen it.
                            if (b2TestOverlap(PathBounds(shape, ts, false), reach)) continue;
                            if (b2TestOverlap(PathBounds(shape, ts, true), reach)) test(handle);
                        }
                    }
                }
            }
        }
        // This step's paths end here.
        for (int slotIndex : moved) {
            ColliderSlot& ts = colliders[static_cast<std::size_t>(slotIndex)];
            ts.moved = false;
            ts.from = ts.pose;
        }
        moved.clear();
        std::sort(touching.begin(), touching.end());
        // touchingBefore is sorted too: walk both.
        std::size_t a = 0, b = 0;
        while (a < touching.size() || b < touchingBefore.size()) {
            if (b == touchingBefore.size() || (a < touching.size() && touching[a] < touchingBefore[b])) {
                contacts.Begin(touching[a].body, touching[a].trigger, true);
                ++a;
            } else if (a == touching.size() || touchingBefore[b] < touching[a]) {
                contacts.End(touchingBefore[b].body, touchingBefore[b].trigger, false);
                ++b;
            } else {
                ++a;
                ++b;
            }
        }
        std::swap(touching, touchingBefore);
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    assert(!current_ && "only one PhysicsWorld at a time");
    current_ = this;
}

PhysicsWorld::~PhysicsWorld() {
    for (auto& slot : impl_->colliders)
        if (slot.collider) slot.collider->slot_ = -1;
    for (auto& slot : impl_->bodies)
        if (slot.rigidbody) slot.rigidbody->slot_ = -1;
    impl_->world.SetContactListener(nullptr);
    if (current_ == this) current_ = nullptr;
}

int PhysicsWorld::ColliderCount() const {
    return impl_->colliderCount;
}
int PhysicsWorld::BodyCount() const {
    return impl_->bodyCount;
}
int PhysicsWorld::TouchingPairCount() const {
    return impl_->contacts.ReportedCount();
}

// ---- Colliders ----

void PhysicsWorld::Register(Collider2D* collider) {
    if (collider->slot_ >= 0 || !collider->GetTransform()) return;
    Impl& m = *impl_;
    int index;
    if (!m.freeColliders.empty()) {
        index = m.freeColliders.back();
        m.freeColliders.pop_back();
    } else {
        index = static_cast<int>(m.colliders.size());
        m.AddSlot();
    }
    Impl::ColliderSlot& slot = m.colliders[static_cast<std::size_t>(index)];
    slot.collider = collider;
    slot.chain = 0;
    collider->slot_ = index;
    ++m.colliderCount;
    m.Settle(slot);
}

void PhysicsWorld::Unregister(Collider2D* collider) {
    if (collider->slot_ < 0) return;
    Impl& m = *impl_;
    Impl::ColliderSlot& slot = m.SlotOf(collider);
    m.Unsettle(slot, true);
    slot.collider = nullptr;
    slot.bodySlot = -1;
    m.freeColliders.push_back(collider->slot_);
    collider->slot_ = -1;
    --m.colliderCount;
}

void PhysicsWorld::Rebuild(Collider2D* collider, bool keepContacts) {
    if (collider->slot_ < 0) return;
    Impl& m = *impl_;
    Impl::ColliderSlot& slot = m.SlotOf(collider);
    if (keepContacts) {
        // Shape edits are gathered and applied once before the next step.
        slot.stale = true;
        return;
    }
    // A trigger that turns solid (or back) may change home; its contacts start anew.
    m.Unsettle(slot, true);
    m.Settle(slot);
}

Rigidbody2D* PhysicsWorld::BodyOf(const Collider2D* collider) const {
    if (collider->slot_ < 0) return nullptr;
    const Impl::ColliderSlot& slot = impl_->colliders[static_cast<std::size_t>(collider->slot_)];
    return slot.home == Impl::Home::Body ? impl_->bodies[static_cast<std::size_t>(slot.bodySlot)].rigidbody
                                         : nullptr;
}

// ---- Bodies ----

void PhysicsWorld::Register(Rigidbody2D* rb) {
    if (rb->slot_ >= 0 || !rb->GetTransform()) return;
    Impl& m = *impl_;
    int index;
    if (!m.freeBodies.empty()) {
        index = m.freeBodies.back();
        m.freeBodies.pop_back();
    } else {
        index = static_cast<int>(m.bodies.size());
        m.bodies.emplace_back();
    }
    Impl::BodySlot& slot = m.bodies[static_cast<std::size_t>(index)];
    slot.rigidbody = rb;
    slot.written = PoseOf(*rb->GetTransform());
    b2BodyDef def;
    def.type = ToB2(rb->type_);
    def.position = ToB2(slot.written.position);
    def.angle = slot.written.rotation * math::kDegToRad;
    def.linearVelocity = ToB2(rb->velocity_);
    def.fixedRotation = rb->freezeRotation_;
    def.gravityScale = 0;
    slot.body = m.world.CreateBody(&def);
    rb->slot_ = index;
    ++m.bodyCount;
    // Colliders that had no body until now ride the new one.
    for (Collider2D* c : m.CollidersOn(rb)) {
        Impl::ColliderSlot& cs = m.SlotOf(c);
        if (cs.home == Impl::Home::Body) continue;
        m.Unsettle(cs, cs.home == Impl::Home::Index);
        m.Settle(cs);
    }
}

void PhysicsWorld::Unregister(Rigidbody2D* rb) {
    if (rb->slot_ < 0) return;
    Impl& m = *impl_;
    const int index = rb->slot_;
    Impl::BodySlot& slot = m.bodies[static_cast<std::size_t>(index)];
    rb->slot_ = -1;  // colliders settling below must not find it
    // Colliders left behind stay where the object stands, without a body.
    for (Collider2D* c : m.CollidersOn(rb)) {
        Impl::ColliderSlot& cs = m.SlotOf(c);
        if (cs.home != Impl::Home::Body || cs.bodySlot != index) continue;
        m.Unsettle(cs, true);
        m.Settle(cs);
    }
    m.world.DestroyBody(slot.body);
    slot.body = nullptr;
    slot.rigidbody = nullptr;
    m.freeBodies.push_back(index);
    --m.bodyCount;
}

void PhysicsWorld::ApplyType(Rigidbody2D* rb) {
    b2Body* body = impl_->bodies[static_cast<std::size_t>(rb->slot_)].body;
    body->SetType(ToB2(rb->type_));
    body->SetFixedRotation(rb->freezeRotation_);
}

void PhysicsWorld::ApplyVelocity(Rigidbody2D* rb) {
    impl_->bodies[static_cast<std::size_t>(rb->slot_)].body->SetLinearVelocity(ToB2(rb->velocity_));
}

Vector2 PhysicsWorld::ReadVelocity(const Rigidbody2D* rb) const {
    const b2Vec2 v = impl_->bodies[static_cast<std::size_t>(rb->slot_)].body->GetLinearVelocity();
    return {v.x, v.y};
}

Vector2 PhysicsWorld::ReadPosition(const Rigidbody2D* rb) const {
    const b2Vec2 p = impl_->bodies[static_cast<std::size_t>(rb->slot_)].body->GetPosition();
    return {p.x, p.y};
}

// ---- Stepping ----

void PhysicsWorld::SyncTransforms() {
    Impl& m = *impl_;
    for (Impl::BodySlot& slot : m.bodies) {
        if (!slot.rigidbody) continue;
        const Pose pose = PoseOf(*slot.rigidbody->GetTransform());
        if (pose == slot.written) continue;
        slot.body->SetTransform(ToB2(pose.position), pose.rotation * math::kDegToRad);
        slot.written = pose;
    }
    for (Impl::ColliderSlot& slot : m.colliders) {
        if (!slot.collider) continue;
        const Transform& t = *slot.collider->GetTransform();
        const std::uint64_t chain = ChainKey(t);
        if (chain == slot.chain && !slot.stale) continue;
        slot.chain = chain;
        if (slot.home == Impl::Home::Body) {
            if (slot.stale || ScaleOf(t) != slot.scale) {
                m.ClearShapes(slot);
                m.BuildShapes(slot);
            }
            continue;
        }
        const Pose before = slot.pose;
        slot.pose = PoseOf(t);
        if (slot.home == Impl::Home::Index && !(slot.pose == before) && !slot.moved) {
            slot.moved = true;
            m.moved.push_back(static_cast<int>(&slot - m.colliders.data()));
        }
        if (slot.stale || ScaleOf(t) != slot.scale) {
            if (slot.home == Impl::Home::Static) m.ClearShapes(slot);
            if (slot.ownBody)
                slot.ownBody->SetTransform(ToB2(slot.pose.position), slot.pose.rotation * math::kDegToRad);
            m.BuildShapes(slot);  // index shapes are replaced in place at the new pose
            continue;
        }
        if (slot.pose == before) continue;
        if (slot.ownBody) {
            slot.ownBody->SetTransform(ToB2(slot.pose.position), slot.pose.rotation * math::kDegToRad);
        } else {
            const b2Transform xf = ToB2(slot.pose);
            const b2Vec2 displacement = ToB2(slot.pose.position - before.position);
            for (int handle : slot.shapes) m.index.Move(handle, xf, displacement);
        }
    }
}

void PhysicsWorld::FixedStep(float dt) {
    Impl& m = *impl_;
    SyncTransforms();
    for (Impl::BodySlot& slot : m.bodies) {
        if (!slot.rigidbody) continue;
        slot.center0 = slot.body->GetWorldCenter();
        slot.angle0 = slot.body->GetAngle();
    }
    m.world.Step(dt, kVelocityIterations, kPositionIterations);
    for (Impl::BodySlot& slot : m.bodies) {
        if (!slot.rigidbody || slot.rigidbody->type_ == BodyType::Static) continue;
        Transform& t = *slot.rigidbody->GetTransform();
        const b2Vec2 p = slot.body->GetPosition();
        t.SetPosition({p.x, p.y, t.Position().z});
        if (!slot.rigidbody->freezeRotation_) t.SetRotation(slot.body->GetAngle() * math::kRadToDeg);
        slot.written = PoseOf(t);
    }
    m.UpdateIndexContacts();
    ++m.steps;
    m.contacts.Deliver();
}

void PhysicsWorld::AfterUpdate() {
    const Engine* engine = Engine::Current();
    const float lag = engine ? static_cast<float>(engine->FixedStepLag()) : 0;
    for (Impl::BodySlot& slot : impl_->bodies) {
        if (!slot.rigidbody || slot.rigidbody->interpolation_ != RigidbodyInterpolation2D::Extrapolate ||
            slot.rigidbody->type_ == BodyType::Static)
            continue;
        Transform& t = *slot.rigidbody->GetTransform();
        // A transform moved by hand since the step is a teleport the next step takes up.
        if (!(PoseOf(t) == slot.written)) continue;
        const b2Vec2 p = slot.body->GetPosition() + lag * slot.body->GetLinearVelocity();
        t.SetPosition({p.x, p.y, t.Position().z});
        // The next step goes on from the body's own position, not from this one.
        slot.written = PoseOf(t);
    }
}

}  // namespace engine
