// First checks of the object model, scenes and routines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace {

using namespace engine;

// Points at the running test's log. SetUp sets it before a test body can create a Recorder, whose
// calls write through it without a check.
std::vector<std::string>* journal = nullptr;

class Recorder : public Behaviour {
public:
    std::string tag = "r";
    // A handle to another object, used to see which references a copy redirects.
    Ref<GameObject> link;
    void Awake() override { journal->push_back(tag + ":Awake"); }
    void OnEnable() override { journal->push_back(tag + ":OnEnable"); }
    void Start() override { journal->push_back(tag + ":Start"); }
    void Update() override { journal->push_back(tag + ":Update"); }
    void OnDisable() override { journal->push_back(tag + ":OnDisable"); }
    void OnDestroy() override { journal->push_back(tag + ":OnDestroy"); }
};

class CoreSmoke : public ::testing::Test {
protected:
    void SetUp() override { journal = &log; }
    // Declared before the engine and therefore destroyed after it, so a recorder called while the
    // engine shuts down still has a vector to write to.
    std::vector<std::string> log;
    Engine engine{EngineOptions{.simulatedClock = true}};
};

TEST_F(CoreSmoke, LifecycleRunsInOrder) {
    GameObject* go = GameObject::Create("A");
    go->AddComponent<Recorder>();
    engine.RunFrame();
    // Switching off records OnDisable at once. The destruction that follows finds the component
    // already disabled and adds OnDestroy alone.
    go->SetActive(false);
    Destroy(go);
    engine.RunFrame();
    EXPECT_EQ(log, (std::vector<std::string>{"r:Awake", "r:OnEnable", "r:Start", "r:Update", "r:OnDisable",
                                             "r:OnDestroy"}));
}

// A copy must point to its own parts. The root's link leads to a child inside the template and is
// redirected to the copy's child, while the child's link leads outside the tree and stays as it
// was.
TEST_F(CoreSmoke, InstantiateRemapsInnerHandles) {
    GameObject* outside = GameObject::Create("Outside");
    GameObject* root = GameObject::CreateTemplate("T");
    GameObject* child = GameObject::Create("Child", root->GetTransform());
    auto* r = root->AddComponent<Recorder>();
    r->link = child;
    auto* r2 = child->AddComponent<Recorder>();
    r2->link = outside;
    // Nothing in a template wakes, neither its root nor a child created below it.
    EXPECT_TRUE(log.empty());
    GameObject* copy = Instantiate(*root);
    EXPECT_EQ(copy->Name(), "T(Clone)");
    auto* cr = copy->GetComponent<Recorder>();
    ASSERT_NE(cr, nullptr);
    EXPECT_EQ(cr->link.Get(), copy->GetChild(0));
    EXPECT_EQ(copy->GetChild(0)->GetComponent<Recorder>()->link.Get(), outside);
    Ref<Recorder> handle = cr;
    Destroy(copy);
    EXPECT_TRUE(handle) << "destruction waits for the end of the frame";
    engine.RunFrame();
    EXPECT_FALSE(handle);
}

Routine Steps(std::vector<std::string>* out) {
    out->push_back("first");
    co_await NextFrame();
    out->push_back("second");
    co_await WaitSeconds(0.1f);
    out->push_back("third");
}

TEST_F(CoreSmoke, RoutineRunsFirstStepAtOnce) {
    auto* host = GameObject::Create("Host")->AddComponent<Recorder>();
    std::vector<std::string> out;
    RoutineHandle h = host->StartRoutine(Steps(&out));
    EXPECT_EQ(out, std::vector<std::string>{"first"});
    engine.RunFrame();
    // The next frame brings "second" and begins the timed wait, so "third" cannot be there yet.
    EXPECT_EQ(out.size(), 2u);
    // Twenty frames are enough for the 0.1 s wait and for the routine to end.
    for (int i = 0; i < 20; ++i) engine.RunFrame();
    EXPECT_EQ(out.size(), 3u);
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(CoreSmoke, AsyncLoadClimbsToNinetyThenCompletes) {
    SceneManager::RegisterScene("S", [] { GameObject::Create("InS")->AddComponent<Recorder>(); });
    auto op = SceneManager::LoadSceneAsync("S", LoadSceneMode::Additive);
    std::vector<float> progress;
    bool completed = false;
    // Added before the first frame, so the callback has to come from the load completing during a
    // frame.
    op->OnCompleted([&] { completed = true; });
    while (!op->IsDone()) {
        engine.RunFrame();
        progress.push_back(op->Progress());
    }
    EXPECT_TRUE(completed);
    EXPECT_EQ(progress.back(), 1.0f);
    // The last frame reports 1, so the one before it shows the value at which the load stood
    // before activation.
    EXPECT_FLOAT_EQ(progress[progress.size() - 2], 0.9f);
    EXPECT_NE(SceneManager::FindObjectOfType<Recorder>(), nullptr);
}

}  // namespace
