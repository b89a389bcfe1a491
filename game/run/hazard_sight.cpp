#include "game/run/hazard_sight.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/convex_decomposition.h"
#include "engine/physics/polygon_collider_2d.h"
#include "engine/render/sprite_renderer.h"
#include "game/hazards/drawn_size_collider.h"
#include "game/run/note_base_gameplay.h"
#include "game/run/note_controller_gameplay.h"

namespace ZorvatGameplay {

using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kFar = std::numeric_limits<float>::max();
// Room taken at the first look, so that a dense song does not grow the arrays while it plays.
constexpr std::size_t kShapesPerSample = 2048;
constexpr std::size_t kPartsPerHazard = 48;

// A part that moves less than this between two looks is taken where it is.
constexpr float kStill = 0.1f;

float Length(Vector2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

float SegmentDistance2(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab{b.x - a.x, b.y - a.y}, ap{p.x - a.x, p.y - a.y};
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    const float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
    const float dx = p.x - a.x - ab.x * t, dy = p.y - a.y - ab.y * t;
    return dx * dx + dy * dy;
}

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    return std::sqrt(SegmentDistance2(p, a, b));
}

// Turns a collider's world shapes into sight shapes with their bounding discs.
class Sink final : public engine::ShapeSink {
public:
    explicit Sink(std::vector<SightShape>& out) : out_(out) {}
    /// The shapes that follow belong to collider `collider`, numbered from 0.
    void StartPart(std::uint32_t collider) { part_ = collider << 8; }
    void AddCircle(Vector2 centre, float radius) override {
        SightShape& s = Next();
        s.kind = SightShape::Kind::Circle;
        s.points[0] = s.centre = centre;
        s.radius = s.reach = radius;
    }
    void AddConvex(std::span<const Vector2> corners) override {
        if (corners.empty()) return;
        SightShape& s = Next();
        s.kind = SightShape::Kind::Convex;
        s.count = static_cast<std::uint8_t>(std::min<std::size_t>(corners.size(), s.points.size()));
        Vector2 sum;
        for (std::size_t i = 0; i < s.count; ++i) {
            s.points[i] = corners[i];
            sum = {sum.x + corners[i].x, sum.y + corners[i].y};
        }
        s.centre = {sum.x / s.count, sum.y / s.count};
        float far2 = 0;
        for (std::size_t i = 0; i < s.count; ++i) {
            const float dx = s.points[i].x - s.centre.x, dy = s.points[i].y - s.centre.y;
            far2 = std::max(far2, dx * dx + dy * dy);
        }
        s.reach = std::sqrt(far2);
    }
    void AddSegment(Vector2 a, Vector2 b, float radius) override {
        SightShape& s = Next();
        s.kind = SightShape::Kind::Segment;
        s.points[0] = a;
        s.points[1] = b;
        s.radius = radius;
        s.centre = {(a.x + b.x) / 2, (a.y + b.y) / 2};
        s.reach = Length({b.x - s.centre.x, b.y - s.centre.y}) + radius;
    }

private:
    SightShape& Next() {
        SightShape& s = out_.emplace_back();
        s.part = part_++;
        return s;
    }

