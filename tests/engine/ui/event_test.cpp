/*
 * Drives the UI with simulated presses and checks who receives them and what the controls do in
 * response. Down, Move and Up queue input and Step runs the frame that delivers it, so several
 * events can be made to arrive within one frame. The event system finds the topmost target under
 * the point, and the button, toggle or slider there turns the events into clicks, values and
 * visual states. Tests read those back through callbacks and public fields, including cases where
 * a callback removes the very object being used.
 */
#include <string>
#include <vector>

#include "engine/scene/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiImage.h"
#include "tests/engine/ui/ui_fixture.h"

using namespace engine;

namespace {

struct EventTest : uitest::UiTest {
    // Each test starts with one canvas. Box and MakeButton take positions relative to it, and a
    // test that destroys it has to assign a new root before using MakeButton again.
    void SetUp() override { root = MakeCanvas()->rectTransform(); }
    UiImage* Box(const char* name, RectTransform* parent, Rect r) {
        return Node(name, parent, r)->gameObject()->AddComponent<UiImage>();
    }
    // Pass null for clicks when the count does not matter. Otherwise the listener keeps the
    // pointer, so the counter has to outlive the button's last click.
    Button* MakeButton(const char* name, Rect r, int* clicks) {
        UiImage* img = Box(name, root, r);
        auto* b = img->gameObject()->AddComponent<Button>();
        if (clicks) b->onClick.Add([clicks] { ++*clicks; });
        return b;
    }
    // Object hit at a screen point, or null when the point passes through the UI.
    GameObject* HitAt(Vec2 p) {
        auto hit = EventSystem::Current().Raycast(p);
        return hit ? hit->gameObject.get() : nullptr;
    }
    RectTransform* root = nullptr;
};

// A scene object behind the UI that counts the presses it gets.
class Clicked : public Component {
  public:
    int downs = 0;
    void OnMouseDown() override { ++downs; }
};

}  // namespace

TEST_F(EventTest, RaycastPicksTheTopmostTargetThatBlocks) {
    // All three boxes cover (160, 160), so the order in which they are ruled out below shows their
    // stacking.
    UiImage* back = Box("back", root, {0, 0, 400, 400});
    UiImage* front = Box("front", root, {100, 100, 100, 100});
    UiImage* child = Box("child", back->rectTransform(), {150, 150, 20, 20});
    EXPECT_EQ(HitAt({160, 160}), front->gameObject());  // a later sibling is above the earlier one's children
    EXPECT_EQ(HitAt({50, 50}), back->gameObject());
    EXPECT_EQ(HitAt({500, 500}), nullptr);

    front->raycastTarget = false;
    EXPECT_EQ(HitAt({160, 160}), child->gameObject());  // a child is above its parent
    child->gameObject()->SetActive(false);
    EXPECT_EQ(HitAt({160, 160}), back->gameObject());
    auto* group = back->gameObject()->AddComponent<CanvasGroup>();
    // The group sits on back and covers its whole subtree. With front no longer a target and the
    // child hidden, nothing is left to hit.
    group->blocksRaycasts = false;
    EXPECT_EQ(HitAt({160, 160}), nullptr);
    group->alpha = 0;  // invisible but blocking is still blocking
    group->blocksRaycasts = true;
    EXPECT_EQ(HitAt({160, 160}), back->gameObject());
    // A disabled graphic is no target, even though its object is still active and its group
    // blocks.
    back->SetEnabled(false);
    EXPECT_EQ(HitAt({160, 160}), nullptr);
}

TEST_F(EventTest, UiTakesPressesBeforeSceneColliders) {
    GameObject* camObj = GameObject::Create("Main Camera");
    camObj->AddComponent<Camera>();
    GameObject* thing = GameObject::Create("thing");
    auto* box = thing->AddComponent<BoxCollider2D>();
    // Large enough for both tap positions to land on it, so only the panel decides which press
    // gets through.
    box->size = {100, 100};
    auto* probe = thing->AddComponent<Clicked>();
    // Covers x 0 to 360: the tap at 100 falls on it and the tap at 500 beside it.
    Box("panel", root, {0, 0, 360, 1280});
    Tap({100, 640});
    EXPECT_EQ(probe->downs, 0);
    EXPECT_TRUE(engine.input().IsPointerOverUI());
    Tap({500, 640});
    EXPECT_EQ(probe->downs, 1);
    EXPECT_FALSE(engine.input().IsPointerOverUI());
    // With no canvas left the UI steps out of the way entirely.
    GameObject::Destroy(root->gameObject());
    // Destruction takes effect in the step, after which the input no longer has a UI handler and
    // the same tap at 100 reaches the collider.
    Step();
    EXPECT_EQ(engine.input().uiHandler(), nullptr);
    Tap({100, 640});
    EXPECT_EQ(probe->downs, 2);
}

