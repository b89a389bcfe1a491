/*
 * Gives a hazard its record and placement, and steers its main animation. Preparing with a record
 * fixes position, scale and rotation first and then calls the virtual Prepare(), where a kind
 * builds its sequence from those cached values. The side helpers serve the kinds with points and
 * angles of the screen edges, in coordinates centred on the screen, where ScreenHelper::Size() is
 * the distance from the centre to an edge.
 */
#include "game/run/note_base_gameplay.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "game/core/random_helper.h"
#include "game/core/screen_helper.h"

namespace ZorvatGameplay {

using engine::Vector2;

// MainTween is left out of the list, so the copy starts with an empty one and needs its own
// Prepare(). NoteData is copied as a pointer: both hazards then read the same record.
NoteBaseGameplay::NoteBaseGameplay(const NoteBaseGameplay& other)
    : engine::Behaviour(other),
      SeasonColor(other.SeasonColor),
      NoteState(other.NoteState),
      NoteData(other.NoteData),
      CachePosition(other.CachePosition),
      CacheScale(other.CacheScale),
      CacheRotation(other.CacheRotation) {}

// Leaves the cached placement alone, so a hazard prepared again after a revive keeps the position,
// scale and rotation drawn the first time.
void NoteBaseGameplay::Prepare() {
    NoteState = ZorvatGameplay::NoteState::None;
}

void NoteBaseGameplay::Prepare(const ZorvatGameplay::SeasonColor& seasonColor) {
    SeasonColor = seasonColor;
}

// Only the address of `data` is kept, so the record must outlive the hazard's use of it. NoteData
// is set first because CalculatePosition() reads it.
void NoteBaseGameplay::Prepare(const NoteBaseData& data) {
    NoteData = &data;
    CachePosition = data.RandomPosition ? ScreenHelper::GetNextPoint() : engine::Vector3(CalculatePosition());
    // Scale is drawn before rotation from the same generator; swapping the two would change what a
    // given seed produces.
    CacheScale =
        data.RandomScale ? engine::Random::Range(data.RandomScaleFrom, data.RandomScaleTo) : data.Scale;
    CacheRotation = data.RandomRotation
                        ? engine::Random::Range(data.RandomRotationFrom, data.RandomRotationTo)
                        : data.Rotation;
    // Comes last, since the override of the kind reads the values cached above.
    Prepare();
}

void NoteBaseGameplay::PhaseStart() {
    GetGameObject()->SetActive(true);
}

void NoteBaseGameplay::PhaseEnd() {
    GetGameObject()->SetActive(false);
}

void NoteBaseGameplay::Play() {
    MainTween.PlayForward();
}

void NoteBaseGameplay::Stop() {
    MainTween.Kill(false);
}

void NoteBaseGameplay::Pause() {
    MainTween.Pause();
}

void NoteBaseGameplay::PlayBack() {
    MainTween.PlayBackwards();
}

void NoteBaseGameplay::Goto(float timeGoto) {
    MainTween.Goto(timeGoto, false);
}

void NoteBaseGameplay::KeepMainTween() {
    MainTween.SetAutoKill(false);
    MainTween.Pause();
}

// The callback holds a Ref instead of `this`, so a hazard destroyed before completion is found as
// null. A position computed from the record never came from the grid and is not handed back.
void NoteBaseGameplay::ReleasePointOnComplete() {
    const engine::Ref<NoteBaseGameplay> self(this);
    MainTween.OnComplete([self] {
        const NoteBaseGameplay* note = self.Get();
        if (note && note->NoteData && note->NoteData->RandomPosition)
            ScreenHelper::ReleasePointAction.Invoke(note->CachePosition);
    });
}

// An anchored coordinate is measured inward from its edge: with a size of (9, 5) and PositionY 1,
// Top gives y = 4 and Bottom gives y = -4.
Vector2 NoteBaseGameplay::CalculatePosition() const {
    const Vector2 size = ScreenHelper::Size();
    const NoteBaseData& d = *NoteData;
    Vector2 p;
    switch (d.AnchorTopBottom) {
        case AnchorTopBottom::None:
            p.y = d.PositionY;
            break;
        case AnchorTopBottom::Top:
            p.y = size.y - d.PositionY;
            break;
        case AnchorTopBottom::Bottom:
            p.y = d.PositionY - size.y;
            break;
    }
    switch (d.AnchorLeftRight) {
        case AnchorLeftRight::None:
            p.x = d.PositionX;
            break;
        case AnchorLeftRight::Left:
            p.x = d.PositionX - size.x;
            break;
        case AnchorLeftRight::Right:
            p.x = size.x - d.PositionX;
            break;
    }
    return p;  // an anchor outside its values leaves that coordinate at 0
}

Vector2 NoteBaseGameplay::SidePositionRandom(Side side) const {
    const Vector2 s = ScreenHelper::Size();
    switch (side) {
        case Side::Left:
            return {-s.x, engine::Random::Range(-s.y, s.y)};
        case Side::Right:
            return {s.x, engine::Random::Range(-s.y, s.y)};
        case Side::Top:
            return {engine::Random::Range(-s.x, s.x), s.y};
        case Side::Bottom:
            return {engine::Random::Range(-s.x, s.x), -s.y};
    }
    return {};
}

Vector2 NoteBaseGameplay::SidePositionAnchor(Side side) const {
    const Vector2 s = ScreenHelper::Size();
    switch (side) {
        case Side::Left:
            return {-s.x, 0};
        case Side::Right:
            return {s.x, 0};
        case Side::Top:
            return {0, s.y};
        case Side::Bottom:
            return {0, -s.y};
    }
    return {};
}

Vector2 NoteBaseGameplay::SidePositionAnchorRandom(Side side) const {
    const Vector2 s = ScreenHelper::Size();
    switch (side) {
        case Side::Left:
        case Side::Right:
            return {0, engine::Random::Range(-s.y, s.y)};
        case Side::Top:
        case Side::Bottom:
            return {engine::Random::Range(-s.x, s.x), 0};
    }
    return {};
}

// Degrees turn counter-clockwise from pointing right, so -90 at the top faces down and -270 at the
// bottom equals 90, facing up.
float NoteBaseGameplay::SideAngleAnchor(Side side) const {
    switch (side) {
        case Side::Left:
            return 0;
        case Side::Right:
            return -180;
        case Side::Top:
            return -90;
        case Side::Bottom:
            return -270;
    }
    return 0;
}

Vector2 NoteBaseGameplay::SidePosition(Side side, Vector2 basePos) const {
    const Vector2 s = ScreenHelper::Size();
    switch (side) {
        case Side::Left:
            return {-s.x, basePos.y};
        case Side::Right:
            return {s.x, basePos.y};
        case Side::Top:
            return {basePos.x, s.y};
        case Side::Bottom:
            return {basePos.x, -s.y};
    }
    return {};
}

// A hazard at (-4, 2), upper left, gets Bottom or Right. Zero counts as the right half for x and,
// there, as the upper half for y; left of centre with y exactly 0 gives Top without a random draw.
Side NoteBaseGameplay::GetSide() const {
    const float x = CachePosition.x, y = CachePosition.y;
    if (x < 0) {
        if (y > 0) return RandomHelper::RandomBool() ? Side::Bottom : Side::Right;
        if (y < 0) return RandomHelper::RandomBool() ? Side::Top : Side::Right;
        return Side::Top;
    }
    if (y >= 0) return RandomHelper::RandomBool() ? Side::Bottom : Side::Left;
    return RandomHelper::RandomBool() ? Side::Top : Side::Left;
}

}  // namespace ZorvatGameplay
