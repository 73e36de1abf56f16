// The scene tree's bookkeeping: cached world transforms, the linked child lists, the hooks the engine
// calls, references that outlive their objects, and the engine's lists of renderers, cameras and colliders.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Input.h"
#include "engine/scene/SpriteRenderer.h"

using namespace engine;

namespace {
GameObject* Make(const char* name, GameObject* parent = nullptr) {
    return GameObject::Create(name, parent ? parent->transform() : nullptr);
}

std::vector<std::string> Names(const Transform* t) {
    std::vector<std::string> out;
    for (const Transform* c : t->children()) out.push_back(c->gameObject()->name());
    // The links agree with the view, both ways.
    std::vector<std::string> forward, backward;
    for (const Transform* c = t->firstChild(); c; c = c->nextSibling())
        forward.push_back(c->gameObject()->name());
    for (const Transform* c = t->lastChild(); c; c = c->previousSibling())
        backward.insert(backward.begin(), c->gameObject()->name());
    EXPECT_EQ(out, forward);
    EXPECT_EQ(out, backward);
    EXPECT_EQ(static_cast<int>(out.size()), t->childCount());
    return out;
}

void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

struct HierarchyTest : ::testing::Test {
    std::vector<std::string> log;  // outlives the engine, whose shutdown still runs hooks
    Engine engine;
};
}  // namespace

TEST_F(HierarchyTest, CachedWorldTransformsFollowEveryChangeAboveThem) {
    GameObject* a = Make("a");
    GameObject* b = Make("b", a);
    GameObject* c = Make("c", b);
    c->transform()->SetLocalPosition({1, 0, 0.5f});
    ExpectNear(c->transform()->position(), {1, 0, 0.5f});  // read once: now cached
    // Each kind of change above the leaf, read through the cache.
    a->transform()->SetLocalPosition({10, 0, 1});
    ExpectNear(c->transform()->position(), {11, 0, 1.5f});
    b->transform()->SetLocalScale(2);
    ExpectNear(c->transform()->position(), {12, 0, 1.5f});
    a->transform()->SetLocalRotationZ(90);
    ExpectNear(c->transform()->position(), {10, 2, 1.5f});
    // The middle node is read (and so cached) while its child is stale, then changes again.
    ExpectNear(b->transform()->position(), {10, 0, 1});
    b->transform()->SetLocalPosition({0, 1, 0});
    ExpectNear(c->transform()->position(), {9, 2, 1.5f});
    // Moving to another parent with and without keeping the world position.
    GameObject* other = Make("other");
    other->transform()->SetLocalPosition({-5, -5, 0});
    c->transform()->SetParent(other->transform());
    ExpectNear(c->transform()->position(), {-4, -5, 0.5f});
    c->transform()->SetParent(a->transform(), true);
    ExpectNear(c->transform()->position(), {-4, -5, 0.5f});
    a->transform()->ResetLocal();
    const Vec3 local = c->transform()->localPosition();
    ExpectNear(c->transform()->position(), local);
    // Points through a rotated, scaled chain agree with the matrix both ways.
    b->transform()->SetLocalRotationZ(30);
    const Vec3 world = c->transform()->TransformPoint({0.3f, -0.7f, 0});
    ExpectNear(c->transform()->InverseTransformPoint(world), {0.3f, -0.7f, 0});
}