    std::vector<SightShape>& out_;
    std::uint32_t part_ = 0;
};

float Cross3(Vector2 o, Vector2 a, Vector2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The corners of a shape as a polygon: a disc is its centre, a segment its two ends.
int CornersOf(const SightShape& s, Vector2* out) {
    switch (s.kind) {
        case SightShape::Kind::Circle:
            out[0] = s.points[0];
            return 1;
        case SightShape::Kind::Segment:
            out[0] = s.points[0];
            out[1] = s.points[1];
            return 2;
        case SightShape::Kind::Convex:
            for (std::size_t i = 0; i < s.count; ++i) out[i] = s.points[i];
            return s.count;
    }
    return 0;
}

// The hull of a part at two looks, grown by the larger of its two radii.
SightShape Hull(const SightShape& a, const SightShape& b) {
    std::array<Vector2, 32> p;
    int n = CornersOf(a, p.data());
    n += CornersOf(b, p.data() + n);
    std::sort(p.begin(), p.begin() + n,
              [](Vector2 u, Vector2 v) { return u.x < v.x || (u.x == v.x && u.y < v.y); });
    // Andrew's monotone chain.
    std::array<Vector2, 34> h;
    int m = 0;
    for (int i = 0; i < n; ++i) {
        while (m >= 2 && Cross3(h[m - 2], h[m - 1], p[i]) <= 0) --m;
        h[m++] = p[i];
    }
    for (int i = n - 2, low = m + 1; i >= 0; --i) {
        while (m >= low && Cross3(h[m - 2], h[m - 1], p[i]) <= 0) --m;
        h[m++] = p[i];
    }
    if (m > 1) --m;  // the last point repeats the first
    SightShape s;
    s.part = b.part;
    s.radius = std::max(a.radius, b.radius);
    if (m <= 2) {
        s.kind = SightShape::Kind::Segment;
        s.points[0] = h[0];
        s.points[1] = h[m - 1];
    } else {
        s.kind = SightShape::Kind::Convex;
        // More corners than a shape holds: every other one is dropped from the longest runs.
        const int keep = std::min<int>(m, static_cast<int>(s.points.size()));
        for (int i = 0; i < keep; ++i) s.points[static_cast<std::size_t>(i)] = h[i * m / keep];
        s.count = static_cast<std::uint8_t>(keep);
    }
    s.centre = {(a.centre.x + b.centre.x) / 2, (a.centre.y + b.centre.y) / 2};
    s.reach = Length({a.centre.x - s.centre.x, a.centre.y - s.centre.y}) + std::max(a.reach, b.reach);
    return s;
}

// Either winding: inside when p is on the same side of every edge; a shape shrunk to a point (or
// folded to a line) has no inside.
float ConvexDistance(const Vector2* points, std::size_t count, Vector2 p) {
    float nearest2 = kFar;
    int left = 0, right = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const Vector2 a = points[i], b = points[(i + 1) % count];
        nearest2 = std::min(nearest2, SegmentDistance2(p, a, b));
        const float side = Cross({b.x - a.x, b.y - a.y}, {p.x - a.x, p.y - a.y});
        left += side > 0;
        right += side < 0;
    }
    const bool inside = count >= 3 && (left == 0 || right == 0) && left + right > 0;
    const float nearest = std::sqrt(nearest2);
    return inside ? -nearest : nearest;
}

}  // namespace

float SightShape::Distance(Vector2 p) const {
    switch (kind) {
        case Kind::Circle:
            return Length({p.x - points[0].x, p.y - points[0].y}) - radius;
        case Kind::Segment:
            return SegmentDistance(p, points[0], points[1]) - radius;
        case Kind::Convex:
            return ConvexDistance(points.data(), count, p) - radius;
    }
    return kFar;
}

HazardSight::HazardSight() {
    for (auto& sample : shapes_) sample.reserve(kShapesPerSample);
}

float HazardSight::Clearance(int k, Vector2 p, float cutoff) const {
    float nearest = cutoff;
    for (const SightShape& s : Shapes(k)) {
        // The bounding disc rules most shapes out without the exact distance.
        const float dx = p.x - s.centre.x, dy = p.y - s.centre.y, within = nearest + s.reach;
        if (within > 0 && dx * dx + dy * dy >= within * within) continue;
        nearest = std::min(nearest, s.Distance(p));
    }
    return nearest;
}

void HazardSight::Watch(const NoteControllerGameplay* controller) {
    if (controller != controller_ || (controller && controller->GameplayNotes().size() != watchedNotes_)) {
        // A new run's hazards are met for the first time; a checkpoint reached leaves the list.
        const bool fresh = controller != controller_;
        controller_ = controller;
        watched_.clear();
        objects_.clear();
        components_.clear();
        sprites_.clear();
        colliders_.clear();
        watchedNotes_ = 0;
        if (controller) Index(*controller, fresh);
    }
}

