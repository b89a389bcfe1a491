// Batched per-frame calls: which passes a class enters, array growth, removal and dispatch.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/core/mono_batch.h"
#include "game/core/mono_batch_service.h"

namespace {

using engine::Engine;
using engine::EngineOptions;
using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::Ref;
using engine::SceneManager;
using ZorvatGameplay::Batched;
using ZorvatGameplay::MonoBatch;
using ZorvatGameplay::MonoBatchService;
using ZorvatGameplay::TypeMethods;

// Components write their calls into this list, and the tests compare it after running frames.
// Creating a batched component registers it with one persistent service, which then walks its
// arrays in each frame: fixed updates, updates, late updates. A component enters only the passes
// whose methods its own class declares, and leaves them when it is destroyed. The tests watch the
// arrays, their counts and the log, and change the registrations between frames and in the middle
// of a pass.
std::vector<std::string> journal;

// Declares the update and the fixed update but not the late one, so it enters two passes. The
// onUpdate hook lets a test add or destroy components while the update pass is running.
class Spin : public Batched<Spin> {
public:
    std::string name = "spin";
    std::function<void()> onUpdate;
    void LoadInAwake() override { journal.push_back(name + ":LoadInAwake"); }
    void BatchedUpdate() override {
        // Written before the hook runs, so the journal shows the call ahead of whatever the hook
        // causes.
        journal.push_back(name);
        if (onUpdate) onUpdate();
    }
    void BatchedFixedUpdate() override { journal.push_back(name + ":fixed"); }
};

class LateOnly : public Batched<LateOnly> {
public:
    void BatchedLateUpdate() override { journal.push_back("late"); }
};

// Inherits Spin's BatchedUpdate without declaring it again; declares only the late one.
class SpinChild : public Batched<SpinChild, Spin> {
public:
    void BatchedLateUpdate() override { journal.push_back("child:late"); }
};

// Leaves the service without saying so, so that its entry goes stale.
class Forgetful : public Batched<Forgetful> {
public:
    // The empty override takes the place of the inherited method, so the removal from the service
    // does not happen when the object is destroyed.
    void OnDestroy() override {}
    void BatchedUpdate() override {}
};

// Checked at compile time; the third flag stands for the late update. Spin has it unset, while
// SpinChild has only that one set although it inherits the other two methods.
static_assert(TypeMethods::Of<Spin>() == TypeMethods{true, true, false});
static_assert(TypeMethods::Of<LateOnly>() == TypeMethods{false, false, true});
static_assert(TypeMethods::Of<SpinChild>() == TypeMethods{false, false, true});

class MonoBatchTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    template <class T = Spin>
    T* Make(const std::string& name = "spin") {
        T* batch = GameObject::Create(name)->AddComponent<T>();
        // Only Spin and its children have a name, so for LateOnly or Forgetful this line must not
        // be compiled at all. It runs after AddComponent, which is why LoadInAwake still journals
        // the default "spin".
        if constexpr (std::is_base_of_v<Spin, T>) batch->name = name;
        return batch;
    }
    MonoBatchService& Service() { return *MonoBatchService::Instance(); }
    // Frame time and fixed step are both 0.02 s, so one frame makes one fixed step. The expected
    // journals rely on that single ":fixed" entry per component.
    Engine engine{EngineOptions{.simulatedClock = true, .frameTime = 0.02, .fixedDeltaTime = 0.02f}};
};

TEST_F(MonoBatchTest, TheFirstBatchedComponentMakesThePersistentService) {
    EXPECT_TRUE(SceneManager::FindObjectsOfType<MonoBatchService>().empty());
    Make();
    MonoBatchService* service = SceneManager::FindObjectOfType<MonoBatchService>();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service, MonoBatchService::Instance());
    EXPECT_EQ(service->GetGameObject()->Name(), "Singleton - MonoBatchService");
    EXPECT_TRUE(SceneManager::IsPersistent(service->GetGameObject()));
    // The arrays start at their full size of 1000 empty slots, so their size says nothing about
    // how many are in use; the separate counts do.
    EXPECT_EQ(service->BatchedUpdates().size(), 1000u);
    EXPECT_EQ(service->BatchedLateUpdates().size(), 1000u);
    EXPECT_EQ(service->UpdateCount(), 1);
    EXPECT_EQ(journal, std::vector<std::string>{"spin:LoadInAwake"});
}

