#include "engine/physics/physics_world.h"

#include <box2d/box2d.h>

#include <cassert>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/contact_table.h"
#include "engine/physics/rigidbody_2d.h"

namespace engine {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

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

// Turns collider shapes into fixtures, skipping what is too small for Box2D to hold: a
// degenerate polygon would trip its hull builder, and a tween that scales from 0 passes there.
class FixtureSink final : public ShapeSink {
public:
    FixtureSink(b2Body* body, Collider2D* collider, std::vector<b2Fixture*>& out)
        : body_(body), collider_(collider), out_(out) {}

    void AddCircle(Vector2 center, float radius) override {
        if (!(radius > 0.5f * b2_linearSlop) || !std::isfinite(center.x) || !std::isfinite(center.y)) return;
        b2CircleShape shape;
        shape.m_p = ToB2(center);
        shape.m_radius = radius;
        Add(shape);
    }

    void AddConvex(std::span<const Vector2> corners) override {
        b2Vec2 points[b2_maxPolygonVertices];
        int n = 0;
        for (Vector2 c : corners) {
            if (!std::isfinite(c.x) || !std::isfinite(c.y)) return;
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
        Add(shape);
    }

    void AddSegment(Vector2 a, Vector2 b, float radius) override {
        const b2Vec2 pa = ToB2(a), pb = ToB2(b);
        if (!pa.IsValid() || !pb.IsValid()) return;
        const float length = b2Distance(pa, pb);
        if (radius <= 0.5f * b2_linearSlop) {
            if (length < b2_linearSlop) return;
            b2EdgeShape shape;
            shape.SetTwoSided(pa, pb);
            Add(shape);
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

private:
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
    b2Vec2 lastEnd_{0, 0};
    bool hasLastEnd_ = false;
};

}  // namespace

struct PhysicsWorld::Impl final : b2ContactListener {
    struct ColliderSlot {
        Collider2D* collider = nullptr;
        b2Body* ownBody = nullptr;  // static body of a collider that rides no Rigidbody2D
        int bodySlot = -1;
        std::vector<b2Fixture*> fixtures;
        Pose pose;
        Vector2 scale;
        std::uint64_t chain = 0;  // ChainKey at the last sync
        bool stale = false;       // shape rebuild pending
    };
    struct BodySlot {
        Rigidbody2D* rigidbody = nullptr;
        b2Body* body = nullptr;
        Pose written;  // pose of the transform after the last write-back or teleport
    };

    b2World world{b2Vec2(0, 0)};
    std::vector<ColliderSlot> colliders;
    std::vector<int> freeColliders;
    std::vector<BodySlot> bodies;
    std::vector<int> freeBodies;
    int colliderCount = 0, bodyCount = 0;
    ContactTable contacts;
    bool removing = false;  // fixtures are being removed for good, not rebuilt
    std::vector<Collider2D*> scratch;

    Impl() {
        world.SetAllowSleeping(false);  // a resting avatar must still meet hazards that move onto it
        world.SetContactListener(this);
        colliders.reserve(1024);
        bodies.reserve(16);
        scratch.reserve(8);
    }

    void BeginContact(b2Contact* contact) override {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        contacts.Begin(ColliderOf(fa), ColliderOf(fb), fa->IsSensor() || fb->IsSensor());
    }

    void EndContact(b2Contact* contact) override {
        contacts.End(ColliderOf(contact->GetFixtureA()), ColliderOf(contact->GetFixtureB()), removing);
    }

    b2Body* BodyFor(const ColliderSlot& slot) const {
        return slot.bodySlot >= 0 ? bodies[static_cast<std::size_t>(slot.bodySlot)].body : slot.ownBody;
    }

    void DestroyFixtures(ColliderSlot& slot) {
        b2Body* body = BodyFor(slot);
        if (body)
            for (b2Fixture* f : slot.fixtures) body->DestroyFixture(f);
        slot.fixtures.clear();
    }

    void BuildFixtures(ColliderSlot& slot) {
        const Transform& t = *slot.collider->GetTransform();
        slot.scale = ScaleOf(t);
        slot.stale = false;
        FixtureSink sink(BodyFor(slot), slot.collider, slot.fixtures);
        slot.collider->BuildShapes(sink, slot.scale);
    }

    void AttachToOwnBody(ColliderSlot& slot) {
        slot.bodySlot = -1;
        slot.pose = PoseOf(*slot.collider->GetTransform());
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(slot.pose.position);
        def.angle = slot.pose.rotation * math::kDegToRad;
        slot.ownBody = world.CreateBody(&def);
    }

    void DetachFromOwnBody(ColliderSlot& slot) {
        if (slot.ownBody) world.DestroyBody(slot.ownBody);
        slot.ownBody = nullptr;
    }

    // Colliders of the rigidbody's object that are in the world.
    std::vector<Collider2D*>& CollidersOn(const Rigidbody2D* rb) {
        scratch.clear();
        if (GameObject* object = rb->GetGameObject()) object->GetComponents(scratch);
        std::erase_if(scratch, [](const Collider2D* c) { return c->slot_ < 0; });
        return scratch;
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
        m.colliders.emplace_back();
    }
    Impl::ColliderSlot& slot = m.colliders[static_cast<std::size_t>(index)];
    slot.collider = collider;
    collider->slot_ = index;
    ++m.colliderCount;
    const Rigidbody2D* rb = collider->GetComponent<Rigidbody2D>();
    if (rb && rb->slot_ >= 0) {
        slot.bodySlot = rb->slot_;
    } else {
        m.AttachToOwnBody(slot);
    }
    m.BuildFixtures(slot);
}

void PhysicsWorld::Unregister(Collider2D* collider) {
    if (collider->slot_ < 0) return;
    Impl& m = *impl_;
    Impl::ColliderSlot& slot = m.colliders[static_cast<std::size_t>(collider->slot_)];
    m.removing = true;
    m.DestroyFixtures(slot);
    m.DetachFromOwnBody(slot);
    m.removing = false;
    slot.collider = nullptr;
    slot.bodySlot = -1;
    m.freeColliders.push_back(collider->slot_);
    collider->slot_ = -1;
    --m.colliderCount;
}

void PhysicsWorld::Rebuild(Collider2D* collider, bool keepContacts) {
    if (collider->slot_ < 0) return;
    Impl& m = *impl_;
    Impl::ColliderSlot& slot = m.colliders[static_cast<std::size_t>(collider->slot_)];
    if (keepContacts) {
        // Shape edits are gathered and applied once before the next step.
        slot.stale = true;
        return;
    }
    m.removing = true;
    m.DestroyFixtures(slot);
    m.removing = false;
    m.BuildFixtures(slot);
}

Rigidbody2D* PhysicsWorld::BodyOf(const Collider2D* collider) const {
    if (collider->slot_ < 0) return nullptr;
    const int body = impl_->colliders[static_cast<std::size_t>(collider->slot_)].bodySlot;
    return body >= 0 ? impl_->bodies[static_cast<std::size_t>(body)].rigidbody : nullptr;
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
    // Colliders that were static until now ride the new body; their contacts carry over.
    for (Collider2D* c : m.CollidersOn(rb)) {
        Impl::ColliderSlot& cs = m.colliders[static_cast<std::size_t>(c->slot_)];
        if (cs.bodySlot >= 0) continue;
        m.DestroyFixtures(cs);
        m.DetachFromOwnBody(cs);
        cs.bodySlot = index;
        m.BuildFixtures(cs);
    }
}

void PhysicsWorld::Unregister(Rigidbody2D* rb) {
    if (rb->slot_ < 0) return;
    Impl& m = *impl_;
    const int index = rb->slot_;
    Impl::BodySlot& slot = m.bodies[static_cast<std::size_t>(index)];
    // Colliders left behind become static where the object stands.
    for (Collider2D* c : m.CollidersOn(rb)) {
        Impl::ColliderSlot& cs = m.colliders[static_cast<std::size_t>(c->slot_)];
        if (cs.bodySlot != index) continue;
        m.removing = true;
        m.DestroyFixtures(cs);
        m.removing = false;
        m.AttachToOwnBody(cs);
        m.BuildFixtures(cs);
    }
    m.world.DestroyBody(slot.body);
    slot.body = nullptr;
    slot.rigidbody = nullptr;
    m.freeBodies.push_back(index);
    rb->slot_ = -1;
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
        if (slot.stale || ScaleOf(t) != slot.scale) {
            m.DestroyFixtures(slot);
            m.BuildFixtures(slot);
        }
        if (!slot.ownBody) continue;
        const Pose pose = PoseOf(t);
        if (pose == slot.pose) continue;
        slot.ownBody->SetTransform(ToB2(pose.position), pose.rotation * math::kDegToRad);
        slot.pose = pose;
    }
}

void PhysicsWorld::FixedStep(float dt) {
    Impl& m = *impl_;
    SyncTransforms();
    m.world.Step(dt, kVelocityIterations, kPositionIterations);
    for (Impl::BodySlot& slot : m.bodies) {
        if (!slot.rigidbody || slot.rigidbody->type_ == BodyType::Static) continue;
        Transform& t = *slot.rigidbody->GetTransform();
        const b2Vec2 p = slot.body->GetPosition();
        t.SetPosition({p.x, p.y, t.Position().z});
        if (!slot.rigidbody->freezeRotation_) t.SetRotation(slot.body->GetAngle() * math::kRadToDeg);
        slot.written = PoseOf(t);
    }
    m.contacts.Deliver();
}

}  // namespace engine
