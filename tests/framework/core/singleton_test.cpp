/*
 * Covers the kinds of singleton the framework offers: found in the scene or created on demand,
 * only ever found, a plain object, a settings asset, and an object built from a template. Each
 * test makes its own Engine, because the instances last no longer than the engine they were made
 * in. Registered content and the debug switch are static and outlive it, so tests that set them
 * put them back at the end.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "framework/assets/ResManager.h"
#include "framework/core/Debugger.h"
#include "framework/core/EntitySingleton.h"
#include "framework/core/MonoSimpleSingleton.h"
#include "framework/core/SceneSingleton.h"
#include "framework/core/ScriptableSingleton.h"
#include "framework/core/Singleton.h"
#include "tests/support/LogCapture.h"

using namespace engine;
using namespace TarnFramework;

namespace {
// The two counters tell apart how an instance came to be: OnCreate runs only when Instance() makes
// the object, OnAwake also when it was placed by hand.
class Manager : public SceneSingleton<Manager> {
  public:
    int created = 0;
    int awoken = 0;
    void OnCreate() override { ++created; }
    void OnAwake() override { ++awoken; }
};
class HudScreen : public MonoSimpleSingleton<HudScreen> {};
struct Counter {
    int value = 0;
};
class Tuning : public ScriptableSingleton<Tuning> {
  public:
    int limit = 7;
    static constexpr auto Fields() { return std::make_tuple(Field("limit", &Tuning::limit)); }
};
class Entity : public EntitySingleton<Entity> {
  public:
    int fromTemplate = 0;
};
}  // namespace

TEST(SceneSingletonTest, CreatesOneObjectNamedAfterTheTypeOnce) {
    Engine engine;
    Manager* m = Manager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameObject()->name(), "Manager");
    EXPECT_EQ(m->created, 1);
    EXPECT_EQ(Manager::Instance(), m);
    EXPECT_EQ(engine.FindObjectsOfType<Manager>().size(), 1u);
    EXPECT_TRUE(m->gameObject()->survivesSceneLoad());
    // Destroyed after creation: null from then on, nothing new is made.
    GameObject::Destroy(m->gameObject());
    // Destruction takes effect in the step, so the lookup is checked after it.
    engine.Step(0.01f);
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_TRUE(engine.FindObjectsOfType<Manager>().empty());
}

TEST(SceneSingletonTest, InstancePlacedInSceneIsFoundAndNotCreated) {
    Engine engine;
    Manager* placed = GameObject::Create("placed")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), placed);
    EXPECT_EQ(placed->created, 0);
    EXPECT_EQ(placed->awoken, 1);
}

TEST(SceneSingletonTest, EachEngineStartsClean) {
    {
        Engine first;
        // Creating it is enough. Were the mark that it had been made to outlive this engine, the
        // second one would get null, as after a Destroy.
        Manager::Instance();
    }
    Engine second;
    Manager* m = Manager::Instance();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->created, 1);
}

TEST(MonoSimpleSingletonTest, NullUntilPresentAndGoneWithTheScene) {
    Engine engine;
    engine.RegisterScene(0, "A", [] { GameObject::Create("screen")->AddComponent<HudScreen>(); });
    engine.RegisterScene(1, "B", [] {});
    // Asking does not create a HudScreen: the result is null until scene A has built one, and null
    // again once B has replaced A.
    EXPECT_EQ(HudScreen::Instance(), nullptr);
    engine.LoadScene(0);
    engine.Step(0.01f);
    EXPECT_NE(HudScreen::Instance(), nullptr);
    engine.LoadScene(1);
    engine.Step(0.01f);
    EXPECT_EQ(HudScreen::Instance(), nullptr);
}

TEST(PlainSingletonTest, SameObjectUntilTheEngineIsReset) {
    Counter* c;
    {
        Engine engine;
        c = Singleton<Counter>::Instance();
        c->value = 5;
        EXPECT_EQ(Singleton<Counter>::Instance()->value, 5);
    }
    Engine engine;
    // Compares the value and not the address, since `c` dangles by now and a new Counter may well
    // land in the same place.
    EXPECT_EQ(Singleton<Counter>::Instance()->value, 0);
}

TEST(ScriptableSingletonTest, RegisteredAssetOrFreshDefaults) {
    // Clears what an earlier test may have registered, so that the default 7 is really what gets
    // tested.
    ResManager::SetContent({});
    {
        Engine engine;
        EXPECT_EQ(Tuning::Instance()->limit, 7);
    }
    ResManager::SetContent([](ResManager& r) {
        auto t = std::make_shared<Tuning>();
        t->name = "Tuning";
        t->limit = 42;
        r.AddSettings(t);
    });
    Engine engine;
    EXPECT_EQ(Tuning::Instance()->limit, 42);
    ResManager::SetContent({});
}

TEST(EntitySingletonTest, BuiltFromItsTemplateOnFirstAccess) {
    ResManager::SetContent([](ResManager& r) {
        // The template is found by the type's name. A result of 3 shows that its builder ran, as a
        // bare component would still hold 0.
        r.AddTemplate(std::make_shared<Template>(
            "Entity", [](GameObject& root) { root.AddComponent<Entity>()->fromTemplate = 3; }));
    });
    Engine engine;
    Entity* e = Entity::Instance();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->fromTemplate, 3);
    EXPECT_EQ(e->gameObject()->name(), "Entity");
    EXPECT_TRUE(e->gameObject()->activeInHierarchy());
    EXPECT_EQ(Entity::Instance(), e);
    ResManager::SetContent({});
}

TEST(DebuggerTest, LogsOnlyWhileTheDebugSwitchIsOn) {
    LogCapture log;
    // An empty switch counts as on, so the first line is logged. Of the two numbers only 678
    // appears, as 12345 was logged while the switch returned false.
    Debugger::SetDebugSwitch({});
    Debugger::Log("default on");
    Debugger::SetDebugSwitch([] { return false; });
    Debugger::Log("hidden");
    Debugger::Log(12345);
    Debugger::SetDebugSwitch([] { return true; });
    Debugger::Log(678);
    Debugger::SetDebugSwitch({});
    EXPECT_EQ(log.lines, (std::vector<std::string>{"default on", "678"}));
}
