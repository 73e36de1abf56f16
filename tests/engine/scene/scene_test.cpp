/*
 * Drives an Engine frame by frame and compares what GameObjects, components, scenes and pointer
 * input did with exact expected results. Probe components write tag:hook strings through g_log,
 * which the fixture points at its own vector while a test body runs. Tests empty that vector with
 * Take, so a comparison covers only the calls since the last drain, and their order matters as
 * much as their number. The hook-order test uses a second global log, which it clears by hand.
 * Destruction and scene loads take effect during Step, so tests step before checking them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Input.h"

using namespace engine;

namespace {
std::vector<std::string>* g_log = nullptr;

class Probe : public Component {
  public:
    // On an active object Awake and OnEnable run inside AddComponent, before a caller can set the
    // tag, so those two are logged under "p" even for a probe renamed straight afterwards.
    std::string tag = "p";
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }
    void OnMouseDown() override { Note("Down"); }
    void OnMouseDrag() override { Note("Drag"); }
    void OnMouseUp() override { Note("Up"); }
    // Does nothing while g_log is null, so hooks may run outside a test body.
    void Note(const char* what) {
        if (g_log) g_log->push_back(tag + ":" + what);
    }
};

class SceneTest : public ::testing::Test {
  protected:
    void SetUp() override { g_log = &log; }
    // Members are destroyed in reverse order, so log goes before engine. Clearing the pointer here
    // keeps a hook that runs during the engine's destruction from writing to a dead vector.
    void TearDown() override { g_log = nullptr; }
    // Hands over the entries and leaves log empty in one step, so the next comparison starts
    // fresh.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
    Engine engine;
    std::vector<std::string> log;
};
}  // namespace

TEST_F(SceneTest, LifecycleRunsInOrderAcrossActivationAndDestruction) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Probe>();
    EXPECT_EQ(Take(), (std::vector<std::string>{"p:Awake", "p:OnEnable"}));
    engine.Step(0.016f);
    engine.Step(0.016f);
    // Start waits for the first frame and runs once, ahead of that frame's Update; the second
    // frame adds only an Update.
    EXPECT_EQ(Take(), (std::vector<std::string>{"p:Start", "p:Update", "p:Update"}));
    go->SetActive(false);
    // A frame while inactive must leave no Update between the OnDisable and OnEnable checked
    // below. Reactivation repeats neither Awake nor Start.
    engine.Step(0.016f);
    go->SetActive(true);
    EXPECT_EQ(Take(), (std::vector<std::string>{"p:OnDisable", "p:OnEnable"}));
    // The Ref turns false once the object is gone, whereas go itself would be left dangling and
    // must not be used after the next Step.
    Ref<GameObject> ref(go);
    GameObject::Destroy(go);
    EXPECT_TRUE(ref);  // destruction waits for the end of the frame
    engine.Step(0.016f);
    EXPECT_FALSE(ref);
    // The object still gets its Update in the frame that destroys it, then OnDisable before
    // OnDestroy.
    EXPECT_EQ(Take(), (std::vector<std::string>{"p:Update", "p:OnDisable", "p:OnDestroy"}));
}

TEST_F(SceneTest, InactiveParentDefersAwakeUntilActivated) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    // The child is never switched off itself; its inactive parent alone holds back its Awake.
    GameObject* child = GameObject::Create("child", parent->transform());
    child->AddComponent<Probe>();
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_TRUE(child->activeInHierarchy());
    EXPECT_EQ(Take(), (std::vector<std::string>{"p:Awake", "p:OnEnable"}));
}

// Activation visits the components only when one still needs Awake or has OnEnable: a component with
// Awake alone, added while inactive, still wakes, and one destroyed unawoken does not keep the others
// waiting.
TEST_F(SceneTest, AwakeOnlyComponentsWakeOnTheFirstActivation) {
    struct AwakeOnly : Component {
        int awakes = 0;
        void Awake() override { ++awakes; }
    };
    GameObject* go = GameObject::Create("a");
    go->SetActive(false);
    auto* first = go->AddComponent<AwakeOnly>();
    go->SetActive(true);
    EXPECT_EQ(first->awakes, 1);
    go->SetActive(false);
    // Added while the object is inactive, so it is destroyed without ever having woken.
    auto* gone = go->AddComponent<AwakeOnly>();
    GameObject::Destroy(gone);
    engine.Step(0.016f);
    auto* late = go->AddComponent<AwakeOnly>();
    // Two activations in a row: the first wakes late, the second must wake nobody again, so both
    // counts stay at 1.
    go->SetActive(true);
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(first->awakes, 1);
    EXPECT_EQ(late->awakes, 1);
}

namespace {
std::vector<std::string> g_hookLog;  // a component added by a hook runs its OnEnable before any setter
struct Logged : Component {
    std::string id = "late";
    void OnEnable() override { g_hookLog.push_back("+" + id); }
    void OnDisable() override { g_hookLog.push_back("-" + id); }
};
struct EnableOnly : Component {
    void OnEnable() override { g_hookLog.push_back("+e"); }
};
struct Silent : Component {};
struct AddsOnEnable : Component {
    // Limits the hook to one addition. Without it every activation would add another Logged and
    // the second one below would log "+late" twice.
    bool added = false;
    void OnEnable() override {
        g_hookLog.push_back("+adder");
        if (added) return;
        added = true;
        gameObject()->AddComponent<Logged>();  // active already: its OnEnable runs at once
    }
};
}  // namespace

// Activation and deactivation run the hooks of exactly the components that have them, in component order:
// after a component between others is destroyed, with one added by a hook, and past sixteen components.
TEST_F(SceneTest, EnableAndDisableHooksRunInComponentOrderThroughRemovalsAndManyComponents) {
    auto& log = g_hookLog;
    // With 1 silent component the object gets five before its first activation; with 20 it gets
    // twenty-four, which puts b and c beyond the sixteenth.
    for (const int silentCount : {1, 20}) {  // a short object and one past the masked components
        SCOPED_TRACE(silentCount);
        log.clear();
        GameObject* go = GameObject::Create("go");
        // Switched off first so that add can set the id before OnEnable logs it; on an active
        // object the entry would read "+late".
        go->SetActive(false);
        auto add = [&](const char* id) {
            auto* c = go->AddComponent<Logged>();
            c->id = id;
            return c;
        };
        add("a");
        for (int i = 0; i < silentCount; ++i) go->AddComponent<Silent>();
        Logged* b = add("b");
        go->AddComponent<EnableOnly>();
        add("c");
        go->SetActive(true);  // the first activation wakes them all
        go->SetActive(false);
        EXPECT_EQ(log, (std::vector<std::string>{"+a", "+b", "+e", "+c", "-a", "-b", "-c"}));
        // Removes a component from the middle of the list. The Step carries out the destruction,
        // and a, the EnableOnly and c must keep their order afterwards.
        GameObject::Destroy(b);
        engine.Step(0.016f);
        go->AddComponent<AddsOnEnable>();
        log.clear();
        go->SetActive(true);
        go->SetActive(false);
        go->SetActive(true);
        // "+late" appears once per activation: in the first one the component was enabled by
        // AddComponent inside the hook, and the running pass must not enable it again. EnableOnly
        // and the adder have no OnDisable, so they leave no minus entries.
        EXPECT_EQ(log, (std::vector<std::string>{"+a", "+e", "+c", "+adder", "+late", "-a", "-c", "-late",
                                                 "+a", "+e", "+c", "+adder", "+late"}));
        GameObject::Destroy(go);
        engine.Step(0.016f);
    }
}

TEST_F(SceneTest, SceneLoadHappensAtEndOfFrameAndKeepsPersistentObjects) {
    int built = 0;
    engine.RegisterScene(0, "Menu", [&] {
        ++built;
        GameObject::Create("menuThing");
    });
    engine.RegisterScene(1, "Game", [&] { GameObject::Create("gameThing"); });
    // Only requests the load: built stays 0 until the Step below runs the scene's builder.
    engine.LoadScene(0);
    EXPECT_EQ(built, 0);
    engine.Step(0.016f);
    EXPECT_EQ(engine.activeScene().name, "Menu");
    GameObject* keeper = GameObject::Create("keeper");
    GameObject::DontDestroyOnLoad(keeper);
    // Taken while Menu is loaded, so that its turning false shows the old scene's objects were
    // destroyed, not merely missed by a search.
    Ref<GameObject> menuThing(GameObject::Find("menuThing"));
    ASSERT_TRUE(menuThing);
    engine.LoadScene(1);
    engine.Step(0.016f);
    EXPECT_FALSE(menuThing);
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
    EXPECT_NE(GameObject::Find("gameThing"), nullptr);
    EXPECT_EQ(engine.activeScene().buildIndex, 1);
}

// World position is parent position plus scaled, rotated local position: x = 1 + 2 * 0.5 = 2 and y
// = 2 + 2 * -1 = 0. SetPosition inverts that, giving local ((5 - 1) / 2, (5 - 2) / 2) = (2, 1.5).
// A quarter turn of the parent then takes the scaled offset (4, 3) to (-3, 4).
TEST_F(SceneTest, TransformsComposeThroughParents) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform()->SetLocalPosition({1, 2, 0});
    parent->transform()->SetLocalScale(2);
    GameObject* child = GameObject::Create("child", parent->transform());
    child->transform()->SetLocalPosition({0.5f, -1, 0});
    const Vec3 p = child->transform()->position();
    EXPECT_FLOAT_EQ(p.x, 2);
    EXPECT_FLOAT_EQ(p.y, 0);
    child->transform()->SetPosition({5, 5, 0});
    EXPECT_FLOAT_EQ(child->transform()->localPosition().x, 2);
    EXPECT_FLOAT_EQ(child->transform()->localPosition().y, 1.5f);
    parent->transform()->SetLocalRotationZ(90);
    const Vec3 r = child->transform()->position();
    // Compared with a tolerance because the sine and cosine of a quarter turn are not exact in
    // floating point.
    EXPECT_NEAR(r.x, 1 - 3, 1e-5);
    EXPECT_NEAR(r.y, 2 + 4, 1e-5);
}

TEST_F(SceneTest, PauseResumeQuitReachActiveComponents) {
    GameObject::Create("a")->AddComponent<Probe>();
    GameObject* off = GameObject::Create("b");
    off->AddComponent<Probe>()->tag = "off";
    off->SetActive(false);
    // Drops the setup entries. No frame is stepped after this, so no Start or Update mixes with
    // the application hooks.
    Take();
    engine.Pause();
    engine.Resume();
    engine.Quit();
    EXPECT_EQ(Take(), (std::vector<std::string>{"p:Pause", "p:Resume", "p:Quit"}));
}

TEST_F(SceneTest, PointerGoesToTopmostColliderThroughTheCamera) {
    engine.SetScreenSize({720, 1280});
    GameObject* cam = GameObject::Create("Main Camera");
    // Half the view height in world units: 1280 px / (2 * 6.4) gives 100 px per unit, and the
    // screen centre is (360, 640).
    cam->AddComponent<Camera>()->orthographicSize = 6.4f;
    GameObject* target = GameObject::Create("target");
    target->transform()->SetLocalPosition({1, 1, 0});
    target->AddComponent<BoxCollider2D>();
    target->AddComponent<Probe>()->tag = "t";
    Take();
    // World (1, 1) is 100 px right of and above the centre at 100 px per unit.
    const Vec3 screen = cam->GetComponent<Camera>()->WorldToScreenPoint({1, 1, 0});
    EXPECT_FLOAT_EQ(screen.x, 460);
    EXPECT_FLOAT_EQ(screen.y, 740);
    engine.input().QueuePointer(Input::PointerPhase::Down, {460, 740});
    engine.Step(0.016f);
    // This point is world (5.4, 2.6), far from the target and past the 720 px wide screen. The
    // pressed object keeps receiving the pointer until the release.
    engine.input().QueuePointer(Input::PointerPhase::Move, {900, 900});
    engine.Step(0.016f);
    engine.input().QueuePointer(Input::PointerPhase::Up, {900, 900});
    engine.Step(0.016f);
    std::vector<std::string> pointer;
    // Frame hooks are filtered out, leaving pointer calls only. Three drags arrive over three
    // frames although just one Move was queued.
    for (auto& l : Take())
        if (l != "t:Update" && l != "t:Start") pointer.push_back(l);
    EXPECT_EQ(pointer, (std::vector<std::string>{"t:Down", "t:Drag", "t:Drag", "t:Drag", "t:Up"}));
    // A press elsewhere reaches nothing.
    engine.input().QueuePointer(Input::PointerPhase::Down, {10, 10});
    engine.Step(0.016f);
    for (auto& l : Take()) EXPECT_NE(l, "t:Down");
}
