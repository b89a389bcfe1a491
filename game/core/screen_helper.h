#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Camera;
}

namespace ZorvatGameplay {

/// Handlers called in order with a point.
class PointAction {
public:
    void Add(std::function<void(engine::Vector3)> handler) { handlers_.push_back(std::move(handler)); }
    void Invoke(engine::Vector3 point) const {
        for (const auto& handler : handlers_) handler(point);
    }
    int Count() const { return static_cast<int>(handlers_.size()); }
    void Clear() { handlers_.clear(); }

private:
    std::vector<std::function<void(engine::Vector3)>> handlers_;
};

/// The play area in world units and a grid of spawn points on its left and right halves, from
/// which hazards take start and end positions that do not crowd each other. One per game.
class ScreenHelper : public engine::Behaviour {
public:
    /// The gameplay camera that measures the screen.
    engine::Ref<engine::Camera> Camera;
    /// Spacing of the spawn grid, in world units.
    float GridSize = 1;
    /// The instance survives scene changes.
    bool DontDestroy = false;

    /// Grid points of the left half (x ≤ 0) and the right half (x > 0).
    static inline std::vector<engine::Vector3> LeftSpawn;
    static inline std::vector<engine::Vector3> RightSpawn;
    /// Points handed out and not yet given back.
    static inline std::vector<engine::Vector3> ExistPointSpawn;
    static inline bool GridCreated = false;
    /// Hazards give a point back through it.
    static inline PointAction ReleasePointAction;

    /// The recorded instance, else one in the loaded scenes, else a new one on a new object.
    static ScreenHelper* Instance();
    /// Half the play area's width and height in world units, measured once with the camera.
    static engine::Vector2 Size();

    /// A point of the left or right half, away from the handed-out ones where possible, inside
    /// `boxed` (a half-size; 0 leaves that axis open); it is recorded as handed out.
    static engine::Vector3 GetNextPoint(bool left, engine::Vector2 boxed);
    /// The same on a random half inside the play area.
    static engine::Vector3 GetNextPoint();
    /// As GetNextPoint, without recording the point.
    static engine::Vector3 GetNextPointWithoutImportList(bool left, engine::Vector2 boxed);
    static engine::Vector3 GetNextPointWithoutImportList();

    /// Forgets the measured size, the grid, the handed-out points, the handlers and the
    /// recorded instance, as at the start of a game.
    static void ResetStatics();

    void Start() override;
    /// Builds the grid anew with this instance's GridSize.
    void CreatePoints();

private:
    static engine::Vector3 ChoosePoint(bool left, engine::Vector2 boxed);

    static inline engine::Ref<ScreenHelper> _instance;
    static inline engine::Vector2 size;
    // ChoosePoint's scratch, as large as a half of the grid once the grid is made: points are
    // drawn during runs too.
    static inline std::vector<engine::Vector3> freeScratch, fallbackScratch;
};

}  // namespace ZorvatGameplay