void HazardSight::Index(const NoteControllerGameplay& controller, bool fresh) {
    const auto& notes = controller.GameplayNotes();
    watchedNotes_ = notes.size();
    watched_.reserve(notes.size());
    objects_.reserve(notes.size() * kPartsPerHazard);
    components_.reserve(notes.size() * kPartsPerHazard * 2);
    sprites_.reserve(notes.size() * kPartsPerHazard);
    for (const engine::Ref<NoteBaseGameplay>& ref : notes) {
        NoteBaseGameplay* note = ref.Get();
        if (!note) continue;
        Watched w;
        w.note = ref;
        w.objects = static_cast<std::uint32_t>(objects_.size());
        w.components = static_cast<std::uint32_t>(components_.size());
        w.sprites = static_cast<std::uint32_t>(sprites_.size());
        w.colliders = static_cast<std::uint32_t>(colliders_.size());
        Gather(note->GetGameObject(), w);
        w.objectsEnd = static_cast<std::uint32_t>(objects_.size());
        w.componentsEnd = static_cast<std::uint32_t>(components_.size());
        w.spritesEnd = static_cast<std::uint32_t>(sprites_.size());
        w.collidersEnd = static_cast<std::uint32_t>(colliders_.size());
        // A part whose outline follows its drawn size may keep that helper on another object.
        for (std::uint32_t c = w.components; c < w.componentsEnd; ++c)
            if (const auto* drawn = dynamic_cast<const DrawnSizeCollider*>(components_[c]))
                for (std::uint32_t h = w.colliders; h < w.collidersEnd; ++h)
                    if (static_cast<const engine::Collider2D*>(drawn->Collider.Get()) ==
                        colliders_[h].collider)
                        colliders_[h].drawn = drawn;
        // A hazard without a harmful part (a checkpoint, a shake, a vibration) is never looked at:
        // seeking it could shake the camera or buzz the device.
        if (w.collidersEnd == w.colliders) {
            objects_.resize(w.objects);
            components_.resize(w.components);
            sprites_.resize(w.sprites);
            continue;
        }
        // The scratch for drawn outlines takes its room before the run plays.
        for (std::uint32_t h = w.colliders; fresh && h < w.collidersEnd; ++h)
            if (colliders_[h].drawn) {
                const std::size_t paths = colliders_[h].drawn->DrawnPaths(paths_);
                for (std::size_t p = 0; p < paths; ++p) pieces_.AddPolygon(paths_[p]);
                pieces_.Clear();
            }
        watched_.push_back(w);
    }
    std::size_t most = 0, mostComponents = 0, mostSprites = 0;
    for (const Watched& w : watched_) {
        most = std::max<std::size_t>(most, w.objectsEnd - w.objects);
        mostComponents = std::max<std::size_t>(mostComponents, w.componentsEnd - w.components);
        mostSprites = std::max<std::size_t>(mostSprites, w.spritesEnd - w.sprites);
    }
    active_.reserve(most);
    poses_.reserve(most);
    enabled_.reserve(mostComponents);
    looks_.reserve(mostSprites);
}

void HazardSight::Gather(engine::GameObject* object, Watched& w) {
    if (!object) return;
    objects_.push_back(object);
    const bool trap = object->CompareTag("Trap");
    for (int i = 0; i < object->ComponentCount(); ++i) {
        engine::Component* c = object->GetComponentAt(i);
        components_.push_back(c);
        if (auto* sprite = dynamic_cast<engine::SpriteRenderer*>(c)) sprites_.push_back(sprite);
        if (auto* collider = dynamic_cast<engine::Collider2D*>(c); collider && trap)
            colliders_.push_back({collider, nullptr});
    }
    for (int i = 0; i < object->ChildCount(); ++i) Gather(object->GetChild(i), w);
}

void HazardSight::Save(const Watched& w) {
    active_.clear();
    poses_.clear();
    enabled_.clear();
    looks_.clear();
    for (std::uint32_t i = w.objects; i < w.objectsEnd; ++i) {
        const engine::GameObject* o = objects_[i];
        const engine::Transform* t = o->GetTransform();
        active_.push_back(o->ActiveSelf());
        poses_.push_back({t->LocalPosition(), t->LocalScale(), t->LocalRotation()});
    }
    for (std::uint32_t i = w.components; i < w.componentsEnd; ++i)
        enabled_.push_back(components_[i]->Enabled());
    for (std::uint32_t i = w.sprites; i < w.spritesEnd; ++i)
        looks_.push_back({sprites_[i]->Size(), sprites_[i]->GetColor()});
}

// Writes back only what differs, so that an unchanged part reads as unmoved.
void HazardSight::Restore(const Watched& w) {
    for (std::uint32_t i = w.objects; i < w.objectsEnd; ++i) {
        engine::GameObject* o = objects_[i];
        engine::Transform* t = o->GetTransform();
        const Pose& p = poses_[i - w.objects];
        if (!(t->LocalPosition() == p.position)) t->SetLocalPosition(p.position);
        if (!(t->LocalScale() == p.scale)) t->SetLocalScale(p.scale);
        if (t->LocalRotation() != p.rotation) t->SetLocalRotation(p.rotation);
    }
    for (std::uint32_t i = w.components; i < w.componentsEnd; ++i)
        components_[i]->SetEnabled(enabled_[i - w.components]);
    for (std::uint32_t i = w.sprites; i < w.spritesEnd; ++i) {
        const Look2D& l = looks_[i - w.sprites];
        if (!(sprites_[i]->Size() == l.size)) sprites_[i]->SetSize(l.size);
        if (!(sprites_[i]->GetColor() == l.color)) sprites_[i]->SetColor(l.color);
    }
    // Children first would wake nothing either way: activation is quiet here.
    for (std::uint32_t i = w.objects; i < w.objectsEnd; ++i) objects_[i]->SetActive(active_[i - w.objects]);
}