TEST_F(HierarchyTest, ChildListsKeepTheirOrderThroughMovesReordersAndDestruction) {
    GameObject* p = Make("p");
    for (const char* n : {"a", "b", "c", "d"}) Make(n, p);
    Transform* t = p->transform();
    EXPECT_EQ(Names(t), (std::vector<std::string>{"a", "b", "c", "d"}));
    t->GetChild(1)->SetAsLastSibling();
    EXPECT_EQ(Names(t), (std::vector<std::string>{"a", "c", "d", "b"}));
    t->GetChild(3)->SetAsFirstSibling();
    EXPECT_EQ(Names(t), (std::vector<std::string>{"b", "a", "c", "d"}));
    t->GetChild(0)->SetSiblingIndex(2);
    EXPECT_EQ(Names(t), (std::vector<std::string>{"a", "c", "b", "d"}));
    EXPECT_EQ(t->Find("b")->GetSiblingIndex(), 2);
    // Taking children from the front, the middle and the end, as the pools do.
    GameObject* q = Make("q");
    t->Find("a")->SetParent(q->transform());
    t->Find("b")->SetParent(q->transform());
    t->Find("d")->SetParent(q->transform());
    EXPECT_EQ(Names(t), (std::vector<std::string>{"c"}));
    EXPECT_EQ(Names(q->transform()), (std::vector<std::string>{"a", "b", "d"}));
    // A move under itself or under its own descendant is refused (the tree stays a tree); a leaf may move
    // anywhere but under itself.
    Transform* a = q->transform()->Find("a");
    q->transform()->SetParent(a);
    a->SetParent(a);
    EXPECT_EQ(q->transform()->parent(), nullptr);
    EXPECT_EQ(a->parent(), q->transform());
    Make("deep", a->gameObject());
    q->transform()->SetParent(a->Find("deep"));
    EXPECT_EQ(q->transform()->parent(), nullptr);
    a->Find("deep")->SetParent(t);
    EXPECT_EQ(Names(t), (std::vector<std::string>{"c", "deep"}));
    // Destroying a middle child unlinks it at the end of the frame.
    GameObject::Destroy(q->transform()->Find("b")->gameObject());
    engine.Step(0.016f);
    EXPECT_EQ(Names(q->transform()), (std::vector<std::string>{"a", "d"}));
    EXPECT_EQ(q->transform()->Find("b"), nullptr);
}

namespace {
// Leaves for another parent when deactivated, as a pooled effect goes back to its pool.
class LeaveOnDisable : public Component {
  public:
    Transform* to = nullptr;
    std::vector<std::string>* log = nullptr;

  protected:
    void OnDisable() override {
        log->push_back(name());
        transform()->SetParent(to);
    }
};
}  // namespace

TEST_F(HierarchyTest, ADeactivationHookMayMoveChildrenAwayMidWalk) {
    GameObject* pool = Make("pool");
    GameObject* p = Make("p");
    for (const char* n : {"a", "b", "c"}) {
        auto* leave = Make(n, p)->AddComponent<LeaveOnDisable>();
        leave->to = pool->transform();
        leave->log = &log;
    }
    // Each child leaves while the walk over p's children is on it; the walk must still reach the others.
    p->SetActive(false);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(p->transform()->childCount(), 0);
    EXPECT_EQ(Names(pool->transform()), (std::vector<std::string>{"a", "b", "c"}));
    for (Transform* c = pool->transform()->firstChild(); c; c = c->nextSibling())
        EXPECT_TRUE(c->gameObject()->activeInHierarchy());
}

namespace {
// Notes its hooks; when enabled it may switch another object off, as a cancelled effect does.
class NoteAndSwitchOff : public Component {
  public:
    std::vector<std::string>* log = nullptr;
    GameObject* switchOff = nullptr;

  protected:
    void OnEnable() override {
        log->push_back(name() + ":on");
        if (switchOff) switchOff->SetActive(false);
    }
    void OnDisable() override { log->push_back(name() + ":off"); }
};
}  // namespace

// The walk below an object reads the object's state again for each child: a hook that switches the
// object off (or on) part-way through decides what the children after it become.
TEST_F(HierarchyTest, AnActivationHookMaySwitchTheParentOffMidWalk) {
    GameObject* p = Make("p");
    p->SetActive(false);
    std::vector<NoteAndSwitchOff*> kids;
    for (const char* n : {"a", "b", "c"}) {
        kids.push_back(Make(n, p)->AddComponent<NoteAndSwitchOff>());
        kids.back()->log = &log;
    }
    kids[1]->switchOff = p;
    p->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"a:on", "b:on", "a:off", "b:off"}));
    EXPECT_FALSE(p->activeInHierarchy());
    for (auto* k : kids) EXPECT_FALSE(k->gameObject()->activeInHierarchy());

    // Switched on again with nothing switching it off, every child comes on once, in order.
    log.clear();
    kids[1]->switchOff = nullptr;
    p->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"a:on", "b:on", "c:on"}));
    for (auto* k : kids) EXPECT_TRUE(k->gameObject()->activeInHierarchy());
}

