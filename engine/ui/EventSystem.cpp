/*
 * Turns raw pointer calls into enter, exit, down, up, click and drag callbacks on UI objects.
 * PointerDown raycasts the canvases, resets the shared event data and picks the objects that will
 * take the press, click and drag; PointerDrag and PointerUp then work with those choices and do
 * nothing unless a press is open. Callbacks may change the scene or call back in, so targets are
 * held as Refs and checked again before use. Current() rebinds the state whenever the engine has
 * changed.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <memory>

#include "engine/Engine.h"
#include "engine/core/StaticReset.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiMath.h"

namespace engine {

namespace {

// The reset hook is registered once, on the first call; it destroys the event system, and the next
// Current() makes a new one.
std::unique_ptr<EventSystem>& Slot() {
    static std::unique_ptr<EventSystem> slot;
    static const bool resetRegistered = [] {
        OnEngineReset([] { Slot().reset(); });
        return true;
    }();
    (void)resetRegistered;
    return slot;
}

bool Usable(GameObject* obj) {
    return obj && !obj->IsDestroyed() && obj->activeInHierarchy();
}

template <class I>
bool HasHandler(GameObject* obj) {
    for (const auto& c : obj->components())
        if (c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) return true;
    return false;
}

// Nearest object from `from` up through its parents with an active handler of I.
template <class I>
GameObject* FindHandler(GameObject* from) {
    for (Transform* t = from ? from->transform() : nullptr; t; t = t->parent())
        if (Usable(t->gameObject()) && HasHandler<I>(t->gameObject())) return t->gameObject();
    return nullptr;
}

// Calls `fn` on every active handler of I on `obj`. Handlers may add, remove, deactivate or destroy anything.
template <class I, class F>
void Execute(GameObject* obj, F&& fn) {
    if (!Usable(obj)) return;
    Ref<GameObject> keep(obj);
    // Handlers are gathered before any of them runs, because a callback may change the component
    // list. Each is checked again just before its call, so one that an earlier handler disabled is
    // skipped.
    std::vector<Ref<Component>> handlers;
    for (const auto& c : obj->components())
        if (dynamic_cast<I*>(c.get())) handlers.emplace_back(c.get());
    for (auto& h : handlers) {
        if (!keep || !Usable(keep.get())) return;
        Component* c = h.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        fn(*dynamic_cast<I*>(c));
    }
}

// Lists `obj` first and its root last; a null `obj` gives an empty chain.
void Chain(GameObject* obj, std::vector<Ref<GameObject>>& out) {
    out.clear();
    for (Transform* t = obj ? obj->transform() : nullptr; t; t = t->parent())
        out.emplace_back(t->gameObject());
}

}  // namespace

EventSystem& EventSystem::Current() {
    auto& slot = Slot();
    if (!slot) slot.reset(new EventSystem());
    slot->Bind();
    return *slot;
}

EventSystem* EventSystem::Existing() {
    EventSystem* es = Slot().get();
    return es && Engine::HasCurrent() && es->engine_ == &Engine::Current() ? es : nullptr;
}

EventSystem::~EventSystem() {
    Uninstall();
}

// Runs on every Current() call and returns at once while the engine is the same. After a change,
// installed_ is cleared without calling the old engine, and the next AddCanvas installs the
// handler in the new one.
void EventSystem::Bind() {
    Engine* current = &Engine::Current();
    if (engine_ == current) return;
    // Another engine: nothing of the old one carries over.
    installed_ = false;
    engine_ = current;
    canvases_.clear();
    data_ = {};
    clickTarget_.reset();
    pressed_ = false;
}

void EventSystem::Install() {
    if (installed_ || !engine_) return;
    engine_->input().SetUiHandler(this);
    installed_ = true;
}

void EventSystem::Uninstall() {
    if (!installed_) return;
    installed_ = false;
    // Only an engine that is still current can be touched safely.
    if (Engine::HasCurrent() && &Engine::Current() == engine_ && engine_->input().uiHandler() == this)
        engine_->input().SetUiHandler(nullptr);
}

void EventSystem::AddCanvas(UiCanvas* canvas) {
    if (!canvas) return;
    // Removing the canvas first keeps it from being listed twice when it is added again; dead
    // entries go in the same pass.
    std::erase_if(canvases_, [canvas](const Ref<UiCanvas>& c) { return !c || c.get() == canvas; });
    canvases_.emplace_back(canvas);
    Install();
}

void EventSystem::RemoveCanvas(UiCanvas* canvas) {
    std::erase_if(canvases_, [canvas](const Ref<UiCanvas>& c) { return !c || c.get() == canvas; });
    if (canvases_.empty()) Uninstall();
}

// The returned vector is a member that the next call, including one made by Raycast, refills; do
// not keep the reference.
const std::vector<UiCanvas*>& EventSystem::CanvasesTopmostFirst() {
    sorted_.clear();
    for (auto& c : canvases_)
        if (c && c->LayerVisible()) sorted_.push_back(c.get());
    std::sort(sorted_.begin(), sorted_.end(), [](UiCanvas* a, UiCanvas* b) {
        Camera* ca = a->LayerCamera();
        Camera* cb = b->LayerCamera();
        // A canvas without a layer camera is an overlay and sorts ahead of those with one. The
        // registration serial settles the remaining ties, so the order does not depend on the
        // list.
        if ((ca == nullptr) != (cb == nullptr)) return ca == nullptr;
        if (ca && cb && ca->depth != cb->depth) return ca->depth > cb->depth;
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder > b->sortingOrder;
        return a->registrationSerial() > b->registrationSerial();
    });
    return sorted_;
}

std::optional<UiRaycastHit> EventSystem::Raycast(Vec2 screen) {
    if (!uimath::Finite(screen)) return std::nullopt;
    for (UiCanvas* canvas : CanvasesTopmostFirst()) {
        // Layout is brought up to date first, so the hit test does not use rects from before a
        // change.
        canvas->UpdateLayout();
        if (Graphic* g = canvas->Raycast(screen)) return UiRaycastHit{g->gameObject(), g, canvas};
    }
    return std::nullopt;
}

bool EventSystem::IsPointerOverUI() {
    return engine_ && IsOverUI(engine_->input().mousePosition());
}

bool EventSystem::IsOverUI(Vec2 screen) {
    return Raycast(screen).has_value();
}

// Tells only the objects whose hover state changes. Moving from A/B/C to A/B/D sends exit to C and
// enter to D: both chains are walked from the leaf up and stop at the first shared ancestor, here
// B.
void EventSystem::SetHovered(GameObject* obj) {
    if (data_.pointerEnter.get() == obj) return;
    std::vector<Ref<GameObject>> oldChain, newChain;
    Chain(data_.pointerEnter.get(), oldChain);
    Chain(obj, newChain);
    auto inChain = [](const std::vector<Ref<GameObject>>& chain, GameObject* o) {
        return std::any_of(chain.begin(), chain.end(),
                           [o](const Ref<GameObject>& r) { return r.get() == o; });
    };
    // Set before the callbacks run, so they see the new object, and a nested call for the same
    // object returns at once.
    data_.pointerEnter = obj;
    for (auto& r : oldChain) {
        if (!r || inChain(newChain, r.get())) break;
        Execute<PointerExitHandler>(r.get(), [this](PointerExitHandler& h) { h.OnPointerExit(data_); });
    }
    for (auto& r : newChain) {
        if (!r || inChain(oldChain, r.get())) break;
        Execute<PointerEnterHandler>(r.get(), [this](PointerEnterHandler& h) { h.OnPointerEnter(data_); });
    }
}

bool EventSystem::PointerDown(Vec2 screen) {
    // A press that never got its release is closed first, without a click.
    if (pressed_) EndPress(data_.position, false);
    const auto hit = Raycast(screen);
    // With no hit pressed_ stays false, so the drags and the release that follow are ignored here.
    if (!hit || !hit->gameObject) return false;
    GameObject* target = hit->gameObject.get();
    data_ = {};
    data_.position = data_.pressPosition = screen;
    data_.eligibleForClick = true;
    data_.pressEventCamera = hit->canvas ? hit->canvas->eventCamera() : nullptr;
    pressed_ = true;
    SetHovered(target);
    // The three lookups are separate and may end on different ancestors, such as a button for the
    // click and the scroll view around it for the drag.
    GameObject* down = FindHandler<PointerDownHandler>(target);
    clickTarget_ = FindHandler<PointerClickHandler>(target);
    // With no down handler the click target stands in as the pressed object, so it still gets
    // OnPointerUp if it handles that.
    data_.pointerPress = down ? down : clickTarget_.get();
    data_.pointerDrag = FindHandler<DragHandler>(target);
    if (down) Execute<PointerDownHandler>(down, [this](PointerDownHandler& h) { h.OnPointerDown(data_); });
    if (GameObject* drag = data_.pointerDrag.get())
        Execute<InitializePotentialDragHandler>(
            drag, [this](InitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data_); });
    return true;
}

void EventSystem::PointerDrag(Vec2 screen) {
    if (!pressed_ || !uimath::Finite(screen)) return;
    data_.delta = screen - data_.position;
    data_.position = screen;
    const auto hit = Raycast(screen);
    SetHovered(hit ? hit->gameObject.get() : nullptr);
    // An enter or exit callback may have ended the press.
    if (!pressed_) return;
    if (GameObject* drag = data_.pointerDrag.get(); drag && !data_.dragging) {
        const float screenH = engine_ ? uimath::Safe(engine_->screenSize().y, 1280) : 1280;
        // Scales the threshold with screen height: the default 10 becomes 10 * 1920 / 1280 = 15
        // pixels on a screen 1920 pixels tall.
        const float threshold = uimath::Safe(dragThreshold) * std::max(1.f, screenH) / 1280.f;
        if (!data_.useDragThreshold || uimath::Len(screen - data_.pressPosition) >= threshold) {
            data_.dragging = true;
            Execute<BeginDragHandler>(drag, [this](BeginDragHandler& h) { h.OnBeginDrag(data_); });
            GameObject* press = data_.pointerPress.get();
            // When one object takes both the press and the drag, it keeps the press and can still
            // be clicked on release.
            if (press != data_.pointerDrag.get()) {
                // The drag takes over: the pressed control lets go without a click.
                data_.eligibleForClick = false;
                data_.pointerPress.reset();
                if (press)
                    Execute<PointerUpHandler>(press, [this](PointerUpHandler& h) { h.OnPointerUp(data_); });
            }
        }
    }
    // Also runs for the move that began the drag, so OnBeginDrag is followed by OnDrag straight
    // away. The target is read again because a callback may have cleared it.
    if (data_.dragging)
        if (GameObject* drag = data_.pointerDrag.get())
            Execute<DragHandler>(drag, [this](DragHandler& h) { h.OnDrag(data_); });
}

void EventSystem::PointerUp(Vec2 screen) {
    if (!pressed_) return;
    // A release without a finite position counts as one at the last known position.
    if (uimath::Finite(screen)) {
        data_.delta = screen - data_.position;
        data_.position = screen;
    }
    EndPress(data_.position, true);
}

// Callbacks go out in a fixed order: up, click, end of drag, then hover exit. The targets are
// copied first, so a callback that alters data_ does not change who gets the rest.
void EventSystem::EndPress(Vec2 screen, bool allowClick) {
    const auto hit = Raycast(screen);
    const Ref<GameObject> press = data_.pointerPress;
    const Ref<GameObject> drag = data_.pointerDrag;
    const Ref<GameObject> click = clickTarget_;
    const bool dragging = data_.dragging;
    const bool eligible = allowClick && data_.eligibleForClick;
    // Cleared before any callback, so a PointerDown made from inside one does not end this press a
    // second time.
    pressed_ = false;
    if (press) Execute<PointerUpHandler>(press.get(), [this](PointerUpHandler& h) { h.OnPointerUp(data_); });
    // Looked up again from what lies under the release. Pressing a button's label and releasing on
    // its icon still clicks, since both lead up to the same button.
    GameObject* clickNow =
        hit && hit->gameObject ? FindHandler<PointerClickHandler>(hit->gameObject.get()) : nullptr;
    if (eligible && click && clickNow == click.get())
        Execute<PointerClickHandler>(click.get(),
                                     [this](PointerClickHandler& h) { h.OnPointerClick(data_); });
    if (dragging && drag)
        Execute<EndDragHandler>(drag.get(), [this](EndDragHandler& h) { h.OnEndDrag(data_); });
    // Reset only now, so that the up, click and end-drag handlers can still see whether this was a
    // drag.
    data_.dragging = false;
    data_.eligibleForClick = false;
    // Touch has no hover: the pointer leaves with the release.
    SetHovered(nullptr);
    data_.pointerPress.reset();
    data_.pointerDrag.reset();
    clickTarget_.reset();
}

}  // namespace engine
