#pragma once

#include <type_traits>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/core/type_methods.h"

namespace ZorvatGameplay {

class MonoBatchService;

/// A component whose per-frame, per-physics-step and late work MonoBatchService calls, instead of
/// the frame loop calling each component. Concrete classes derive through Batched<Self, Base>.
/// It is a plain component, so the frame loop itself never calls it.
class MonoBatch : public engine::Component {
public:
    /// Registers with the service, then runs LoadInAwake().
    void Awake() override;
    /// Leaves the service.
    void OnDestroy() override;

    virtual void LoadInAwake() {}
    virtual void BatchedUpdate() {}
    virtual void BatchedFixedUpdate() {}
    virtual void BatchedLateUpdate() {}

    /// Filled in by Batched<Self, Base> for Self; this class declares none.
    virtual TypeMethods DeclaredBatchMethods() const { return {}; }

    /// The class whose Batched<> base answers DeclaredBatchMethods; none here.
    using BatchedSelf = void;
    /// Called by AddComponent: only a class that derives through Batched<Self> itself can say
    /// which passes it takes.
    template <class Concrete>
    static constexpr void CheckConcreteClass() {
        static_assert(std::is_same_v<typename Concrete::BatchedSelf, Concrete>,
                      "a batched component class derives through Batched<Self> or Batched<Self, Base>");
    }

protected:
    engine::Ref<MonoBatchService> _manager;
};

/// Base of a concrete batched class: `class Spin : public Batched<Spin>`, or
/// `class FastSpin : public Batched<FastSpin, Spin>` below another batched class. Batched
/// operations are public, as their declarations in MonoBatch are.
template <class Self, class Base = MonoBatch>
class Batched : public Base {
public:
    using Base::Base;
    using BatchedSelf = Self;
    TypeMethods DeclaredBatchMethods() const override { return TypeMethods::Of<Self>(); }
};

}  // namespace ZorvatGameplay