TEST_F(MonoBatchTest, ASecondServiceDestroysItself) {
    MonoBatchService* first = MonoBatchService::Instance();
    LogCapture log;
    GameObject* other = GameObject::Create("Other");
    other->AddComponent<MonoBatchService>();
    EXPECT_EQ(log.Count(LogLevel::Warning,
                        "Another instance of MonoBatchService is already exist! Destroying self..."),
              1);
    // A weak reference, because the duplicate takes its whole object with it, and a plain pointer
    // could not be tested once the frame has destroyed it.
    Ref<GameObject> ref = other;
    engine.RunFrame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(MonoBatchService::Instance(), first);
}

TEST_F(MonoBatchTest, AClassEntersOnlyThePassesItDeclaresItself) {
    LogCapture log;
    Make<Spin>();
    Make<LateOnly>();
    Make<SpinChild>();
    EXPECT_EQ(Service().UpdateCount(), 1) << "an inherited BatchedUpdate does not count";
    EXPECT_EQ(Service().FixedUpdateCount(), 1);
    // LateOnly and SpinChild both declare the late update. Spin is the only one of the three that
    // counts for the other two passes.
    EXPECT_EQ(Service().LateUpdateCount(), 2);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 0);

    journal.clear();
    engine.RunFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"spin:fixed", "spin", "late", "child:late"}));
}

TEST_F(MonoBatchTest, ThePassGrowsByAHundredWhenTheThousandthIsEntered) {
    Spin* first = Make();
    std::vector<Spin*> batches{first};
    for (int i = 1; i < 999; ++i) batches.push_back(Make());
    // 999 entries are in use and one slot is free. The next component fills it, and the array
    // grows at that moment to 1100 without waiting for a 1001st.
    EXPECT_EQ(Service().BatchedUpdates().size(), 1000u);
    batches.push_back(Make());
    EXPECT_EQ(Service().UpdateCount(), 1000);
    EXPECT_EQ(Service().BatchedUpdates().size(), 1100u);
    EXPECT_EQ(Service().BatchedUpdates()[0].Get(), first) << "entries are kept";
    EXPECT_EQ(Service().BatchedUpdates()[999].Get(), batches.back());
}

TEST_F(MonoBatchTest, RemovingAnEntryMovesTheLastIntoItsSlot) {
    std::vector<MonoBatch*> b;
    for (int i = 0; i < 5; ++i) b.push_back(Make("b" + std::to_string(i)));
    // Takes effect without a frame, so the count can be read on the next line.
    DestroyImmediate(b[1]->GetGameObject());
    ASSERT_EQ(Service().UpdateCount(), 4);
    const auto& entries = Service().BatchedUpdates();
    // Removing b1 from b0 b1 b2 b3 b4 leaves b0 b4 b2 b3 and an empty fifth slot. The cost does
    // not grow with the entries behind the gap, but the order of calls changes.
    EXPECT_EQ(entries[1].Get(), b[4]);
    EXPECT_FALSE(entries[4]) << "the freed slot is emptied";
    EXPECT_EQ(entries[0].Get(), b[0]);
    EXPECT_EQ(entries[3].Get(), b[3]);

    Service().RemoveBatchedBehaviour(b[2]);
    Service().RemoveBatchedBehaviour(b[2]);
    EXPECT_EQ(Service().UpdateCount(), 3) << "a second removal finds nothing";
}

TEST_F(MonoBatchTest, AComponentAddedTwiceIsCalledTwice) {
    Spin* a = Make("a");
    // Creation has already registered it. The service does not look for duplicates, so this makes
    // a second entry in both of its passes.
    Service().AddBatchedBehaviour(a);
    journal.clear();
    engine.RunFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:fixed", "a:fixed", "a", "a"}));
}

TEST_F(MonoBatchTest, DisabledAndInactiveStayRegisteredButAreNotCalled) {
    Spin* a = Make("a");
    Spin* b = Make("b");
    a->SetEnabled(false);
    b->GetGameObject()->SetActive(false);
    journal.clear();
    engine.RunFrame();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(Service().UpdateCount(), 2);
    // Enabling is enough to be called again, because the entry was kept the whole time. `b` stays
    // silent since its object is still inactive.
    a->SetEnabled(true);
    engine.RunFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a:fixed", "a"}));
}

