/*
 * Builds small scenes in a live Engine and checks what FrameCompositor turns them into: the order,
 * placement, tint and look of the draw commands, and the colour the screen is cleared to. The
 * fixture sets up one camera and helpers that add sprites; a test then calls Compose, which
 * refills the shared draw list, and either picks commands out of that list or has HeadlessDisplay
 * paint it and reads pixels back. Anything taken from the list belongs to the latest Compose only.
 * The last test also relies on the global operator new and delete replaced here, which apply to
 * the whole program.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/HeadlessDisplay.h"
#include "engine/render/Paint.h"
#include "engine/scene/Camera.h"
#include "engine/scene/FrameCompositor.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/ScreenLayer.h"
#include "engine/scene/SpriteRenderer.h"

// Counts heap allocations while a test asks for it, to check that a steady frame allocates nothing.
// GCC sees the replacement's malloc/free through inlining and wrongly calls them mismatched.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
// Off by default, so gtest's own allocations and scene setup go uncounted; a test turns it on only
// around the calls it measures.
std::atomic<bool> g_counting{false};
std::atomic<int> g_allocations{0};
}  // namespace

// Array new and the nothrow forms end up here by default, so they are counted too. Relaxed
// ordering is enough because the counter guards no other data.
void* operator new(std::size_t n) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like running out of memory, so a zero-size
    // request asks for one byte. A real failure must throw, since plain new may not return null.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
// Compilers may call the sized form instead of the plain one; both must free with free() because
// the memory came from malloc.
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

using namespace engine;

namespace {

constexpr Vec2 kScreen{450, 800};

// Makes a px by px image of one colour with pixelsPerUnit equal to px, so 16 pixels at 16 per unit
// span one world unit. Each call creates its own image, which lets tests tell sprites apart by
// comparing image references.
SpriteRef SolidSprite(Color c, int px = 16) {
    auto s = std::make_shared<Sprite>();
    s->image = Image::Make(px, px, ToRgba8(c));
    s->pixelsPerUnit = static_cast<float>(px);
    return s;
}

MaterialRef MaterialWith(Look look) {
    auto m = std::make_shared<Material>();
    m->look = look;
    return m;
}

// A screen layer that draws one marker rect of its colour.
class MarkerLayer : public ScreenLayer {
  public:
    MarkerLayer(int order, Camera* cam, Color c) : order_(order), cam_(cam), color_(c) {}
    int LayerSortingOrder() const override { return order_; }
    Camera* LayerCamera() const override { return cam_; }
    bool LayerVisible() const override { return visible; }
    void DrawLayer(DrawList& out) override { out.Add(RectCmd{{0, 0, 10, 10}, color_}); }
    // Public so that a test can hide the layer after constructing it.
    bool visible = true;

  private:
    int order_;
    // Not owned. Null ties the layer to no camera, which makes it an overlay drawn after all
    // cameras.
    Camera* cam_;
    Color color_;
};

// Holds the engine, one camera and the compositor's output for each test. gtest builds a fresh
// fixture per test, so scenes and reused buffers do not carry over. The engine member already
// exists when SetUp creates the first object.
class CompositorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine.SetScreenSize(kScreen);
        GameObject* cam = GameObject::Create("Main Camera");
        camera = cam->AddComponent<Camera>();
        camera->orthographicSize = 6.4f;
        camera->backgroundColor = Color::Rgb8(10, 20, 30);
        cam->transform()->SetLocalPosition({0, 0, -10});
    }

    // Returns the renderer so a test can change or disable it before composing. The size is in
    // world units, before the object's scale is applied.
    SpriteRenderer* AddSprite(const char* name, Vec3 at, Color c, int order = 0, Vec2 size = {0.78f, 0.78f}) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetLocalPosition(at);
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = SolidSprite(c);
        sr->size = size;
        sr->sortingOrder = order;
        return sr;
    }

    // Keeps the list's drawing order, so the first entry lies at the bottom. The pointers refer
    // into the list and go stale at the next Compose, so call this again after each one.
    std::vector<const SpriteCmd*> Sprites() const {
        std::vector<const SpriteCmd*> out;
        for (const DrawCmd& c : list)
            if (auto* s = std::get_if<SpriteCmd>(&c)) out.push_back(s);
        return out;
    }

    // Composes again before painting, so it shows changes made since the last Compose, and it
    // replaces the commands that earlier Sprites() results point to.
    Image Render() {
        HeadlessDisplay display({static_cast<int>(kScreen.x), static_cast<int>(kScreen.y)});
        const Color clear = compositor.Compose(engine, list);
        display.Present(list, clear);
        return display.ReadPixels();
    }

    Engine engine;
    Camera* camera = nullptr;
    FrameCompositor compositor;
    DrawList list;
};

// Screen pixel (top-left origin) of a world point, through the camera's own conversion.
Vec2 ScreenOf(const Camera& cam, Vec2 world) {
    const Vec3 s = cam.WorldToScreenPoint({world.x, world.y, 0});
    // The camera's screen y grows upwards while draw commands count down from the top, hence the
    // flip against the screen height of 800.
    return {s.x, kScreen.y - s.y};
}

TEST_F(CompositorTest, SpriteQuadFollowsCameraConversionRotationAndScale) {
    SpriteRenderer* sr = AddSprite("block", {1.0f, 0.9f, 0}, Color::White());
    compositor.Compose(engine, list);
    ASSERT_EQ(Sprites().size(), 1u);
    // The transform maps the unit square to pixels: (a, b) is the edge along u, (c, d) the edge
    // along v, and (tx, ty) the corner where both are zero.
    const Affine& q = Sprites()[0]->xf;
    const float ppu = camera->PixelsPerUnit();
    // Top-left corner of the unrotated quad is the world point (x - w/2, y + h/2).
    const Vec2 tl = ScreenOf(*camera, {1.0f - 0.39f, 0.9f + 0.39f});
    EXPECT_NEAR(q.tx, tl.x, 1e-3f);
    EXPECT_NEAR(q.ty, tl.y, 1e-3f);
    EXPECT_NEAR(q.a, 0.78f * ppu, 1e-3f);
    EXPECT_NEAR(q.d, 0.78f * ppu, 1e-3f);
    EXPECT_NEAR(q.b, 0, 1e-4f);
    EXPECT_NEAR(q.c, 0, 1e-4f);

    // A quarter turn counter-clockwise in the world with a stretched x: the quad's u edge points up on
    // screen and is twice as long; the centre stays on the object's position.
    sr->transform()->SetLocalRotationZ(90);
    sr->transform()->SetLocalScale({2, 1, 1});
    compositor.Compose(engine, list);
    const Affine& r = Sprites()[0]->xf;
    EXPECT_NEAR(r.a, 0, 1e-3f);
    // Up on screen is negative y. The edge is 2 * 0.78 = 1.56 world units long, times the pixels
    // per unit.
    EXPECT_NEAR(r.b, -2 * 0.78f * ppu, 1e-3f);
    const Vec2 centre = r.Apply({0.5f, 0.5f});
    const Vec2 expect = ScreenOf(*camera, {1.0f, 0.9f});
    EXPECT_NEAR(centre.x, expect.x, 1e-3f);
    EXPECT_NEAR(centre.y, expect.y, 1e-3f);

    // A moved camera moves everything the other way.
    camera->transform()->SetLocalPosition({1.0f, 0.9f, -10});
    // Clears the quarter turn and the stretch left from the step above; it resets the position as
    // well, so that has to be set again afterwards.
    sr->transform()->ResetLocal();
    sr->transform()->SetLocalPosition({1.0f, 0.9f, 0});
    compositor.Compose(engine, list);
    const Vec2 c = Sprites()[0]->xf.Apply({0.5f, 0.5f});
    EXPECT_NEAR(c.x, kScreen.x / 2, 1e-3f);
    EXPECT_NEAR(c.y, kScreen.y / 2, 1e-3f);
}

// Compares for exact equality, not nearness: an offset renderer and a real child must yield
// identical floats, so neither can shift by a fraction of a pixel against the other.
TEST_F(CompositorTest, AnOffsetRendererDrawsExactlyWhereAChildAtThatOffsetWould) {
    // A turned, scaled parent, so the offset must follow its rotation and scale, not just add up.
    SpriteRenderer* parent = AddSprite("block", {1.3f, -0.7f, 0}, Color::White());
    parent->transform()->SetLocalRotationZ(33);
    parent->transform()->SetLocalScale({0.85f, 0.7f, 1});
    // A second renderer on the same object shares its transform, so only the offset sets its
    // position apart.
    auto* under = parent->gameObject()->AddComponent<SpriteRenderer>();
    under->sprite = SolidSprite(Color::Black());
    under->size = {1, 1};
    under->offset = {0.06f, -0.12f};
    under->sortingOrder = -1;
    GameObject* child = GameObject::Create("child", parent->transform());
    child->transform()->SetLocalPosition({0.06f, -0.12f, 0});
    auto* twin = child->AddComponent<SpriteRenderer>();
    twin->sprite = under->sprite;
    twin->size = {1, 1};
    // Orders -2, -1 and 0 fix the places in the list: the child at 0, the offset renderer at 1,
    // the parent's own sprite at 2.
    twin->sortingOrder = -2;
    compositor.Compose(engine, list);
    const auto s = Sprites();
    ASSERT_EQ(s.size(), 3u);
    const Affine& a = s[1]->xf;  // the offset renderer (order -1), after the child (order -2)
    const Affine& b = s[0]->xf;
    EXPECT_EQ(a.a, b.a);
    EXPECT_EQ(a.b, b.b);
    EXPECT_EQ(a.c, b.c);
    EXPECT_EQ(a.d, b.d);
    EXPECT_EQ(a.tx, b.tx);
    EXPECT_EQ(a.ty, b.ty);
    EXPECT_NE(a.tx, s[2]->xf.tx);  // and not where the parent's own sprite is
}

TEST_F(CompositorTest, SortingOrderThenSceneOrderDecideWhatIsOnTop) {
    // Created first but lifted (as a dragged block), so it must cover the board block below it.
    SpriteRenderer* dragged = AddSprite("dragged", {0, 0, 0}, Color::Rgb8(255, 0, 0), 11);
    SpriteRenderer* board = AddSprite("board", {0, 0, 0}, Color::Rgb8(0, 0, 255), -4);
    SpriteRenderer* later = AddSprite("later", {0, 0, 0}, Color::Rgb8(0, 255, 0), -4);
    compositor.Compose(engine, list);
    const auto s = Sprites();
    ASSERT_EQ(s.size(), 3u);
    // The list runs from back to front. The two sprites at -4 tie and fall back to scene order, so
    // the one created later covers the earlier one.
    EXPECT_EQ(s[0]->image, board->sprite->image);
    EXPECT_EQ(s[1]->image, later->sprite->image);
    EXPECT_EQ(s[2]->image, dragged->sprite->image);

    const Image img = Render();
    // The middle of the 450 by 800 screen, where all three sprites overlap, so the pixel shows
    // whichever is on top.
    const Rgba8 centre = img.GetPixel(225, 400);
    EXPECT_EQ(centre, (Rgba8{255, 0, 0, 255}));
    // Now below both sprites at -4, so the green one, later in scene order, is what remains
    // visible.
    dragged->sortingOrder = -5;
    EXPECT_EQ(Render().GetPixel(225, 400), (Rgba8{0, 255, 0, 255}));
}

// Seven sprites are added and six of them each fail for a different reason, so a single surviving
// command means every check works on its own.
TEST_F(CompositorTest, OnlyActiveEnabledOnScreenRenderersOnCullingLayersAreDrawn) {
    AddSprite("visible", {0, 0, 0}, Color::White());
    AddSprite("disabled", {0, 0, 0}, Color::White())->SetEnabled(false);
    SpriteRenderer* child = AddSprite("child", {0, 0, 0}, Color::White());
    GameObject* parent = GameObject::Create("parent");
    child->transform()->SetParent(parent->transform());
    // The child stays active itself; it is hidden only through its parent.
    parent->SetActive(false);
    AddSprite("other layer", {0, 0, 0}, Color::White())->gameObject()->SetLayer(5);
    AddSprite("off screen", {20, 0, 0}, Color::White());
    AddSprite("transparent", {0, 0, 0}, Color::White())->color.a = 0;
    AddSprite("no sprite", {0, 0, 0}, Color::White())->sprite = nullptr;
    // One bit per layer: this clears bit 5 and leaves the other layers visible.
    camera->cullingMask = ~(1 << 5);
    compositor.Compose(engine, list);
    ASSERT_EQ(Sprites().size(), 1u);
    // Six renderers are left out but the count is 1, so it is not a total of everything skipped.
    EXPECT_EQ(compositor.stats().culled, 1);
}

TEST_F(CompositorTest, MaterialLookAndColourReachTheCommand) {
    SpriteRenderer* sr = AddSprite("grey", {0, 0, 0}, Color::White());
    sr->material = MaterialWith(Look::Grey);
    sr->color = Color(1, 0.5f, 1, 0.25f);
    compositor.Compose(engine, list);
    ASSERT_EQ(Sprites().size(), 1u);
    EXPECT_EQ(Sprites()[0]->look, Look::Grey);
    EXPECT_EQ(Sprites()[0]->tint, Color(1, 0.5f, 1, 0.25f));
}

TEST_F(CompositorTest, CamerasByDepthThenTheirLayersThenOverlays) {
    const Color bgTop = Color::Rgb8(0, 200, 0);
    GameObject* topObj = GameObject::Create("UI Camera");
    auto* top = topObj->AddComponent<Camera>();
    top->depth = 5;
    top->backgroundColor = bgTop;
    // The two masks are complements on bit 3, so each sprite is drawn by exactly one camera and
    // its place in the list shows which.
    top->cullingMask = 1 << 3;
    camera->cullingMask = ~(1 << 3);
    AddSprite("world", {0, 0, 0}, Color::White())->gameObject()->SetLayer(0);
    AddSprite("ui", {0, 0, 0}, Color::White())->gameObject()->SetLayer(3);

    const Color overlayColor = Color::Rgb8(1, 1, 1), lowColor = Color::Rgb8(2, 2, 2),
                highColor = Color::Rgb8(3, 3, 3), hiddenColor = Color::Rgb8(4, 4, 4);
    // Has the lowest order of all the layers yet must come last, which shows that order is not
    // compared between overlays and camera layers.
    MarkerLayer overlay(-100, nullptr, overlayColor);
    MarkerLayer high(10, camera, highColor);
    MarkerLayer low(-10, camera, lowColor);
    MarkerLayer hidden(0, camera, hiddenColor);
    hidden.visible = false;
    for (ScreenLayer* l : std::initializer_list<ScreenLayer*>{&overlay, &high, &low, &hidden})
        engine.AddScreenLayer(l);

    const Color clear = compositor.Compose(engine, list);
    // The lowest camera's background is returned rather than added to the list; a higher camera
    // has to clear with a full-screen rect, since something is already drawn beneath it.
    EXPECT_EQ(clear, camera->backgroundColor);
    // world sprite, low, high, top camera's clear, ui sprite, overlay
    ASSERT_EQ(list.size(), 6u);
    auto rectColor = [&](std::size_t i) { return std::get<RectCmd>(list[i]).color; };
    EXPECT_TRUE(std::holds_alternative<SpriteCmd>(list[0]));
    EXPECT_EQ(rectColor(1), lowColor);
    EXPECT_EQ(rectColor(2), highColor);
    EXPECT_EQ(rectColor(3), bgTop);
    EXPECT_EQ(std::get<RectCmd>(list[3]).rect, (Rect{0, 0, kScreen.x, kScreen.y}));
    EXPECT_TRUE(std::holds_alternative<SpriteCmd>(list[4]));
    EXPECT_EQ(rectColor(5), overlayColor);

    // A camera that only clears depth draws straight over the one below.
    top->clearDepthOnly = true;
    compositor.Compose(engine, list);
    // One fewer than before: only the upper camera's clearing rect is gone.
    EXPECT_EQ(list.size(), 5u);
    // These layers live on the stack while the engine is a fixture member that outlives them, so
    // they must be unregistered before the test returns.
    for (ScreenLayer* l : std::initializer_list<ScreenLayer*>{&overlay, &high, &low, &hidden})
        engine.RemoveScreenLayer(l);
}

TEST_F(CompositorTest, SteadyFramesDoNotAllocate) {
    // An 8 by 8 grid reaching 3.5 * 0.78 + 0.39 = 3.12 units from the centre, with three sorting
    // orders interleaved so that each frame has real sorting to do.
    for (int i = 0; i < 64; ++i)
        AddSprite("block", {(i % 8 - 3.5f) * 0.78f, (i / 8 - 3.5f) * 0.78f, 0}, Color::White(), i % 3);
    GameObject* fx = GameObject::Create("fx");
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->burstCount = 30;
    ps->Play(7);
    engine.Step(0.016f);
    compositor.Compose(engine, list);  // first frame sizes the buffers
    g_allocations = 0;
    g_counting = true;
    for (int f = 0; f < 10; ++f) compositor.Compose(engine, list);
    // Stop counting before the checks, as gtest may allocate while evaluating them.
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    // Shows that the measured frames did the full work: an empty list would allocate nothing
    // either.
    EXPECT_EQ(compositor.stats().sprites, 64);
    EXPECT_EQ(compositor.stats().particles, 30);
}

}  // namespace