namespace {
std::vector<std::string>* g_calls = nullptr;
// Overrides only some hooks: the others must not be needed for it to work.
class OnlyEnableAndUpdate : public Component {
  public:
    int updates = 0;

  protected:
    void OnEnable() override { g_calls->push_back("enable"); }
    void Update() override { ++updates; }
};
// Overrides a hook privately: it cannot be looked at, so it is called.
class PrivateAwake : public Component {
    void Awake() override { g_calls->push_back("awake"); }
};
class Plain : public Component {};
// Derives from a class that overrides, without overriding itself.
class InheritsUpdate : public OnlyEnableAndUpdate {};
}  // namespace

TEST_F(HierarchyTest, TheEngineCallsTheHooksAClassOverridesAndOnlyThose) {
    std::vector<std::string> calls;
    g_calls = &calls;
    EXPECT_EQ(Component::HooksOf<Plain>(), 0);
    EXPECT_EQ(Component::HooksOf<OnlyEnableAndUpdate>(), Component::kOnEnable | Component::kUpdate);
    EXPECT_EQ(Component::HooksOf<InheritsUpdate>(), Component::kOnEnable | Component::kUpdate);
    EXPECT_EQ(Component::HooksOf<PrivateAwake>() & Component::kAwake, Component::kAwake);

    GameObject* go = Make("go");
    auto* u = go->AddComponent<OnlyEnableAndUpdate>();
    auto* inherited = go->AddComponent<InheritsUpdate>();
    go->AddComponent<PrivateAwake>();
    go->AddComponent<Plain>();
    EXPECT_EQ(calls, (std::vector<std::string>{"enable", "enable", "awake"}));
    engine.Step(0.016f);
    engine.Step(0.016f);
    EXPECT_EQ(u->updates, 2);
    EXPECT_EQ(inherited->updates, 2);
    go->SetActive(false);
    engine.Step(0.016f);
    EXPECT_EQ(u->updates, 2);
    g_calls = nullptr;
}

TEST_F(HierarchyTest, UpdateOrderSurvivesDestroyingComponentsBetweenOthers) {
    struct Counter : Component {
        std::vector<int>* order = nullptr;
        int id = 0;
        void Update() override { order->push_back(id); }
    };
    std::vector<int> order;
    std::vector<Counter*> all;
    for (int i = 0; i < 6; ++i) {
        auto* c = Make("c")->AddComponent<Counter>();
        c->order = &order;
        c->id = i;
        all.push_back(c);
    }
    engine.Step(0.016f);
    GameObject::Destroy(all[1]->gameObject());
    GameObject::Destroy(all[4]);
    engine.Step(0.016f);  // they still update in this frame; destruction is at its end
    order.clear();
    engine.Step(0.016f);
    EXPECT_EQ(order, (std::vector<int>{0, 2, 3, 5}));
    auto* late = Make("late")->AddComponent<Counter>();
    late->order = &order;
    late->id = 9;
    order.clear();
    engine.Step(0.016f);
    EXPECT_EQ(order, (std::vector<int>{0, 2, 3, 5, 9}));
}

TEST_F(HierarchyTest, ReferencesReadNullAfterDestructionEvenWhenTheSlotIsReused) {
    GameObject* a = Make("a");
    auto* sr = a->AddComponent<SpriteRenderer>();
    Ref<GameObject> obj(a);
    Ref<SpriteRenderer> comp(sr);
    Ref<Renderer> base(comp);
    EXPECT_EQ(base.get(), sr);
    GameObject::Destroy(a);
    engine.Step(0.016f);
    EXPECT_FALSE(obj);
    EXPECT_FALSE(comp);
    EXPECT_FALSE(base);
    // New objects take the freed slots; the old references must still read null.
    std::vector<GameObject*> fresh;
    for (int i = 0; i < 8; ++i) fresh.push_back(Make("fresh"));
    EXPECT_EQ(obj.get(), nullptr);
    EXPECT_EQ(comp.get(), nullptr);
    Ref<GameObject> now(fresh.back());
    EXPECT_EQ(now.get(), fresh.back());
}

