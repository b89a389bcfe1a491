#pragma once

// The hazard base. Every hazard kind is one class derived from NoteBaseGameplay, the component of
// its template (content/hazards/), and overrides, in this order:
//   StartTimestamp()     song time at which its life window opens (inclusive)
//   NotExistTimestamp()  song time at which the window closes (exclusive)
//   Prepare()            base Prepare() first; place, size and colour the parts from CachePosition,
//                        CacheScale, CacheRotation and SeasonColor; hide them; CreateTween(); hide
//                        the root (unless the kind stays shown)
// and adds a public CreateTween(): Stop() the previous MainTween, make a new sequence whose time 0
// is StartTimestamp, append the phase tweens (each wrapped with DOTHelper::AcDeactive of the part
// it shows), set the completion callback (ReleasePointOnComplete() for most kinds), then
// KeepMainTween(), which pauses it and keeps it alive past its completion.
// The note controller only calls the operations below; a kind never plays its sequence itself.

#include "engine/anim/tween.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/charts/note_base_data.h"
#include "game/charts/note_enums.h"
#include "game/run/note_state.h"
#include "game/run/season_color.h"

namespace ZorvatGameplay {

/// A hazard of a run: the record it plays, the season's colours, its life state, its main
/// animation and the placement drawn from the record once per preparation.
class NoteBaseGameplay : public engine::Behaviour {
public:
    NoteBaseGameplay() = default;
    /// A copy (from a template) shares no animation with its original.
    NoteBaseGameplay(const NoteBaseGameplay& other);

    ZorvatGameplay::SeasonColor SeasonColor;
    ZorvatGameplay::NoteState NoteState = ZorvatGameplay::NoteState::None;
    /// The record this hazard plays; owned by the song, never changed.
    const NoteBaseData* NoteData = nullptr;
    /// Time 0 is the opening of the life window; inactive until a kind builds one.
    engine::Sequence MainTween;
    engine::Vector3 CachePosition;
    float CacheScale = 1;
    float CacheRotation = 0;

    /// Song time at which the life window opens; every kind overrides it.
    virtual float StartTimestamp() const { return 0; }
    /// Song time at which the life window closes; every kind overrides it.
    virtual float NotExistTimestamp() const { return 0; }
    /// Ready for a (new) life: the base puts the state back to None.
    virtual void Prepare();

    /// Stores the season's colours.
    void Prepare(const ZorvatGameplay::SeasonColor& seasonColor);
    /// Stores the record, draws the placement, then calls Prepare().
    void Prepare(const NoteBaseData& data);

    /// Shows the hazard's object.
    void PhaseStart();
    /// Hides the hazard's object.
    void PhaseEnd();
    /// Plays MainTween forward from where it stands.
    void Play();
    /// Ends MainTween at once, without jumping to its end; the next Prepare() builds a new one.
    void Stop();
    void Pause();
    /// Plays MainTween backwards from where it stands.
    void PlayBack();
    /// Moves MainTween to `timeGoto` seconds from its start and leaves it paused there.
    void Goto(float timeGoto);

protected:
    /// The record as the kind's own class.
    template <class D>
    const D& DataAs() const {
        return static_cast<const D&>(*NoteData);
    }

    /// A random point of that screen edge.
    engine::Vector2 SidePositionRandom(Side side) const;
    /// The middle of that screen edge.
    engine::Vector2 SidePositionAnchor(Side side) const;
    /// A random offset along that edge (the other coordinate 0).
    engine::Vector2 SidePositionAnchorRandom(Side side) const;
    /// Degrees that face inward from that edge.
    float SideAngleAnchor(Side side) const;
    /// The point of that edge that keeps the other coordinate of `basePos`.
    engine::Vector2 SidePosition(Side side, engine::Vector2 basePos) const;
    /// One of the two edges away from the hazard's quadrant.
    Side GetSide() const;

    /// Pauses the freshly built MainTween and keeps it alive when it completes, so that a revive
    /// can seek it back and play it backwards.
    void KeepMainTween();
    /// The usual completion callback of MainTween: when the record drew CachePosition at random,
    /// the point goes back to the spawn grid.
    void ReleasePointOnComplete();

private:
    engine::Vector2 CalculatePosition() const;
};

}  // namespace ZorvatGameplay
