// The hazard base and the pools: placement drawn from the record, the edge operations, the
// operations on a stopped animation, the pools' copies and refusals, and the season sets.
#include "game/run/note_base_gameplay.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/anim/tweens.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/store/resource_store.h"
#include "game/charts/note_shape_data.h"
#include "game/run/gameplay_color.h"
#include "game/run/pool_helper.h"
#include "run_fixture.h"
#include "tests/support/temp_assets.h"

namespace {

using namespace ZorvatGameplay;
using engine::GameObject;
using engine::Vector2;

// A hazard whose main sequence is one float tween of a second; it opens up the edge operations.
class EdgeNote : public NoteBaseGameplay {
public:
    // The base runs first, then the sequence of an earlier Prepare() is stopped before MainTween
    // is overwritten, as otherwise the old one could go on writing to the same value.
    // KeepMainTween() comes last because it works on the finished sequence.
    void Prepare() override {
        NoteBaseGameplay::Prepare();
        ++prepares;
        Stop();
        MainTween = engine::Tweens::NewSequence();
        MainTween.Append(engine::Tweens::ToFloat(&value, 1, 1).SetEase(engine::Ease::Linear));
        KeepMainTween();
    }
    using NoteBaseGameplay::GetSide;
    using NoteBaseGameplay::Prepare;
    using NoteBaseGameplay::SideAngleAnchor;
    using NoteBaseGameplay::SidePosition;
    using NoteBaseGameplay::SidePositionAnchor;
    using NoteBaseGameplay::SidePositionAnchorRandom;
    using NoteBaseGameplay::SidePositionRandom;

    // The tween writes through this member's address. Being linear to 1 over one second from 0, it
    // makes the value equal to the elapsed seconds on the first run.
    float value = 0;
    int prepares = 0;
};

class NoteBaseTest : public zorvat::testing::RunTest {
protected:
    // The camera is set up before the screen size is read at the end, so that the size and the
    // notes' placement rest on the same view.
    NoteBaseTest() {
        GameObject* eye = GameObject::Create("Camera");
        eye->GetTransform()->SetLocalPosition({0, 0, -10});
        eye->AddComponent<engine::Camera>();
        // Kind 1 is listed twice on purpose, and the second template is not registered by this
        // fixture. The pool test relies on the first entry being the one used.
        assets.Write("Data/NoteIDTemplates.json", R"({"class": "NoteIDTemplates", "IDAndTemplates": [
            {"ID": 1, "Template": "Test/Edge"}, {"ID": 1, "Template": "Test/Other"}]})");
        // The root is given a position and scale far from the defaults, so a copy that comes out
        // of the pool at zero and unit scale must have been reset.
        engine::ResourceStore::RegisterTemplate("Test/Edge", [] {
            GameObject* root = GameObject::CreateTemplate("Edge");
            root->GetTransform()->SetLocalPosition({3, 4, 0});
            root->GetTransform()->SetLocalScale({2, 2, 2});
            root->AddComponent<EdgeNote>();
            return root;
        });
        // The tests use this as the distance from the centre to each edge: the left edge is at
        // -size.x and the right one at size.x.
        size = ScreenHelper::Size();
    }
    EdgeNote* Note() { return GameObject::Create("Note")->AddComponent<EdgeNote>(); }

    zorvat::testing::TempAssets assets;
    NoteArrowData record;
    Vector2 size;
};

