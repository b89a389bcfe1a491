// Scenes built by registered builders: loading in place or beside, asynchronously, unloading,
// survival across loads and lookups.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "tests/core/core_fixture.h"

namespace {

using engine::AsyncOperation;
using engine::GameObject;
using engine::LoadSceneMode;
using engine::LogCapture;
using engine::LogLevel;
using engine::Ref;
using engine::SceneManager;
using zorvat::testing::CoreTest;
using zorvat::testing::Journal;
using zorvat::testing::Recorder;

// Registers three scenes, each with one root named "<scene> root" whose recorder is tagged with
// the scene's name. A journal entry such as "Menu:Awake" therefore tells which scene it came from.
class Scenes : public CoreTest {
protected:
    Scenes() {
        for (const char* name : {"Menu", "Level", "Overlay"}) {
            // The builder runs long after this loop has ended. Capturing the bare pointer works
            // because it points to a string literal, which lives as long as the program.
            SceneManager::RegisterScene(name, [name] {
                GameObject::Create(std::string(name) + " root")->AddComponent<Recorder>(name);
            });
        }
    }
};

TEST_F(Scenes, ASingleLoadReplacesTheOthersAndAnAdditiveOneGoesBeside) {
    SceneManager::LoadScene("Menu");
    SceneManager::LoadScene("Overlay", LoadSceneMode::Additive);
    EXPECT_EQ(SceneManager::SceneCount(), 2);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Menu") << "an additive load leaves the active scene";
    Take();

    // The replacement is complete when the call returns, with no frame in between. The old scenes
    // go first, in the order they were loaded, and the new one wakes after them.
    SceneManager::LoadScene("Level");
    EXPECT_EQ(SceneManager::SceneCount(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Level");
    EXPECT_EQ(SceneManager::GetSceneByName("Menu"), nullptr);
    const Journal calls = Take();
    EXPECT_EQ(calls, (Journal{"Menu:OnDisable", "Menu:OnDestroy", "Overlay:OnDisable", "Overlay:OnDestroy",
                              "Level:Awake", "Level:OnEnable"}));
}

// Looks up objects that its scene's builder makes after it.
class FindsSibling : public engine::Behaviour {
public:
    bool found = false;
    bool foundComponent = false;
    void Awake() override {
        // The lookups run inside Awake, so their results tell how much of the scene existed at
        // that moment.
        found = SceneManager::Find("Later") != nullptr;
        foundComponent = SceneManager::FindObjectOfType<Recorder>() != nullptr;
    }
};

TEST_F(Scenes, ObjectsOfABuiltSceneWakeOnceTheWholeSceneExists) {
    SceneManager::RegisterScene("Built", [] {
        // Early is made first and its Awake looks for what is made after it. Waking objects while
        // the builder runs would leave both lookups empty.
        GameObject::Create("Early")->AddComponent<FindsSibling>();
        GameObject::Create("Later")->AddComponent<Recorder>("later");
    });
    SceneManager::LoadScene("Built");
    auto* early = SceneManager::FindObjectOfType<FindsSibling>();
    ASSERT_NE(early, nullptr);
    EXPECT_TRUE(early->found);
    EXPECT_TRUE(early->foundComponent) << "found before its own Awake";
    EXPECT_EQ(early->GetGameObject()->GetScene(), SceneManager::GetSceneByName("Built"));
}

// Leaves its scene while the scene's roots wake, or removes another root at once.
class LeavesOnAwake : public engine::Behaviour {
public:
    // Chooses what Awake does: when empty, the object makes itself persistent; otherwise it
    // destroys the object of this name.
    std::string removes;
    void Awake() override {
        if (removes.empty())
            SceneManager::DontDestroyOnLoad(GetGameObject());
        else
            engine::DestroyImmediate(SceneManager::Find(removes));
    }
};

// Two roots change the scene's list of roots while that list is being woken. Persistent drops out
// between A and B, and Remover destroys the root right after itself. A walk by position over the
// live list could skip B or C.
TEST_F(Scenes, EveryRootWakesWhenOneLeavesTheSceneInItsAwake) {
    SceneManager::RegisterScene("Built", [] {
        GameObject::Create("A")->AddComponent<Recorder>("a");
        GameObject::Create("Persistent")->AddComponent<LeavesOnAwake>();
        GameObject::Create("B")->AddComponent<Recorder>("b");
        // Setting the name after AddComponent is early enough, because no object of the scene
        // wakes until the builder has returned.
        GameObject::Create("Remover")->AddComponent<LeavesOnAwake>()->removes = "Gone";
        GameObject::Create("Gone")->AddComponent<Recorder>("gone");
        GameObject::Create("C")->AddComponent<Recorder>("c");
    });
    SceneManager::LoadScene("Built");
    // Gone leaves no entry at all: it was destroyed before its turn to wake, so it gets neither
    // OnDisable nor OnDestroy.
    EXPECT_EQ(Take(), (Journal{"a:Awake", "a:OnEnable", "b:Awake", "b:OnEnable", "c:Awake", "c:OnEnable"}));
    EXPECT_EQ(SceneManager::Find("Gone"), nullptr);
    ASSERT_NE(SceneManager::Find("Persistent"), nullptr);
    EXPECT_TRUE(SceneManager::IsPersistent(SceneManager::Find("Persistent")));
}

TEST_F(Scenes, AnAsyncLoadClimbsToNinetyTenthsThenActivatesAndCompletes) {
    SceneManager::LoadScene("Menu");
    std::shared_ptr<AsyncOperation> op = SceneManager::LoadSceneAsync("Level", LoadSceneMode::Additive);
    ASSERT_NE(op, nullptr);
    int callbacks = 0;
    op->OnCompleted([&] { ++callbacks; });
    Take();

    std::vector<float> progress;
    // The cap of 20 frames ends the loop if the load never completes.
    while (!op->IsDone() && progress.size() < 20) {
        EXPECT_EQ(SceneManager::GetSceneByName("Level"), nullptr) << "not there before activation";
        Frames(1);
        progress.push_back(op->Progress());
    }
    ASSERT_GE(progress.size(), 3u) << "spread over several frames";
    // Compares neighbours up to the last but one entry, so progress must rise strictly until it
    // reaches 0.9. The final jump to 1 is checked separately.
    for (std::size_t i = 1; i + 1 < progress.size(); ++i) EXPECT_GT(progress[i], progress[i - 1]);
    // The three entries asserted above keep this index within the vector.
    EXPECT_FLOAT_EQ(progress[progress.size() - 2], 0.9f);
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(callbacks, 1);
    EXPECT_NE(SceneManager::GetSceneByName("Level"), nullptr);
    EXPECT_NE(SceneManager::GetSceneByName("Menu"), nullptr);

    op->OnCompleted([&] { ++callbacks; });
    EXPECT_EQ(callbacks, 2) << "a callback added once done runs at once";
    const Journal calls = Take();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Level:Awake"), 1);
}

// The same load in single mode leaves the old scene whole while it climbs. Replacing comes with
// activation, so the game is not left without a scene in between.
TEST_F(Scenes, AnAsyncSingleLoadReplacesTheOthersOnlyWhenItActivates) {
    SceneManager::LoadScene("Menu");
    auto op = SceneManager::LoadSceneAsync("Level");
    Frames(1);
    EXPECT_NE(SceneManager::GetSceneByName("Menu"), nullptr);
    while (!op->IsDone()) Frames(1);
    EXPECT_EQ(SceneManager::GetSceneByName("Menu"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Level");
}

// Asks for more loads while its scene is being replaced.
class LoadsWhenSwitchedOff : public engine::Behaviour {
public:
    void OnDisable() override {
        // Runs while the old scene is being taken down, in the middle of another load's
        // activation. The eight requests join the pending operations at that very moment.
        for (int i = 0; i < 8; ++i) SceneManager::LoadSceneAsync("Overlay", LoadSceneMode::Additive);
    }
};

// The load being activated must still finish under its own name, Level, however many others are
// requested from inside it.
TEST_F(Scenes, LoadsRequestedWhileAnAsyncLoadReplacesTheScenesKeepItsName) {
    SceneManager::RegisterScene("Switching",
                                [] { GameObject::Create("s")->AddComponent<LoadsWhenSwitchedOff>(); });
    SceneManager::LoadScene("Switching");
    auto op = SceneManager::LoadSceneAsync("Level");
    for (int i = 0; i < 10 && !op->IsDone(); ++i) Frames(1);
    ASSERT_TRUE(op->IsDone());
    ASSERT_NE(SceneManager::GetSceneByName("Level"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Level");
    EXPECT_NE(SceneManager::Find("Level root"), nullptr);
}

TEST_F(Scenes, UnloadingAsynchronouslyDestroysTheScenesObjectsAndCompletes) {
    SceneManager::LoadScene("Menu");
    SceneManager::LoadScene("Level", LoadSceneMode::Additive);
    // The handle turns false once the object is destroyed, so it can be tested safely after the
    // unload where a bare pointer could not.
    Ref<GameObject> levelRoot = SceneManager::Find("Level root");
    ASSERT_TRUE(levelRoot);
    bool completed = false;
    auto op = SceneManager::UnloadSceneAsync("Level");
    ASSERT_NE(op, nullptr);
    op->OnCompleted([&] { completed = true; });
    EXPECT_TRUE(levelRoot) << "asynchronous: nothing happens inside the call";
    Take();
    // The unload needs frames to run. The limit of five makes a stuck one fail at the check below.
    for (int i = 0; i < 5 && !op->IsDone(); ++i) Frames(1);
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(completed);
    EXPECT_FALSE(levelRoot);
    EXPECT_EQ(SceneManager::SceneCount(), 1);
    EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Menu");
    const Journal calls = Take();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "Level:OnDestroy"), 1);
}

TEST_F(Scenes, UnknownNamesAreLoggedAndAnswerNone) {
    LogCapture log;
    EXPECT_EQ(SceneManager::LoadScene("Nowhere"), nullptr);
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_EQ(SceneManager::UnloadSceneAsync("Menu"), nullptr) << "registered but not loaded";
    // One error for each of the three refused calls. Being registered is not enough to unload; the
    // scene must be loaded.
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 3);
}

TEST_F(Scenes, ObjectsMarkedToSurviveOutliveSingleLoads) {
    SceneManager::LoadScene("Menu");
    Recorder* keeper = Make("keeper");
    GameObject* child = Make("child", keeper->GetGameObject())->GetGameObject();
    // The mark is given to the child but applies to the whole tree, so the keeper above it
    // survives too.
    SceneManager::DontDestroyOnLoad(child);  // marks the whole root
    EXPECT_TRUE(SceneManager::IsPersistent(keeper->GetGameObject()));
    Ref<Recorder> keeperRef = keeper;
    Take();
    SceneManager::LoadScene("Level");
    SceneManager::LoadScene("Overlay");
    EXPECT_TRUE(keeperRef);
    // Two single loads pass and the journal names just the scenes' own recorders: the survivors
    // are neither disabled nor woken again.
    EXPECT_EQ(Take(), (Journal{"Menu:OnDisable", "Menu:OnDestroy", "Level:Awake", "Level:OnEnable",
                               "Level:OnDisable", "Level:OnDestroy", "Overlay:Awake", "Overlay:OnEnable"}))
        << "no call reaches the survivors";
    EXPECT_TRUE(keeper->IsActiveAndEnabled());
}

// The search narrows step by step. Menu, loaded first, is found first. Disabling its component
// leaves Level's, and switching off Level's object leaves nothing until a survivor is added.
TEST_F(Scenes, FindObjectOfTypeSearchesTheLoadedScenesAndTheSurvivorsForActiveComponents) {
    SceneManager::LoadScene("Menu");
    SceneManager::LoadScene("Level", LoadSceneMode::Additive);
    Recorder* menu = SceneManager::FindObjectOfType<Recorder>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->tag, "Menu");
    menu->SetEnabled(false);
    EXPECT_EQ(SceneManager::FindObjectOfType<Recorder>()->tag, "Level");
    SceneManager::Find("Level root")->SetActive(false);
    EXPECT_EQ(SceneManager::FindObjectOfType<Recorder>(), nullptr);

    Recorder* survivor = Make("survivor");
    SceneManager::DontDestroyOnLoad(survivor->GetGameObject());
    // The survivor is the one recorder still active, so both the single and the plural search must
    // come to it.
    EXPECT_EQ(SceneManager::FindObjectOfType<Recorder>(), survivor);
    EXPECT_EQ(SceneManager::FindObjectsOfType<Recorder>().size(), 1u);
}

}  // namespace
