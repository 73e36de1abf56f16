/*
 * Exercises object pooling and template lookup against a real Engine, stepped by hand instead of
 * by a clock. The fixture registers three templates, builds the engine and fetches the pool; a
 * test then asks for copies by template name, sends them back through PoolObject or
 * PoolMgrExternal, and steps time forward to see which copy comes out next. Pointer identity tells
 * a reused copy from a fresh one, and Ref handles tell a destroyed copy from an idle one. Time
 * moves only through Step, so the reuse delay, the sweeps and the timed stops land at repeatable
 * moments. The last test uses ResManager without the fixture.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "framework/assets/PoolManager.h"
#include "framework/assets/ResManager.h"

using namespace engine;
using namespace TarnFramework;

namespace {
// Counts its own wake-ups, which shows that a new copy has woken once while the prototype behind
// it has not woken at all.
class Spark : public Component {
  public:
    int awakes = 0;
    void Awake() override { ++awakes; }
};

// State of its own that a reused copy must lose.
class Charge : public Component, public PoolReset {
  public:
    int level = 0;
    int resets = 0;
    // The cast relies on the pool passing the template's component of this same type. Level goes
    // back to what the template holds, which is 2 for Glow, and not to the member default of 0.
    void OnPoolReset(const Component& templateComponent) override {
        ++resets;
        level = static_cast<const Charge&>(templateComponent).level;
    }
};

// A routine of the last use that would still be waiting when the copy is handed out again.
Routine RaiseLater(Charge* charge) {
    // Half a second outlasts the first use in the reset test: started at 0 s, recycled at 0.2 s
    // and handed out again at 0.4 s, a surviving routine would write 99 at 0.5 s, inside the
    // second use.
    co_await WaitSeconds{0.5f};
    charge->level = 99;
}

// Each test gets its own engine and pool, so idle lists and clocks start afresh. The pool pointer
// is to be used only while that engine lives.
class PoolTest : public ::testing::Test {
  protected:
    // The content is registered before the engine is built, and the pool is fetched last because
    // it is reached through the running engine.
    void SetUp() override {
        ResManager::SetContent([](ResManager& r) {
            r.AddTemplate(std::make_shared<Template>("Spark", [](GameObject& root) {
                root.AddComponent<PoolObject>();
                root.AddComponent<Spark>();
            }));
            // Fade differs from Spark in its short idle time of 5 s and in its own group node, so
            // one test can watch two idle times side by side.
            r.AddTemplate(std::make_shared<Template>("Fade", [](GameObject& root) {
                auto* p = root.AddComponent<PoolObject>();
                p->autoDestroy = true;
                p->destroyInterval = 5;
                p->poolName = "effects";
            }));
            // Glow's values differ from the component defaults on purpose of comparison: a reset
            // that merely restored defaults would show up as a wrong scale, colour, order or
            // level.
            r.AddTemplate(std::make_shared<Template>("Glow", [](GameObject& root) {
                root.AddComponent<PoolObject>();
                root.transform()->SetLocalScale(0.5f);
                auto* sr = root.AddComponent<SpriteRenderer>();
                sr->color = Color(1, 0, 0, 1);
                sr->sortingOrder = 3;
                root.AddComponent<Charge>()->level = 2;
                auto* under = root.AddComponent<SpriteRenderer>();  // a second look, off until wanted
                under->offset = {0.1f, -0.1f};
                under->SetEnabled(false);
                // An inactive child with an offset makes the reset prove itself below the root
                // too, for active state as well as position.
                GameObject* halo = GameObject::Create("halo", root.transform());
                halo->transform()->SetLocalPosition({0, 1, 0});
                halo->SetActive(false);
            }));
        });
        engine = std::make_unique<Engine>();
        pool = PoolManager::Instance();
    }
    // The engine goes first, while the content it was built with is still registered. Clearing the
    // content afterwards keeps these templates out of later tests in the same process.
    void TearDown() override {
        engine.reset();
        ResManager::SetContent({});
    }
    // Steps in slices of 0.05 s. The small margin stops float drift in t from adding a step:
    // Run(0.15f) makes three steps, at t = 0, 0.05 and 0.1, and a duration that is no multiple of
    // 0.05 is rounded up.
    void Run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f) engine->Step(0.05f);
    }
    std::unique_ptr<Engine> engine;
    PoolManager* pool = nullptr;
};
}  // namespace

// The copy is back in the pool at once, inactive and under the pool's own node, yet a request in
// the same instant gets a different object. After 0.15 s the first copy is eligible again and
// comes back active.
TEST_F(PoolTest, RecycledCopyIsReusedOnlyAfterTheReuseDelay) {
    GameObject* a = pool->CreateObject("Spark", true, nullptr, "");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name(), "Spark");
    EXPECT_EQ(a->transform()->parent(), pool->PoolTemp());
    EXPECT_EQ(a->GetComponent<Spark>()->awakes, 1);
    a->GetComponent<PoolObject>()->Recycle();
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->transform()->parent(), pool->transform());
    EXPECT_TRUE(a->GetComponent<PoolObject>()->IsInPool());
    GameObject* b = pool->CreateObject("Spark", true, nullptr, "");
    EXPECT_NE(a, b);
    Run(0.15f);
    GameObject* c = pool->CreateObject("Spark", true, nullptr, "");
    EXPECT_EQ(c, a);
    EXPECT_TRUE(c->activeSelf());
    EXPECT_FALSE(c->GetComponent<PoolObject>()->IsInPool());
}

TEST_F(PoolTest, TheReuseDelayCountsFromTheRecycle) {
    Run(1);  // well into the run, so no copy is older than the delay by accident
    GameObject* a = pool->CreateObject("Spark", true, nullptr, "");
    a->GetComponent<PoolObject>()->Recycle();
    Run(0.05f);
    // One step after the recycle the copy still rests. The two further steps below bring its rest
    // to 0.15 s, which is enough, so the delay lies between those two times.
    EXPECT_NE(pool->CreateObject("Spark", true, nullptr, ""), a);
    Run(0.1f);
    EXPECT_EQ(pool->CreateObject("Spark", true, nullptr, ""), a);
}

TEST_F(PoolTest, IdleCopiesAreTakenInTurnLongestRestedFirst) {
    // More copies than the idle list takes before it compacts its front.
    std::vector<GameObject*> copies;
    // All 40 are taken before one is returned, so they are 40 distinct objects. They are recycled
    // in index order, which is the order the loop below expects them back in.
    for (int i = 0; i < 40; ++i) copies.push_back(pool->CreateObject("Spark", true, nullptr, ""));
    for (GameObject* c : copies) c->GetComponent<PoolObject>()->Recycle();
    Run(0.2f);
    for (std::size_t i = 0; i < copies.size(); ++i)
        EXPECT_EQ(pool->CreateObject("Spark", true, nullptr, ""), copies[i]) << i;
    EXPECT_EQ(pool->IdleCount("Spark"), 0u);
}

// The second Recycle must not add another entry, or the same object would go to two users at once.
// The last request therefore has to produce a different copy.
TEST_F(PoolTest, ACopyRecycledTwiceIsHandedOutOnce) {
    GameObject* a = pool->CreateObject("Spark", true, nullptr, "");
    a->GetComponent<PoolObject>()->Recycle();
    a->GetComponent<PoolObject>()->Recycle();
    EXPECT_EQ(pool->IdleCount("Spark"), 1u);
    Run(0.2f);
    EXPECT_EQ(pool->CreateObject("Spark", true, nullptr, ""), a);
    EXPECT_NE(pool->CreateObject("Spark", true, nullptr, ""), a);
}

// The idle list a copy goes back to follows its current name, even after the pool has used it under another.
TEST_F(PoolTest, ARenamedCopyIsRecycledUnderItsNewName) {
    GameObject* glow = pool->CreateObject("Glow", true, nullptr, "");
    glow->GetComponent<PoolObject>()->Recycle();  // the Glow list exists from here on
    GameObject* a = pool->CreateObject("Spark", true, nullptr, "");
    a->GetComponent<PoolObject>()->Recycle();
    Run(0.2f);
    ASSERT_EQ(pool->CreateObject("Spark", true, nullptr, ""), a);
    a->SetName("Glow");
    a->GetComponent<PoolObject>()->Recycle();
    EXPECT_EQ(pool->IdleCount("Spark"), 0u);
    // The original glow and the renamed copy now share the Glow list, so the two requests further
    // down empty it, the longest rested first.
    EXPECT_EQ(pool->IdleCount("Glow"), 2u);
    a->SetName("NoListHasThisName");
    Run(0.2f);
    pool->CreateObject("Glow", true, nullptr, "");
    pool->CreateObject("Glow", true, nullptr, "");  // a, taken out of the Glow list
    // The current name has no idle list and the copy has already left Glow's, so this recycle must
    // leave it in neither: Contains is false and the Glow count stays 0.
    a->GetComponent<PoolObject>()->Recycle();
    EXPECT_FALSE(pool->Contains(a->GetComponent<PoolObject>()));
    EXPECT_EQ(pool->IdleCount("Glow"), 0u);
}

// Switching an idle copy on by hand takes it out of the pool's reach. The 130 s run goes past
// Spark's 120 s idle time, so a sweep that ignored the active state would have destroyed it.
TEST_F(PoolTest, AnIdleCopyActivatedByHandIsNeitherHandedOutNorSwept) {
    Ref<GameObject> a = pool->CreateObject("Spark", true, nullptr, "");
    a->GetComponent<PoolObject>()->Recycle();
    a->SetActive(true);
    Run(0.2f);
    EXPECT_NE(pool->CreateObject("Spark", true, nullptr, ""), a.get());
    Run(130);
    ASSERT_TRUE(a);
    EXPECT_TRUE(a->activeSelf());
}

TEST_F(PoolTest, IdleCopiesAreSweptAfterTheirIdleTime) {
    Ref<GameObject> spark = pool->CreateObject("Spark", true, nullptr, "");
    Ref<GameObject> fade = pool->CreateObject("Fade", true, nullptr, "");
    EXPECT_EQ(fade->transform()->parent()->gameObject()->name(), "effects");
    PoolMgrExternal::Recycle(spark.get());
    PoolMgrExternal::Recycle(fade.get());
    // An idle copy sits in a group node under the pool itself, whereas a copy in use has its group
    // node under PoolTemp.
    EXPECT_EQ(fade->transform()->parent()->parent(), pool->transform());
    // By 9.9 s Fade has long passed its 5 s idle time but still exists, because idle copies are
    // removed at a sweep and not at the moment their time runs out.
    Run(9.9f);
    EXPECT_TRUE(fade);
    Run(0.2f);  // first sweep at 10 s: idle over 5 s
    EXPECT_FALSE(fade);
    EXPECT_TRUE(spark);
    Run(100);
    EXPECT_TRUE(spark);
    Run(20);  // the first sweep after 120 s idle
    EXPECT_FALSE(spark);
    EXPECT_EQ(pool->IdleCount("Spark"), 0u);
}

TEST_F(PoolTest, UnpooledObjectIsOnlyDeactivatedAndUnknownNamesGetEmptyCopies) {
    GameObject* loose = GameObject::Create("loose");
    // Recycling an object the pool did not make gives it a PoolObject and switches it off, but
    // puts it in no idle list.
    PoolMgrExternal::Recycle(loose);
    EXPECT_FALSE(loose->activeSelf());
    ASSERT_NE(loose->GetComponent<PoolObject>(), nullptr);
    EXPECT_FALSE(pool->Contains(loose->GetComponent<PoolObject>()));

    // An unknown name yields an empty object with a PoolObject instead of null. It is pooled under
    // that name like the others, and a request with false as second argument returns it still
    // inactive.
    GameObject* ghost = pool->CreateObject("NoSuchTemplate", true, nullptr, "");
    ASSERT_NE(ghost, nullptr);
    EXPECT_EQ(ghost->name(), "NoSuchTemplate");
    EXPECT_NE(ghost->GetComponent<PoolObject>(), nullptr);
    ghost->GetComponent<PoolObject>()->Recycle();
    Run(0.2f);
    EXPECT_EQ(pool->CreateObject("NoSuchTemplate", false, nullptr, ""), ghost);
    EXPECT_FALSE(ghost->activeSelf());
}

TEST_F(PoolTest, AutoRecycleActsByStopActionAndIsCancelledByDeactivation) {
    // Created inactive so that the timer settings are in place before activation starts the
    // countdown. With stopAction left alone, the copy is back in the pool after 0.6 s, past its
    // 0.5 s duration.
    auto* obj = pool->CreateObject("Spark", false, nullptr, "");
    auto* po = obj->GetComponent<PoolObject>();
    po->autoRecycle = true;
    po->duration = 0.5f;
    obj->SetActive(true);
    Run(0.6f);
    EXPECT_TRUE(po->IsInPool());

    auto* other = pool->CreateObject("Spark", false, nullptr, "");
    auto* po2 = other->GetComponent<PoolObject>();
    po2->autoRecycle = true;
    po2->duration = 0.5f;
    po2->stopAction = StopAction::Destroy;
    other->SetActive(true);
    other->SetActive(false);
    other->SetActive(true);
    // At 0.3 s the 0.5 s countdown is still open when the object is switched off. The further
    // second would let a countdown that ignored deactivation destroy it.
    Run(0.3f);
    other->SetActive(false);
    Run(1);
    EXPECT_NE(other->GetComponent<PoolObject>(), nullptr);  // cancelled: still alive
}

// The group name passed in is stored in the copy's poolName and takes effect on recycling, while
// the node used during its first use comes from the template's own poolName.
TEST_F(PoolTest, AParentlessCopyGoesUnderItsTemplatesGroupNodeAndIsRecycledUnderItsOwn) {
    GameObject* fade = pool->CreateObject("Fade", true, nullptr, "sparks");  // the template says "effects"
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->transform()->parent()->gameObject()->name(), "effects");
    EXPECT_EQ(fade->transform()->parent()->parent(), pool->PoolTemp());
    EXPECT_EQ(fade->GetComponent<PoolObject>()->poolName, "sparks");
    PoolMgrExternal::Recycle(fade);
    EXPECT_EQ(fade->transform()->parent()->gameObject()->name(), "sparks");
    EXPECT_EQ(fade->transform()->parent()->parent(), pool->transform());
}

TEST_F(PoolTest, AReusedCopyIsBackInItsTemplatesState) {
    GameObject* glow = pool->CreateObject("Glow", true, nullptr, "");
    auto* sr = glow->GetComponent<SpriteRenderer>();
    auto* charge = glow->GetComponent<Charge>();
    // GetComponent returns the first SpriteRenderer, so the second is reached as the last
    // component added. Adding another component to Glow after it would make this cast wrong.
    auto* under = static_cast<SpriteRenderer*>(glow->components().back().get());
    Transform* halo = glow->transform()->Find("halo");
    // Everything a round of use may change.
    glow->transform()->SetLocalPosition({4, 5, 0});
    glow->transform()->SetLocalRotationZ(30);
    glow->transform()->SetLocalScale(2);
    sr->color = Color(0, 1, 0, 0.2f);
    sr->sortingOrder = 11;
    charge->level = 9;
    under->SetEnabled(true);
    under->offset = {2, 2};
    halo->gameObject()->SetActive(true);
    halo->SetLocalPosition({3, 3, 0});
    auto* settings = glow->GetComponent<PoolObject>();
    settings->autoRecycle = true;
    settings->duration = 0.3f;
    settings->stopAction = StopAction::Disable;
    // Both tweens last 1 s and are still running at the recycle, 0.2 s in. If they survived, they
    // would move or scale the copy during its next use.
    Tween::LocalMove(glow->transform(), {9, 9, 0}, 1.0f);
    Tween::Scale(halo, 4.0f, 1.0f);
    charge->StartCoroutine(RaiseLater(charge));
    Run(0.2f);
    glow->GetComponent<PoolObject>()->Recycle();
    Run(0.2f);
    ASSERT_EQ(pool->CreateObject("Glow", true, nullptr, ""), glow);
    EXPECT_EQ(charge->resets, 1);
    EXPECT_EQ(charge->level, 2);
    EXPECT_EQ(sr->color, Color(1, 0, 0, 1));
    EXPECT_EQ(sr->sortingOrder, 3);
    EXPECT_FALSE(under->enabled());
    EXPECT_EQ(under->offset, (Vec2{0.1f, -0.1f}));
    EXPECT_FALSE(halo->gameObject()->activeSelf());
    EXPECT_EQ(halo->localPosition(), (Vec3{0, 1, 0}));
    EXPECT_FALSE(settings->autoRecycle);
    Run(1.0f);                        // the tweens and routines of the last use are gone
    EXPECT_TRUE(glow->activeSelf());  // no timed stop carried over
    EXPECT_EQ(charge->level, 2);
    EXPECT_EQ(glow->transform()->localPosition(), (Vec3{0, 0, 0}));
    EXPECT_EQ(glow->transform()->localRotationZ(), 0);
    EXPECT_EQ(glow->transform()->localScale(), (Vec3{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(halo->localScale(), (Vec3{1, 1, 1}));
    // A fresh copy is already in that state and is not reset.
    GameObject* fresh = pool->CreateObject("Glow", true, nullptr, "");
    EXPECT_NE(fresh, glow);
    EXPECT_EQ(fresh->GetComponent<Charge>()->resets, 0);
}

TEST_F(PoolTest, ClearDestroysIdleCopies) {
    Ref<GameObject> a = pool->CreateObject("Spark", true, nullptr, "");
    a->GetComponent<PoolObject>()->Recycle();
    // The idle count is zero at once, but the handle is checked only after a step, which leaves
    // room for the destruction to be deferred.
    pool->Clear("Spark");
    EXPECT_EQ(pool->IdleCount("Spark"), 0u);
    engine->Step(0.01f);
    EXPECT_FALSE(a);
}

// A lookup by type finds the prototypes carrying that component, and an unknown name gives null.
// CreateEntity also gives null when the template exists but lacks the requested component, as
// Plain lacks Spark.
TEST(ResManagerTest, LookupsByKindAndName) {
    ResManager::SetContent([](ResManager& r) {
        r.AddTemplate(
            std::make_shared<Template>("Spark", [](GameObject& root) { root.AddComponent<Spark>(); }));
        r.AddTemplate(std::make_shared<Template>("Plain", [](GameObject&) {}));
    });
    Engine engine;
    auto* res = ResManager::Instance();
    EXPECT_EQ(res->LoadAll<Spark>().size(), 1u);
    EXPECT_TRUE(res->LoadAll<PoolObject>().empty());
    EXPECT_EQ(res->Load<Spark>("Nope"), nullptr);
    Spark* made = res->CreateEntity<Spark>("Spark");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->awakes, 1);
    EXPECT_EQ(res->Load<Spark>()->awakes, 0);  // the prototype never wakes
    GameObject* parent = GameObject::Create("parent");
    GameObject* plain = res->CreateEntity("Plain", parent->transform());
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->transform()->parent(), parent->transform());
    EXPECT_EQ(res->CreateEntity("Missing"), nullptr);
    EXPECT_EQ(res->CreateEntity<Spark>("Plain"), nullptr);
    ResManager::SetContent({});
}