TEST_F(NoteBaseTest, AnAnchoredCoordinateIsADistanceInwardFromItsEdge) {
    // With a zero size the edges would fall on the centre and the mirrored cases below would prove
    // little.
    ASSERT_GT(size.x, 0);
    // An anchor moves the origin to its edge and turns the axis inward, so x = 2 lies at 2 -
    // size.x from the left and at size.x - 2 from the right. The last case uses values outside
    // both enums and expects the centre.
    const struct {
        int leftRight, topBottom;
        float x, y;
    } cases[] = {
        {0, 0, 2, 1.5f},                    // from the centre
        {1, 2, 2 - size.x, 1.5f - size.y},  // left, bottom
        {2, 1, size.x - 2, size.y - 1.5f},  // right, top
        {3, 7, 0, 0},                       // no such anchors
    };
    EdgeNote* note = Note();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.leftRight) + "/" + std::to_string(c.topBottom));
        record.PositionX = 2;
        record.PositionY = 1.5f;
        record.AnchorLeftRight = static_cast<AnchorLeftRight>(c.leftRight);
        record.AnchorTopBottom = static_cast<AnchorTopBottom>(c.topBottom);
        // This one-argument overload belongs to the base. It can be called here only because
        // EdgeNote brings it back with a using declaration, as its own Prepare() would otherwise
        // hide it.
        note->Prepare(record);
        EXPECT_FLOAT_EQ(note->CachePosition.x, c.x);
        EXPECT_FLOAT_EQ(note->CachePosition.y, c.y);
        EXPECT_EQ(note->CachePosition.z, 0);
    }
}

TEST_F(NoteBaseTest, RandomPlacementIsDrawnOncePerRecordAndKeptAcrossARevive) {
    record.RandomScale = true;
    record.RandomScaleFrom = 1;
    record.RandomScaleTo = 2;
    record.RandomRotation = true;
    record.RandomRotationFrom = -30;
    record.RandomRotationTo = 30;
    // A fixed scale outside the range of 1 to 2, so a note that ignored RandomScale would fail the
    // bounds below.
    record.Scale = 9;
    EdgeNote* note = Note();
    std::set<float> scales;
    for (int i = 0; i < 50; ++i) {
        note->Prepare(record);
        EXPECT_GE(note->CacheScale, 1);
        EXPECT_LE(note->CacheScale, 2);
        EXPECT_GE(note->CacheRotation, -30);
        EXPECT_LE(note->CacheRotation, 30);
        scales.insert(note->CacheScale);
        const float scale = note->CacheScale, rotation = note->CacheRotation;
        // Puts the note in the state of an ended hazard, so that the revive has something to
        // reset. Prepare() without a record must return the state to None yet leave the drawn
        // scale and rotation alone.
        note->NoteState = NoteState::NotExist;
        note->Prepare();  // a revive
        EXPECT_EQ(note->CacheScale, scale);
        EXPECT_EQ(note->CacheRotation, rotation);
        EXPECT_EQ(note->NoteState, NoteState::None);
    }
    EXPECT_GT(scales.size(), 10u) << "drawn, not fixed";
}

TEST_F(NoteBaseTest, EdgeOperationsAnswerTheirEdgeAndNothingForAnyOtherSide) {
    EdgeNote* note = Note();
    // Both coordinates are non-zero and differ in size and sign, so a swapped axis shows. Each
    // edge replaces one coordinate and keeps the other.
    const Vector2 base{1.25f, -0.5f};
    EXPECT_EQ(note->SidePosition(Side::Left, base), Vector2(-size.x, -0.5f));
    EXPECT_EQ(note->SidePosition(Side::Right, base), Vector2(size.x, -0.5f));
    EXPECT_EQ(note->SidePosition(Side::Top, base), Vector2(1.25f, size.y));
    EXPECT_EQ(note->SidePosition(Side::Bottom, base), Vector2(1.25f, -size.y));
    EXPECT_EQ(note->SidePositionAnchor(Side::Top), Vector2(0, size.y));
    EXPECT_EQ(note->SidePositionAnchor(Side::Right), Vector2(size.x, 0));
    // The angles are compared as plain numbers, so Bottom must be -270 and an equivalent 90 would
    // fail.
    EXPECT_EQ(note->SideAngleAnchor(Side::Left), 0);
    EXPECT_EQ(note->SideAngleAnchor(Side::Right), -180);
    EXPECT_EQ(note->SideAngleAnchor(Side::Top), -90);
    EXPECT_EQ(note->SideAngleAnchor(Side::Bottom), -270);
    // The coordinate fixed by the edge must be exact in each draw, while the free one has only to
    // stay within the screen.
    for (int i = 0; i < 20; ++i) {
        const Vector2 left = note->SidePositionRandom(Side::Left);
        EXPECT_EQ(left.x, -size.x);
        EXPECT_LE(std::abs(left.y), size.y);
        const Vector2 bottom = note->SidePositionRandom(Side::Bottom);
        EXPECT_EQ(bottom.y, -size.y);
        EXPECT_LE(std::abs(bottom.x), size.x);
        // Unlike SidePositionRandom, this gives only the shift along the edge: for Top, y stays 0
        // and is not the edge's height.
        const Vector2 along = note->SidePositionAnchorRandom(Side::Top);
        EXPECT_EQ(along.y, 0);
        EXPECT_LE(std::abs(along.x), size.x);
    }
    // A value outside the enum must reach the fallback of each operation, a zero vector or a zero
    // angle.
    const Side none = static_cast<Side>(9);
    EXPECT_EQ(note->SidePosition(none, base), Vector2());
    EXPECT_EQ(note->SidePositionRandom(none), Vector2());
    EXPECT_EQ(note->SidePositionAnchor(none), Vector2());
    EXPECT_EQ(note->SidePositionAnchorRandom(none), Vector2());
    EXPECT_EQ(note->SideAngleAnchor(none), 0);
}

