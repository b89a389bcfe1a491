// A batched component class must say which passes it takes: only a class that derives through
// Batched<Self> itself can be added to an object.
#include "engine/core/game_object.h"
#include "game/core/mono_batch.h"

using ZorvatGameplay::Batched;

class Spin : public Batched<Spin> {
public:
    void BatchedUpdate() override {}
};

class SpinChild : public Batched<SpinChild, Spin> {
public:
    void BatchedLateUpdate() override {}
};

#if REFUSED == 1
// Straight from MonoBatch, without Batched<>.
class Plain : public ZorvatGameplay::MonoBatch {
public:
    void BatchedUpdate() override {}
};
#elif REFUSED == 2
// Below a batched class, without Batched<Self, Base>.
class Undeclared : public Spin {};
#endif

void AddEach(engine::GameObject* object) {
    object->AddComponent<Spin>();
    object->AddComponent<SpinChild>();
#if REFUSED == 1
    object->AddComponent<Plain>();
#elif REFUSED == 2
    object->AddComponent<Undeclared>();
#endif
}
