/*
 * Maps a piece's MoveType to the DOTHelper mover that builds its tween. Plain movement ignores
 * amplitude and frequency, which only the wave movers take.
 */
#include "game/hazards/piece_path.h"

#include "game/tween/dot_helper.h"

namespace ZorvatGameplay {

using TweenSystem::DOTHelper;

engine::Tween PiecePath(engine::Transform* piece, MoveType type, engine::Vector3 start, float angle,
                        float amplitude, float frequency, float duration, float speed) {
    // There is no default label, so compilers that check enum switches can warn when a new
    // MoveType has no case here.
    switch (type) {
        case MoveType::None:
            return DOTHelper::MoveSpeed(piece, start, angle, duration, speed);
        case MoveType::SinGraph:
            return DOTHelper::MoveSinSpeed(piece, start, angle, amplitude, frequency, duration, speed);
        case MoveType::CosGraph:
            return DOTHelper::MoveCosSpeed(piece, start, angle, amplitude, frequency, duration, speed);
        case MoveType::Both:
            return DOTHelper::MoveSinCosSpeed(piece, start, angle, amplitude, frequency, duration, speed);
    }
    return {};
}

}  // namespace ZorvatGameplay
