// One live instance per class: found, made on first use, duplicates destroyed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/core/class_name.h"
#include "game/core/singleton_behaviour.h"

namespace Somewhere {
// Pool and Note exist for their names alone. Nesting one in the other gives a name with a
// qualifier both outside and inside the angle brackets.
template <class T>
struct Pool {};
struct Note {};
}  // namespace Somewhere

namespace {

using engine::Engine;
using engine::EngineOptions;
using engine::GameObject;
using engine::LogCapture;
using engine::LogLevel;
using engine::SceneManager;
using ZorvatGameplay::SingletonBehaviour;

// Shared by all Keepers and outlives each test, which is why the fixture empties it; the tests
// compare the whole list, so both order and number of calls count.
std::vector<std::string> journal;

// Overrides the start-up hooks and Update but not the creation step, so the duplicate check of the
// base class stays in force.
class Keeper : public SingletonBehaviour<Keeper> {
public:
    void LoadInAwake() override { journal.push_back("LoadInAwake"); }
    void LoadInStart() override { journal.push_back("LoadInStart"); }
    void Update() override { journal.push_back("Update"); }
};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override { journal.clear(); }
    Engine engine{EngineOptions{.simulatedClock = true}};
};

// Needs no engine, hence no fixture. Cutting at the last :: would turn the third name into
// "Note>", so only the qualifier before the angle bracket may go.
TEST(ClassNameTest, DropsNamespacesButKeepsTemplateArguments) {
    EXPECT_EQ(ZorvatGameplay::ClassNameOf<Keeper>(), "Keeper");
    EXPECT_EQ(ZorvatGameplay::ClassNameOf<Somewhere::Note>(), "Note");
    EXPECT_EQ(ZorvatGameplay::ClassNameOf<Somewhere::Pool<Somewhere::Note>>(), "Pool<Somewhere::Note>");
}

// Instance creates the object and its component at once, which runs the creation step before the
// flag can be set. The flag therefore reads true while the object still belongs to its scene and
// would go with it.
TEST_F(SingletonTest, InstanceMakesOneObjectThatIsNotPersistent) {
    Keeper* keeper = Keeper::Instance();
    ASSERT_NE(keeper, nullptr);
    EXPECT_EQ(keeper->GetGameObject()->Name(), "[Singleton - Keeper]");
    EXPECT_TRUE(keeper->DontDestroy());
    EXPECT_FALSE(SceneManager::IsPersistent(keeper->GetGameObject()))
        << "the flag is set after the creation step has run";
    EXPECT_EQ(Keeper::Instance(), keeper);
    engine.RunFrame();
    // LoadInAwake comes with the creation, LoadInStart and Update with the frame that follows.
    EXPECT_EQ(journal, (std::vector<std::string>{"LoadInAwake", "LoadInStart", "Update"}));

    Destroy(keeper->GetGameObject());
    // Destruction takes effect while the frame runs. After it Instance must not hand back the old
    // pointer, so it makes a new Keeper, and the search finds exactly one.
    engine.RunFrame();
    Keeper* next = Keeper::Instance();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next->GetGameObject(), nullptr);
    EXPECT_EQ(SceneManager::FindObjectsOfType<Keeper>().size(), 1u);
}

TEST_F(SingletonTest, InstanceFindsThePlacedComponent) {
    SceneManager::RegisterScene("Placed",
                                [] { GameObject::Create("Designer's keeper")->AddComponent<Keeper>(); });
    SceneManager::LoadScene("Placed");
    Keeper* keeper = Keeper::Instance();
    EXPECT_EQ(keeper->GetGameObject()->Name(), "Designer's keeper");
    // The flag is set on an object that Instance makes itself; a placed one keeps its own setting
    // and its own name.
    EXPECT_FALSE(keeper->DontDestroy());
}

// Asks for the singleton while its scene wakes, before the placed one has woken.
class EarlyUser : public engine::Behaviour {
public:
    Keeper* seen = nullptr;
    void Awake() override { seen = Keeper::Instance(); }
};

TEST_F(SingletonTest, AnEarlierObjectOfTheSceneFindsThePlacedInstance) {
    // The order of creation matters: User comes first and so wakes before the placed Keeper has
    // registered itself. Instance then has to find it by searching the scene.
    SceneManager::RegisterScene("Ordered", [] {
        GameObject::Create("User")->AddComponent<EarlyUser>();
        GameObject::Create("Placed")->AddComponent<Keeper>();
    });
    LogCapture log;
    SceneManager::LoadScene("Ordered");
    auto* user = SceneManager::FindObjectOfType<EarlyUser>();
    ASSERT_NE(user, nullptr);
    ASSERT_NE(user->seen, nullptr);
    EXPECT_EQ(user->seen->GetGameObject()->Name(), "Placed");
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 0) << "no second instance is made";
    // A single entry: being found early does not make the Keeper run its start-up work twice.
    EXPECT_EQ(journal, std::vector<std::string>{"LoadInAwake"});
}

// The duplicate is recognised while AddComponent runs, so the warning is there before any frame.
// Its object, child included, stays until the frame runs.
TEST_F(SingletonTest, TheSecondComponentDestroysItsObjectAndTheFirstStays) {
    LogCapture log;
    Keeper* first = GameObject::Create("First")->AddComponent<Keeper>();
    GameObject* second = GameObject::Create("Second");
    GameObject::Create("Child", second->GetTransform());
    second->AddComponent<Keeper>();
    EXPECT_EQ(log.Count(LogLevel::Warning, "Another instance of Keeper is already exist! Destroying self..."),
              1);
    EXPECT_EQ(journal, std::vector<std::string>{"LoadInAwake"})
        << "the newcomer stops before its start-up work";
    // A Ref turns false when its object is destroyed, which a raw pointer cannot show.
    engine::Ref<GameObject> secondRef = second;
    engine.RunFrame();
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(Keeper::Instance(), first);
    EXPECT_EQ(journal, (std::vector<std::string>{"LoadInAwake", "LoadInStart", "Update"}))
        << "until its object goes, the newcomer neither starts nor updates";
}

TEST_F(SingletonTest, DontDestroySetBeforeTheCreationStepMakesTheObjectPersistent) {
    SceneManager::RegisterScene("Level", [] {});
    GameObject* object = GameObject::Create("Keeper");
    // An inactive object holds back the creation step. That leaves time to set the flag, and
    // activating the object then runs the step with the flag already true.
    object->SetActive(false);
    object->AddComponent<Keeper>()->SetDontDestroy(true);
    object->SetActive(true);
    EXPECT_TRUE(SceneManager::IsPersistent(object));
    engine::Ref<GameObject> ref = object;
    // A single load clears the scene that was there, so the Keeper survives only by being
    // persistent.
    SceneManager::LoadScene("Level");
    EXPECT_TRUE(ref);
    EXPECT_EQ(Keeper::Instance()->GetGameObject(), object);
}

// A class that replaces the creation step: no duplicate check, found by search.
class Canvas : public SingletonBehaviour<Canvas> {
public:
    // The base version is not called, so neither the registration nor the duplicate check happens.
    void Awake() override {}
};

TEST_F(SingletonTest, AReplacedCreationStepIsFoundBySearch) {
    LogCapture log;
    Canvas* a = GameObject::Create("A")->AddComponent<Canvas>();
    GameObject::Create("B")->AddComponent<Canvas>();
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 0);
    // Both components live on without a warning, and the search returns the one created first.
    EXPECT_EQ(Canvas::Instance(), a);
}

}  // namespace