TEST_F(EventTest, ButtonClicksOnlyOnPressAndReleaseOverIt) {
    int clicks = 0;
    // Spans x 100 to 300 and y 100 to 180, so (200, 140) is its centre and (600, 600) is well
    // outside.
    Button* button = MakeButton("ok", {100, 100, 200, 80}, &clicks);
    auto* label = RectTransform::Create("label", button->GetComponent<RectTransform>())
                      ->gameObject()
                      ->AddComponent<Text>();
    label->text = "OK";  // labels do not take presses, so tapping the text clicks the button

    Tap({200, 140});
    EXPECT_EQ(clicks, 1);
    // Slide off and let go elsewhere.
    Down({200, 140});
    Move({600, 600});
    Up({600, 600});
    Step();
    EXPECT_EQ(clicks, 1);
    // Press elsewhere, release on it.
    Down({600, 600});
    Up({200, 140});
    Step();
    EXPECT_EQ(clicks, 1);
    // Slide off and back on before letting go still clicks.
    Down({200, 140});
    Move({600, 600});
    Move({210, 150});
    // The release point differs from the press point. What counts is that both are over the same
    // button.
    Up({210, 150});
    Step();
    EXPECT_EQ(clicks, 2);

    // Three ways to stop a click follow: the button's own flag, a group above it and hiding the
    // object. The first two are undone before the next is tried, so the unchanged count tests one
    // cause at a time.
    button->SetInteractable(false);
    Tap({200, 140});
    EXPECT_EQ(clicks, 2);
    button->SetInteractable(true);
    auto* group = root->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = false;
    Tap({200, 140});
    EXPECT_EQ(clicks, 2);
    group->interactable = true;
    button->gameObject()->SetActive(false);
    Tap({200, 140});
    EXPECT_EQ(clicks, 2);
}

TEST_F(EventTest, PressedLookFollowsThePointer) {
    Button* tint = MakeButton("tint", {0, 0, 100, 100}, nullptr);
    // Without a fade the tint reaches its final colour in one step and can be compared exactly.
    tint->colors.fadeDuration = 0;
    auto* graphic = tint->GetComponent<UiImage>();
    Down({50, 50});
    Step();
    EXPECT_EQ(graphic->transitionTint, tint->colors.pressed);
    // The pointer is still down but has left the button, which then shows its normal colour until
    // the pointer returns or is released.
    Move({300, 300});
    Step();
    EXPECT_EQ(graphic->transitionTint, tint->colors.normal);
    Up({300, 300});
    Step();

    Button* scale = MakeButton("scale", {200, 0, 100, 100}, nullptr);
    scale->transition = Selectable::Transition::Scale;
    scale->colors.fadeDuration = 0.1f;
    Down({250, 50});
    // Ten frames give the 0.1 s fade time to finish, so the scale can be compared with its end
    // value.
    Step(10);
    EXPECT_FLOAT_EQ(scale->GetComponent<RectTransform>()->feedbackScale, scale->pressedScale);
    EXPECT_EQ(scale->transform()->localScale(), (Vec3{1, 1, 1}));  // left alone for tweens
    Up({250, 50});
    Step(10);
    EXPECT_FLOAT_EQ(scale->GetComponent<RectTransform>()->feedbackScale, 1);

    // The graphic may be added after the control.
    RectTransform* late = Node("late", root, {400, 0, 100, 100});
    auto* lateButton = late->gameObject()->AddComponent<Button>();
    lateButton->colors.fadeDuration = 0;
    // Added after the button, so the button cannot have found its graphic at the moment it was
    // created.
    auto* lateImage = late->gameObject()->AddComponent<UiImage>();
    Down({450, 50});
    Step();
    EXPECT_EQ(lateImage->transitionTint, lateButton->colors.pressed);
    Up({450, 50});
    Step();

    scale->SetInteractable(false);
    tint->SetInteractable(false);
    Step();
    EXPECT_EQ(graphic->transitionTint, tint->colors.disabled);
}