TEST_F(HierarchyTest, EngineListsFollowCreationAndDestruction) {
    GameObject* a = Make("a");
    auto* s1 = a->AddComponent<SpriteRenderer>();
    GameObject* b = Make("b");
    b->AddComponent<SpriteRenderer>();
    auto* cam = b->AddComponent<Camera>();
    auto* box = b->AddComponent<BoxCollider2D>();
    EXPECT_EQ(engine.renderers().size(), 2u);
    EXPECT_EQ(engine.cameras(), (std::vector<Camera*>{cam}));
    EXPECT_EQ(engine.colliders(), (std::vector<BoxCollider2D*>{box}));
    GameObject::Destroy(b);
    engine.Step(0.016f);
    EXPECT_EQ(engine.renderers(), (std::vector<Renderer*>{s1}));
    EXPECT_TRUE(engine.cameras().empty());
    EXPECT_TRUE(engine.colliders().empty());
    GameObject::Destroy(s1);  // a component on its own
    engine.Step(0.016f);
    EXPECT_TRUE(engine.renderers().empty());
}

TEST_F(HierarchyTest, SceneOrderIsAPreOrderWalkKeptUpToDate) {
    GameObject* r1 = Make("r1");
    GameObject* a = Make("a", r1);
    GameObject* a1 = Make("a1", a);
    GameObject* b = Make("b", r1);
    GameObject* r2 = Make("r2");
    auto order = [&](std::initializer_list<GameObject*> objs) {
        std::vector<uint32_t> out;
        for (GameObject* o : objs) out.push_back(engine.SceneOrder(o));
        return out;
    };
    EXPECT_EQ(order({r1, a, a1, b, r2}), (std::vector<uint32_t>{0, 1, 2, 3, 4}));
    b->transform()->SetAsFirstSibling();
    EXPECT_EQ(order({r1, b, a, a1, r2}), (std::vector<uint32_t>{0, 1, 2, 3, 4}));
    a1->transform()->SetParent(r2->transform());
    EXPECT_EQ(order({r1, b, a, r2, a1}), (std::vector<uint32_t>{0, 1, 2, 3, 4}));
}

TEST_F(HierarchyTest, MainCameraAndHitTestsBreakTiesBySceneOrder) {
    engine.SetScreenSize({720, 1280});
    // Two cameras of equal standing: the first in scene order is the main one, whatever was added first.
    GameObject* later = Make("later");
    GameObject* first = Make("first");
    first->transform()->SetAsFirstSibling();
    GameObject* holderA = Make("holder", first);
    Camera* camA = holderA->AddComponent<Camera>();
    Camera* camB = later->AddComponent<Camera>();
    (void)camB;
    camA->orthographicSize = 6.4f;
    EXPECT_EQ(Camera::main(), camA);

    // Two overlapping colliders at the same depth: the later one in scene order is on top and wins.
    struct Hit : Component {
        std::string* who = nullptr;
        void OnMouseDown() override { *who = name(); }
    };
    std::string who;
    GameObject* top = Make("top");
    GameObject* bottom = Make("bottom");
    for (GameObject* g : {top, bottom}) {
        g->AddComponent<BoxCollider2D>()->size = {2, 2};
        g->AddComponent<Hit>()->who = &who;
    }
    top->transform()->SetAsLastSibling();  // made first, but now after "bottom"
    engine.input().QueuePointer(Input::PointerPhase::Down, {360, 640});
    engine.Step(0.016f);
    EXPECT_EQ(who, "top");
    engine.input().QueuePointer(Input::PointerPhase::Up, {360, 640});
    engine.Step(0.016f);
    // Nearer to the camera beats scene order.
    bottom->transform()->SetLocalPosition({0, 0, -1});
    engine.input().QueuePointer(Input::PointerPhase::Down, {360, 640});
    engine.Step(0.016f);
    EXPECT_EQ(who, "bottom");
}
