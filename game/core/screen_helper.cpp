/*
 * Measures the play area through a camera, lays a grid of spawn points over it and hands out
 * random points spaced from those in use. The size, both halves and the points in use are static,
 * so one state serves all callers. Size() feeds CreatePoints(), which fills the lists that
 * ChoosePoint() filters. GetNextPoint() also records its pick, and the handler added in Start()
 * removes it when the point is released.
 */
#include "game/core/screen_helper.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "game/core/random_helper.h"

namespace ZorvatGameplay {

using engine::Vector2;
using engine::Vector3;

namespace {

bool Contains(const std::vector<Vector3>& list, Vector3 p) {
    return std::find(list.begin(), list.end(), p) != list.end();
}

void AddOnce(std::vector<Vector3>& list, Vector3 p) {
    if (!Contains(list, p)) list.push_back(p);
}

// Erases one copy only, since the same point can be recorded more than once. The match is by
// coordinates, so a caller must give back the point as it received it.
void RemoveFirst(std::vector<Vector3>& list, Vector3 p) {
    const auto it = std::find(list.begin(), list.end(), p);
    if (it != list.end()) list.erase(it);
}

}  // namespace

ScreenHelper* ScreenHelper::Instance() {
    if (ScreenHelper* recorded = _instance.Get()) return recorded;
    if (auto* found = engine::SceneManager::FindObjectOfType<ScreenHelper>()) return found;
    return engine::GameObject::Create("#hScreen Helper")->AddComponent<ScreenHelper>();
}

Vector2 ScreenHelper::Size() {
    // One non-zero axis is enough to count as measured; from then on the stored size is returned
    // and later camera changes have no effect until ResetStatics().
    if (std::fabs(size.x) > 0.00001f || std::fabs(size.y) > 0.00001f) return size;
    const engine::Camera* camera = Instance()->Camera.Get();
    if (!camera) camera = engine::Camera::Main();
    if (!camera) {
        // Nothing to measure with yet: answer nothing and measure on a later call.
        engine::Log::Warning("ScreenHelper: no camera to measure the play area with.");
        return {};
    }
    // Half the pixel width, turned into a world distance from pixel (0, 0), gives the half-width
    // directly: for a camera 1920 pixels wide, the span from pixel 0 to pixel 960.
    const Vector3 origin = camera->ScreenToWorldPoint({0, 0, 0});
    const float halfWidth = static_cast<float>(camera->PixelWidth()) / 2;
    const float halfHeight = static_cast<float>(camera->PixelHeight()) / 2;
    size = {engine::math::Distance(origin, camera->ScreenToWorldPoint({halfWidth, 0, 0})),
            engine::math::Distance(origin, camera->ScreenToWorldPoint({0, halfHeight, 0}))};
    return size;
}

void ScreenHelper::Start() {
    ScreenHelper* recorded = _instance.Get();
    if (recorded && recorded != this) {
        engine::Log::Warning("Another instance of SpawnGrid is already exist! Destroying self...");
        engine::Destroy(GetGameObject());
    } else {
        _instance = this;
        if (DontDestroy) engine::SceneManager::DontDestroyOnLoad(GetGameObject());
    }
    CreatePoints();
    // Never taken off: every instance that starts adds one more copy.
    ReleasePointAction.Add([](Vector3 point) { RemoveFirst(ExistPointSpawn, point); });
}

void ScreenHelper::CreatePoints() {
    LeftSpawn.clear();
    RightSpawn.clear();
    ExistPointSpawn.clear();
    // Cleared before measuring, so that the early return below leaves the grid marked as not made
    // and ChoosePoint() tries again.
    GridCreated = false;
    const Vector2 half = Size();
    // Without a measured play area the grid waits for a later request.
    if (half.x == 0 && half.y == 0) return;
    const float g = GridSize;
    // A grid without spacing has no points (and would never end).
    if (g > 0 && std::isfinite(g)) {
        const int columns = static_cast<int>(std::floor(half.x / g));
        const int rows = static_cast<int>(std::floor(half.y / g));
        for (int i = 0; i <= columns; ++i) {
            for (int j = 0; j <= rows; ++j) {
                const float x = g * static_cast<float>(i), y = g * static_cast<float>(j);
                // Keeps points strictly inside the area. With a half-width of 9 and a spacing of
                // 1, columns is 9, but x = 9 is dropped and 8 is the last column.
                if (!(x < half.x && y < half.y)) continue;
                // 0 - v keeps the mirrored zero positive.
                AddOnce(RightSpawn, {x, y, 0});
                // On the axes a point and its mirror coincide, for example (3, 0) for y = 0, which
                // is why the points go in through AddOnce.
                AddOnce(RightSpawn, {x, 0 - y, 0});
                AddOnce(LeftSpawn, {0 - x, y, 0});
                AddOnce(LeftSpawn, {0 - x, 0 - y, 0});
            }
        }
    } else {
        engine::Log::Warning("ScreenHelper: GridSize must be above 0; the spawn grid is empty.");
    }
    // The column x = 0 was added to both halves; taking it out of the right one leaves each point
    // in a single half.
    std::erase_if(RightSpawn, [](Vector3 p) { return Contains(LeftSpawn, p); });
    const std::size_t room = std::max(LeftSpawn.size(), RightSpawn.size());
    freeScratch.reserve(room);
    fallbackScratch.reserve(room);
    GridCreated = true;
}

Vector3 ScreenHelper::ChoosePoint(bool left, Vector2 boxed) {
    ScreenHelper* instance = Instance();
    if (!GridCreated) instance->CreatePoints();
    const float g = instance->GridSize;
    const std::vector<Vector3>& side = left ? LeftSpawn : RightSpawn;
    std::vector<Vector3>& free = freeScratch;
    std::vector<Vector3>& fallback = fallbackScratch;
    free.clear();
    fallback.clear();
    for (const Vector3& point : side) {
        // Points beyond the box are not dropped but kept as a fallback, without a look at the
        // points in use, so a box smaller than the spacing can still yield a point.
        const bool outside =
            (boxed.x > 0 && std::fabs(point.x) > boxed.x) || (boxed.y > 0 && std::fabs(point.y) > boxed.y);
        if (outside) {
            fallback.push_back(point);
            continue;
        }
        // With a spacing of 1 and (3, 0) in use, (5, 0) is free. (4, 0) is too close at distance
        // 1, and (3, 2) shares the column; both are at least 1 away and become fallbacks. (3, 0)
        // itself is left out.
        const auto near =
            std::find_if(ExistPointSpawn.begin(), ExistPointSpawn.end(), [&](const Vector3& taken) {
                return engine::math::Distance(point, taken) < 2 * g || std::fabs(taken.x - point.x) < g;
            });
        if (near == ExistPointSpawn.end()) {
            free.push_back(point);
            fallback.push_back(point);
        } else if (engine::math::Distance(point, *near) >= g) {
            fallback.push_back(point);
        }
    }
    if (!free.empty()) return RandomHelper::RandomInListVector3(free);
    if (!fallback.empty()) return RandomHelper::RandomInListVector3(fallback);
    // Reached when the half has no usable point, such as with an empty grid; the origin is then
    // the answer, and GetNextPoint() records it like any other.
    return {};
}

Vector3 ScreenHelper::GetNextPoint(bool left, Vector2 boxed) {
    const Vector3 point = ChoosePoint(left, boxed);
    ExistPointSpawn.push_back(point);
    return point;
}

Vector3 ScreenHelper::GetNextPoint() {
    // The side is drawn before the point, both from the engine's stream; swapping the two draws
    // would change the positions a given seed produces.
    const bool left = engine::Random::Range(0, 2) != 0;
    return GetNextPoint(left, Size());
}

Vector3 ScreenHelper::GetNextPointWithoutImportList(bool left, Vector2 boxed) {
    return ChoosePoint(left, boxed);
}

Vector3 ScreenHelper::GetNextPointWithoutImportList() {
    const bool left = engine::Random::Range(0, 2) != 0;
    return GetNextPointWithoutImportList(left, Size());
}

void ScreenHelper::ResetStatics() {
    LeftSpawn.clear();
    RightSpawn.clear();
    ExistPointSpawn.clear();
    GridCreated = false;
    // Drops the release handler too, so released points stay recorded until an instance runs
    // Start() again.
    ReleasePointAction.Clear();
    _instance.Reset();
    size = {};
}

}  // namespace ZorvatGameplay
