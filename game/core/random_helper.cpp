/*
 * Draws random picks from the engine's shared stream and hands out a second stream, seeded once
 * with a constant, so its draws begin from the same state in each process.
 */
#include "game/core/random_helper.h"

#include "engine/core/random.h"

namespace ZorvatGameplay {

bool RandomHelper::RandomBool() {
    return engine::Random::Range(0, 2) == 1;
}

engine::Vector3 RandomHelper::RandomInListVector3(const std::vector<engine::Vector3>& list) {
    if (list.empty()) return {};
    return list[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

engine::RandomStream& RandomHelper::Menus() {
    static engine::RandomStream stream(0x4D656E75ull);
    return stream;
}

}  // namespace ZorvatGameplay