TEST_F(EventTest, CallbacksMayDestroyOrHideWhatTheyBelongTo) {
    // Run under ASan: nothing may be touched after it is gone.
    int clicks = 0;
    Button* self = MakeButton("self", {0, 0, 100, 100}, &clicks);
    // The reference turns false once the object is gone, so the test can ask about it without
    // touching freed memory. The callback also goes through it instead of keeping a raw pointer.
    Ref<GameObject> selfObj(self->gameObject());
    self->onClick.Add([&] { GameObject::Destroy(selfObj.get()); });
    // A second tap in the same frame finds it on its way out.
    Down({50, 50});
    Up({50, 50});
    Down({50, 50});
    Up({50, 50});
    Step();
    EXPECT_FALSE(selfObj);
    // Two taps were queued but only the first counts: the object was already marked for
    // destruction when the second arrived.
    EXPECT_EQ(clicks, 1);

    // A button that takes its whole canvas down, queued with more input behind it.
    Button* closer = MakeButton("close", {200, 0, 100, 100}, &clicks);
    Ref<GameObject> canvasObj(root->gameObject());
    // Destroying the canvas also removes the button whose callback is running and the target of
    // the events queued after it.
    closer->onClick.Add([&] { GameObject::Destroy(canvasObj.get()); });
    Down({250, 50});
    Up({250, 50});
    Down({250, 50});
    Move({260, 60});
    Up({250, 50});
    Step(2);
    EXPECT_FALSE(canvasObj);
    // The counter is shared with the first button, so this is one click from each, and the second
    // press on the closing button adds none.
    EXPECT_EQ(clicks, 2);

    // A button that hides its canvas: the event system steps back, and comes back with a new canvas.
    root = MakeCanvas()->rectTransform();
    Button* hider = MakeButton("hide", {0, 0, 100, 100}, &clicks);
    // Captures this so that root is read at click time.
    hider->onClick.Add([this] { root->gameObject()->SetActive(false); });
    Tap({50, 50});
    // With its only canvas hidden, the event system gives up the input. Showing the canvas again
    // brings it back at once, without a step in between.
    EXPECT_EQ(engine.input().uiHandler(), nullptr);
    root->gameObject()->SetActive(true);
    EXPECT_NE(engine.input().uiHandler(), nullptr);

    // A drag whose target is destroyed mid-drag.
    RectTransform* view = Node("view", root, {200, 200, 300, 300});
    view->gameObject()->AddComponent<UiImage>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->content = Node("content", view, {0, 0, 300, 900});
    // Destroys the drag's target from inside the callback that announces the drag. The move and
    // release sent afterwards refer to an object that no longer exists.
    scroll->beginDrag.Add([&](const PointerEventData&) { GameObject::Destroy(view->gameObject()); });
    Down({300, 300});
    Move({300, 340});
    Step();
    Move({300, 400});
    Up({300, 400});
    Step();
}

