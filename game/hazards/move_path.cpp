/*
 * Turns a movement record into a tween and, separately, into the point where that tween ends. Both
 * functions switch over the same move types and hand the same angle, amplitude, frequency,
 * duration and speed to matching DOTHelper calls, so a case added or changed in one needs the same
 * change in the other.
 */
#include "game/hazards/move_path.h"

#include "game/tween/dot_helper.h"

namespace ZorvatGameplay {

using TweenSystem::DOTHelper;

engine::Tween MovePath(engine::Transform* shape, engine::Vector3 start, float angle, const NoteMoveKeys& m,
                       bool faceAlong) {
    const float a = angle, d = m.MoveDuration, v = m.MoveSpeed, amp = m.Amplitude, f = m.Frequency;
    switch (m.MoveType) {
        // A straight path ignores faceAlong; only the wave cases read it.
        case MoveType::None:
            return DOTHelper::MoveSpeed(shape, start, a, d, v);
        case MoveType::SinGraph:
            return faceAlong ? DOTHelper::MoveSinSpeedRotateAngle(shape, start, a, amp, f, d, v)
                             : DOTHelper::MoveSinSpeed(shape, start, a, amp, f, d, v);
        case MoveType::CosGraph:
            return faceAlong ? DOTHelper::MoveCosSpeedRotateAngle(shape, start, a, amp, f, d, v)
                             : DOTHelper::MoveCosSpeed(shape, start, a, amp, f, d, v);
        case MoveType::Both:
            return faceAlong ? DOTHelper::MoveSinCosSpeedRotateAngle(shape, start, a, amp, f, d, v)
                             : DOTHelper::MoveSinCosSpeed(shape, start, a, amp, f, d, v);
    }
    // Callers test IsActive() before they join the result, so a shape with an unmatched type
    // simply gets no flight.
    return {};
}

engine::Vector3 MovePathEnd(engine::Vector3 start, float angle, const NoteMoveKeys& m) {
    const float a = angle, d = m.MoveDuration, v = m.MoveSpeed, amp = m.Amplitude, f = m.Frequency;
    switch (m.MoveType) {
        case MoveType::None:
            return DOTHelper::PositionEndAfterMoveSpeed(start, a, d, v);
        case MoveType::SinGraph:
            return DOTHelper::PositionEndAfterMoveSinSpeed(start, a, amp, f, d, v);
        case MoveType::CosGraph:
            return DOTHelper::PositionEndAfterMoveCosSpeed(start, a, amp, f, d, v);
        case MoveType::Both:
            return DOTHelper::PositionEndAfterMoveSinCosSpeed(start, a, amp, f, d, v);
    }
    // An unmatched type gives the zero vector, not start.
    return {};
}

}  // namespace ZorvatGameplay