TEST_F(NoteBaseTest, GetSidePicksAnEdgeAwayFromTheQuadrant) {
    EdgeNote* note = Note();
    // A positive y offers Bottom and a negative one Top, and the horizontal choice is Right for a
    // negative x and Left otherwise. Points with y = 0 are the special ones: (-1, 0) has Top
    // alone, while the centre behaves like the upper right quadrant.
    const struct {
        float x, y;
        std::set<Side> sides;
    } cases[] = {
        {-1, 2, {Side::Bottom, Side::Right}},
        {-1, -2, {Side::Top, Side::Right}},
        {-1, 0, {Side::Top}},
        {0, 0, {Side::Bottom, Side::Left}},
        {2, 1, {Side::Bottom, Side::Left}},
        {2, -1, {Side::Top, Side::Left}},
    };
    for (const auto& c : cases) {
        // GetSide() reads the cached position, so the point can be set directly, with no record
        // prepared.
        note->CachePosition = {c.x, c.y, 0};
        std::set<Side> seen;
        // Enough draws that missing one of two equally likely sides is practically impossible,
        // which lets the whole set be compared.
        for (int i = 0; i < 64; ++i) seen.insert(note->GetSide());
        EXPECT_EQ(seen, c.sides) << c.x << ", " << c.y;
    }
}

TEST_F(NoteBaseTest, AStoppedAnimationStaysStillAndAMissingOneIsIgnored) {
    EdgeNote* note = Note();
    note->Pause();  // nothing built yet: every operation does nothing
    note->Play();
    note->Goto(0.5f);
    note->PlayBack();
    note->Stop();
    note->Prepare(record);
    // A quarter of a second into a linear one-second tween from 0 to 1 gives 0.25, and the jump
    // must leave the sequence paused.
    note->Goto(0.25f);
    EXPECT_FLOAT_EQ(note->value, 0.25f);
    EXPECT_FALSE(note->MainTween.IsPlaying());
    note->Stop();
    note->Play();
    Frames(20);
    EXPECT_FLOAT_EQ(note->value, 0.25f) << "not played again without a Prepare()";
    // Prepare() builds a fresh sequence, which is what makes Play() work again after Stop().
    note->Prepare();
    note->Play();
    Frames(20);
    EXPECT_GT(note->value, 0.25f);
}