TEST_F(MonoBatchTest, AStaleEntryIsLoggedAndPassedOver) {
    Forgetful* stale = Make<Forgetful>();
    Make("after");
    DestroyImmediate(stale->GetGameObject());
    LogCapture log;
    journal.clear();
    engine.RunFrame();
    // One error and not two: the class declares only the update, so the stale entry sits in a
    // single pass. The pass then goes on to "after".
    EXPECT_EQ(log.Count(LogLevel::Error, "Found Batched Update with null!"), 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"after:fixed", "after"}));
}

TEST_F(MonoBatchTest, ChangesDuringAPassTakeEffectAtOnce) {
    Spin* a = Make("a");
    Make("b");
    Spin* c = Make("c");
    Make("d");
    bool once = true;
    // c removes a (index 0, before c): d moves into slot 0 and is not called in this pass.
    // c also adds e and f, which are appended and reached in the same pass.
    c->onUpdate = [&] {
        // The hook runs again in the second frame, when `a` points to a destroyed object, so it
        // must do its work only once.
        if (!once) return;
        once = false;
        DestroyImmediate(a->GetGameObject());
        Make("e");
        Make("f");
    };
    journal.clear();
    engine.RunFrame();
    // Creating e and f also journals their LoadInAwake calls in the middle of the pass, and the
    // fixed step adds its own entries. Both are dropped so that only the update order is compared.
    std::erase_if(journal,
                  [](const std::string& s) { return s.ends_with(":fixed") || s.ends_with("Awake"); });
    // The array goes from a b c d to d b c and then to d b c e f, while the walk stands at index
    // 2. It continues with e at 3 and f at 4, and d is missed because it moved to a slot already
    // passed.
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "c", "e", "f"}));
    journal.clear();
    engine.RunFrame();
    std::erase_if(journal, [](const std::string& s) { return s.ends_with(":fixed"); });
    // The next frame starts at slot 0 again, so d is called now, and first.
    EXPECT_EQ(journal, (std::vector<std::string>{"d", "b", "c", "e", "f"}));
}

TEST_F(MonoBatchTest, BatchesInAnUnloadedSceneLeaveThePasses) {
    SceneManager::RegisterScene("Level", [] {
        for (int i = 0; i < 3; ++i) GameObject::Create("x")->AddComponent<Spin>();
    });
    SceneManager::LoadScene("Level");
    // The load is complete when the call returns, so the three components are counted without
    // running a frame.
    EXPECT_EQ(Service().UpdateCount(), 3);
    SceneManager::RegisterScene("Empty", [] {});
    SceneManager::LoadScene("Empty");
    EXPECT_EQ(Service().UpdateCount(), 0) << "the service survives; its entries do not";
}

TEST_F(MonoBatchTest, AComponentPlacedBeforeTheServiceKeepsItsRegistration) {
    SceneManager::RegisterScene("Level", [] {
        // This component registers before the scene has set up its own service, so the
        // registration must not be lost when that service arrives.
        GameObject::Create("early")->AddComponent<Spin>()->name = "early";
        GameObject::Create("Service")->AddComponent<MonoBatchService>();
        GameObject::Create("late")->AddComponent<Spin>()->name = "late";
    });
    LogCapture log;
    SceneManager::LoadScene("Level");
    EXPECT_EQ(SceneManager::FindObjectsOfType<MonoBatchService>().size(), 1u);
    // The placed service is the one in use. A service made on demand would carry the name
    // "Singleton - MonoBatchService".
    EXPECT_EQ(Service().GetGameObject()->Name(), "Service");
    EXPECT_EQ(Service().UpdateCount(), 2);
    journal.clear();
    engine.RunFrame();
    std::erase_if(journal, [](const std::string& s) { return s.ends_with(":fixed"); });
    EXPECT_EQ(journal, (std::vector<std::string>{"early", "late"}));
    // A second service would have logged the duplicate warning, so the scene got by with one from
    // the start.
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 0);
}

}  // namespace
