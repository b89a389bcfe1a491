#pragma once

#include <typeinfo>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "game/core/type_methods.h"

namespace ZorvatGameplay {

class MonoBatchService;

/// The class that declared a batched component's operations, and which ones it declares.
struct BatchDeclaration {
    const std::type_info* declaringClass;
    TypeMethods methods;
};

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
    virtual BatchDeclaration DeclaredBatchMethods() const { return {&typeid(MonoBatch), {}}; }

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
    BatchDeclaration DeclaredBatchMethods() const override {
        return {&typeid(Self), TypeMethods::Of<Self>()};
    }
};

}  // namespace ZorvatGameplay