TEST_F(NoteBaseTest, PoolsHandOutCopiesNamedLikeTheTemplateAndTakeEachBackOnce) {
    engine::LogCapture capture;
    GameObject* parent = GameObject::Create("Run");
    NoteBaseGameplay* note = PoolHelper::Get(NoteID::Arrow, parent->GetTransform());
    ASSERT_NE(note, nullptr);
    GameObject* object = note->GetGameObject();
    EXPECT_EQ(object->Name(), "Edge");
    EXPECT_EQ(note->GetTransform()->Parent(), parent->GetTransform());
    EXPECT_TRUE(object->ActiveSelf());
    // The template sits at (3, 4, 0) with a scale of 2, so these three checks see the reset and
    // not the template's own values.
    EXPECT_EQ(note->GetTransform()->LocalPosition(), engine::Vector3());
    EXPECT_EQ(note->GetTransform()->LocalScale(), engine::Vector3(1, 1, 1));
    EXPECT_EQ(note->GetTransform()->LocalRotation(), 0);
    EXPECT_EQ(PoolHelper::Instance()->NotePool.size(), 1u) << "a kind listed twice has one pool";

    EXPECT_EQ(PoolHelper::Get(NoteID::Lazer, parent->GetTransform()), nullptr);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "No pool for Lazer."));
    // A kind without a pool must leave the hazard untouched, neither reparented nor switched off.
    PoolHelper::Release(NoteID::Lazer, note);
    EXPECT_EQ(note->GetTransform()->Parent(), parent->GetTransform()) << "left where it is";

    // Moved off the origin first, so that the zero position found after the release proves a reset
    // on return.
    note->GetTransform()->SetLocalPosition({5, 5, 0});
    PoolHelper::Release(NoteID::Arrow, note);
    EXPECT_EQ(note->GetTransform()->Parent(), PoolHelper::Instance()->GetTransform());
    EXPECT_FALSE(object->ActiveSelf());
    EXPECT_EQ(note->GetTransform()->LocalPosition(), engine::Vector3());
    // Checked between the two releases, so that the single error counted next can come only from
    // the second one.
    EXPECT_EQ(capture.CountLevel(engine::LogLevel::Error), 0);
    PoolHelper::Release(NoteID::Arrow, note);
    EXPECT_EQ(capture.CountLevel(engine::LogLevel::Error), 1) << "a second return is refused";
    const PoolHelper::Pool* pool = PoolHelper::Instance()->PoolOf(NoteID::Arrow);
    // Had the second return been accepted, the same object would be idle twice and could be handed
    // to two owners.
    EXPECT_EQ(pool->CountInactive(), 1);
    // A null parent is accepted here. Getting the same pointer back, with the total still at one,
    // shows that no new copy was made.
    EXPECT_EQ(PoolHelper::Get(NoteID::Arrow, nullptr), note) << "the idle copy is reused";
    EXPECT_EQ(pool->CountAll(), 1);
}

TEST_F(NoteBaseTest, TheFirstSetOfASeasonIsItsColours) {
    // Season 2 appears twice with different colours and after season 3, so neither the last match
    // nor the array index would give the expected answer.
    assets.Write("Data/GameplayColor.json", R"({"class": "GameplayColor", "SeasonColors": [
        {"SeasonID": 3, "ColorAttack": {"r": 0, "g": 0, "b": 1, "a": 1}},
        {"SeasonID": 2, "ColorAttack": {"r": 1, "g": 0.5, "b": 0, "a": 0.75}},
        {"SeasonID": 0, "ColorAttack": {"r": 0, "g": 1, "b": 0, "a": 1}},
        {"SeasonID": 2, "ColorAttack": {"r": 1, "g": 1, "b": 1, "a": 1}}]})");
    // Drops an instance loaded earlier, so that the lookups below work on the file just written.
    GameplayColor::ReleaseInstance();
    const SeasonColor* autumn = GameplayColor::GetColor(SeasonID::Autumn);
    ASSERT_NE(autumn, nullptr);
    EXPECT_EQ(autumn->SeasonID, SeasonID::Autumn);
    EXPECT_EQ(autumn->ColorAttack, engine::Color(1, 0.5f, 0, 0.75f))
        << "the earlier set wins, alpha as authored";
    EXPECT_EQ(GameplayColor::GetColor(SeasonID::Summer), nullptr);
}

}  // namespace