TEST_F(EventTest, ToggleFlipsAndGroupsKeepOneOn) {
    std::vector<std::string> log;
    // Builds a toggle with a check mark inside it and logs each change as the name plus + or -.
    // The listener holds a reference to log, which is why log is declared before the toggles are
    // used.
    auto make = [&](const char* name, float x) {
        auto* t = Box(name, root, {x, 0, 80, 80})->gameObject()->AddComponent<Toggle>();
        t->graphic = Box("check", t->GetComponent<RectTransform>(), {10, 10, 60, 60});
        t->onValueChanged.Add([&log, name](bool on) { log.push_back(std::string(name) + (on ? "+" : "-")); });
        return t;
    };
    Toggle* a = make("a", 0);
    Toggle* b = make("b", 100);
    // The check mark was assigned after the toggle was created, so a frame runs before its
    // visibility is read.
    Step();
    EXPECT_FALSE(a->graphic->enabled());
    Tap({40, 40});
    EXPECT_TRUE(a->isOn());
    EXPECT_TRUE(a->graphic->enabled());
    Tap({40, 40});
    EXPECT_FALSE(a->isOn());
    EXPECT_EQ(log, (std::vector<std::string>{"a+", "a-"}));

    log.clear();
    auto* group = root->gameObject()->AddComponent<ToggleGroup>();
    // Both toggles are off when they join, so joining logs nothing and the first entry after the
    // clear comes from the tap.
    a->SetGroup(group);
    b->SetGroup(group);
    Tap({40, 40});
    Tap({140, 40});
    EXPECT_FALSE(a->isOn());
    EXPECT_TRUE(b->isOn());
    Tap({140, 40});  // the one that is on stays on
    EXPECT_TRUE(b->isOn());
    EXPECT_EQ(group->ActiveToggle(), b);
    // Tapping b first switches a off and then reports b on. The second tap on b leaves no entry,
    // because nothing changed.
    EXPECT_EQ(log, (std::vector<std::string>{"a+", "a-", "b+"}));
    log.clear();
    // The group rule still applies to a silent change: b is switched off as well, and neither
    // toggle calls its listeners.
    a->SetIsOnWithoutNotify(true);
    EXPECT_FALSE(b->isOn());
    EXPECT_TRUE(log.empty());
    group->allowSwitchOff = true;
    // At this point a is on, so the tap switches it off, which the group now permits, leaving none
    // on.
    Tap({40, 40});
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(EventTest, SliderFollowsPressesAndDrags) {
    // The bar spans x 100 to 500, so with values 0 to 10 each whole value is 40 units wide.
    RectTransform* bar = Box("bar", root, {100, 100, 400, 40})->rectTransform();
    auto* slider = bar->gameObject()->AddComponent<Slider>();
    RectTransform* area = Node("fillArea", bar, {0, 0, 400, 40});
    area->Stretch();
    RectTransform* fill = RectTransform::Create("fill", area);
    fill->gameObject()->AddComponent<UiImage>();
    // With no extra size the fill is exactly as large as its anchors make it, and the slider sets
    // its width by moving those anchors.
    fill->sizeDelta = {0, 0};
    slider->fillRect = fill;
    RectTransform* handleArea = RectTransform::Create("handleArea", bar);
    handleArea->Stretch();
    RectTransform* handle = RectTransform::Create("handle", handleArea);
    handle->gameObject()->AddComponent<UiImage>();
    handle->sizeDelta = {40, 0};
    slider->handleRect = handle;
    slider->minValue = 0;
    slider->maxValue = 10;
    slider->wholeNumbers = true;
    std::vector<float> seen;
    slider->onValueChanged.Add([&](float v) { seen.push_back(v); });
    // Puts the slider at a known start without adding an entry to seen.
    slider->SetValueWithoutNotify(0);

    Down({300, 120});  // the middle: jumps there
    Step();
    // (300 - 100) / 400 * 10 = 5. The fill then covers half of the 400 units, and the handle's
    // centre sits at 100 + 200 = 300.
    EXPECT_EQ(slider->value(), 5);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.5f);
    EXPECT_NEAR(fill->ScreenRect().width, 200, 0.01f);
    EXPECT_NEAR(handle->ScreenRect().center().x, 300, 0.01f);
    Move({342, 120});  // drags follow from the first move, no threshold
    Step();
    // (342 - 100) / 400 * 10 = 6.05, rounded to 6 because only whole numbers are allowed.
    EXPECT_EQ(slider->value(), 6);
    Move({900, 120});
    Up({900, 120});
    Step();
    // The pointer is far beyond the right end of the bar, and the value is held at maxValue.
    EXPECT_EQ(slider->value(), 10);
    // One entry per change of value: releasing at the same place as the last move reports nothing
    // more.
    EXPECT_EQ(seen, (std::vector<float>{5, 6, 10}));

    // Grabbing the handle off-centre does not make it jump.
    slider->SetValue(5);
    // The handle is 40 wide and centred on 300, so it covers 280 to 320 and this press lands on
    // it, 10 right of its centre.
    Down({310, 120});
    Step();
    EXPECT_EQ(slider->value(), 5);
    // 40 units further along a 400-unit bar is one tenth of the range, so 5 becomes 6.
    Move({350, 120});
    Up({350, 120});
    Step();
    EXPECT_EQ(slider->value(), 6);

    slider->SetInteractable(false);
    // Near the left end, where a working slider would drop to a low value, so an unchanged 6 shows
    // the press was ignored.
    Tap({120, 120});
    EXPECT_EQ(slider->value(), 6);

    // Fields changed directly are honoured on the next frame; NaN is not a value.
    slider->maxValue = 3;
    // Writing the field does not itself touch the value; the step brings 6 down to the new maximum
    // of 3.
    Step();
    EXPECT_EQ(slider->value(), 3);
    slider->SetValue(NAN);
    // NaN ends up as 0, which is also minValue here.
    EXPECT_EQ(slider->value(), 0);
}

TEST_F(EventTest, TapAtTheReportedCentreOfAScaledCanvasButton) {
    // At this width the scaler enlarges the canvas by 1.5, so canvas units and screen pixels
    // differ, and a mix-up between them would miss the button.
    engine.SetScreenSize({1080, 2340});
    root->gameObject()->AddComponent<CanvasScaler>();
    int clicks = 0;
    Button* b = MakeButton("play", {10, 10, 60, 40}, &clicks);
    b->GetComponent<RectTransform>()->SetAnchors({1, 0}, {1, 0});
    // Anchored to the bottom right corner, the button starts 70 units left of the edge and is 60
    // wide, so its centre is 40 units in. On screen that is 1080 - 40 * 1.5 = 1020 across and (10
    // + 20) * 1.5 = 45 up.
    b->GetComponent<RectTransform>()->SetAnchoredPosition({-70, 10});
    const auto c = FindUiObjectScreenCenter(b->gameObject());
    // Has to stop the test when nothing is found, since the result is dereferenced next.
    ASSERT_TRUE(c);
    EXPECT_NEAR(c->x, 1080 - 40 * 1.5f, 1e-3f);
    EXPECT_NEAR(c->y, 30 * 1.5f, 1e-3f);
    // The reported centre is passed on unchanged, which shows that the lookup and the input share
    // the same screen coordinates.
    Tap(*c);
    EXPECT_EQ(clicks, 1);
}