void HazardSight::Collect(const Watched& w, std::vector<SightShape>& out) {
    Sink sink(out);
    for (std::uint32_t i = w.colliders; i < w.collidersEnd; ++i) {
        const Harmful& h = colliders_[i];
        if (!h.collider->Enabled() || !h.collider->GetGameObject()->ActiveInHierarchy()) continue;
        sink.StartPart(i);
        // The outline follows the drawn size only once a frame: ahead of time it is mapped here.
        const std::size_t paths = h.drawn ? h.drawn->DrawnPaths(paths_) : 0;
        if (paths == 0) {
            h.collider->WorldShapes(sink);
            continue;
        }
        pieces_.Clear();
        for (std::size_t p = 0; p < paths; ++p) pieces_.AddPolygon(paths_[p]);
        // The collider's place in the world is affine: three points map every corner.
        const engine::Transform* t = h.collider->GetTransform();
        const Vector2 offset = h.collider->Offset();
        const Vector3 origin = t->TransformPoint({offset.x, offset.y, 0});
        const Vector3 ex = t->TransformPoint({offset.x + 1, offset.y, 0}) - origin;
        const Vector3 ey = t->TransformPoint({offset.x, offset.y + 1, 0}) - origin;
        std::array<Vector2, engine::ConvexPieces::kMaxPieceVertices> corners;
        for (int p = 0; p < pieces_.Count(); ++p) {
            const auto piece = pieces_.Piece(p);
            const std::size_t n = std::min(piece.size(), corners.size());
            for (std::size_t c = 0; c < n; ++c)
                corners[c] = {origin.x + ex.x * piece[c].x + ey.x * piece[c].y,
                              origin.y + ex.y * piece[c].x + ey.y * piece[c].y};
            sink.AddConvex(std::span<const Vector2>(corners.data(), n));
        }
    }
}

void HazardSight::Look() {
    for (auto& sample : shapes_) sample.clear();
    openHazards_ = 0;
    for (const Watched& w : watched_) {
        NoteBaseGameplay* note = w.note.Get();
        if (!note || note->NoteState != NoteState::Rhythm || !note->GetGameObject()->ActiveInHierarchy())
            continue;
        engine::Sequence& tween = note->MainTween;
        Collect(w, shapes_[0]);
        // A hazard played backwards (a revive's rewind) is not looked ahead of.
        if (!tween.IsActive() || tween.IsBackwards()) continue;
        ++openHazards_;
        const double elapsed = tween.ElapsedPrecise();
        const float duration = tween.Duration();
        const bool playing = tween.IsPlaying();
        Save(w);
        {
            const engine::GameObject::QuietActivation quiet;
            for (int k = 1; k <= kSamples; ++k) {
                const double at = elapsed + TimeOf(k);
                // Past its end a hazard is gone; seeking there would run its completion.
                if (at >= duration) break;
                tween.GotoPrecise(at);
                Collect(w, shapes_[static_cast<std::size_t>(k)]);
            }
            tween.GotoPrecise(elapsed);
            Restore(w);
        }
        if (playing) tween.Play();
    }
}

// Both looks list the parts in the same order (hazard by hazard, collider by collider), so
// that one pass pairs each part with its place at the look before.
void HazardSight::SweptNear(int k, Vector2 centre, float reach, std::vector<SightShape>& out) const {
    const auto& before = shapes_[static_cast<std::size_t>(k - 1)];
    const auto& now = shapes_[static_cast<std::size_t>(k)];
    const auto near = [&](Vector2 c, float r) {
        const float dx = centre.x - c.x, dy = centre.y - c.y, within = reach + r;
        return dx * dx + dy * dy < within * within;
    };
    std::size_t j = 0;
    // A part gone by the later look (its hazard ended, or it was switched off) is there until
    // then: it counts where it was.
    const auto vanished = [&](std::uint32_t upTo) {
        for (; j < before.size() && before[j].part < upTo; ++j)
            if (near(before[j].centre, before[j].reach)) out.push_back(before[j]);
    };
    for (const SightShape& s : now) {
        vanished(s.part);
        const SightShape* b = nullptr;
        if (j < before.size() && before[j].part == s.part) {
            if (before[j].kind == s.kind)
                b = &before[j];
            else if (near(before[j].centre, before[j].reach))
                out.push_back(before[j]);
            ++j;
        }
        const float moved = b ? Length({s.centre.x - b->centre.x, s.centre.y - b->centre.y}) : 0;
        if (!b || (moved <= kStill && std::fabs(s.reach - b->reach) <= kStill)) {
            if (near(s.centre, s.reach)) out.push_back(s);
            continue;
        }
        // The disc around both places rules a far part out before its hull is made.
        if (near({(s.centre.x + b->centre.x) / 2, (s.centre.y + b->centre.y) / 2},
                 moved / 2 + std::max(s.reach, b->reach)))
            out.push_back(Hull(*b, s));
    }
    vanished(std::numeric_limits<std::uint32_t>::max());
}

}  // namespace ZorvatGameplay
