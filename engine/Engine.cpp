/*
 * Runs the game world one frame at a time and owns its objects, component lists, scenes and
 * coroutines. Step moves the clocks, then runs host messages, input, Start, Update, routines,
 * LateUpdate, queued destruction and, at the end, any scene load. Game code calls back into the
 * engine from within these loops, so lists are walked by index, removed components leave null
 * holes, and the holes and finished routines are squeezed out late in the frame. Changes to the
 * object tree raise hierarchyVersion_, which makes the scene order be numbered again when it is
 * next asked for.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <chrono>
#include <ctime>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SilentBackend.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/host/HostBridge.h"
#include "engine/scene/Camera.h"
#include "engine/scene/Input.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/store/SaveStore.h"

namespace engine {
namespace {
// Not an owner: points at the engine most recently constructed, stepped or being destroyed.
Engine* g_current = nullptr;
}

Engine::Engine() : input_(std::make_unique<Input>()), host_(std::make_unique<HostBridge>()) {
    // A new world starts like a new process.
    RunEngineResets();
    g_current = this;
}

// Order matters here: objects go first, while this engine is current and its audio still exists,
// because their OnDisable and OnDestroy hooks may use both. Routine frames left over are freed
// next.
Engine::~Engine() {
    shuttingDown_ = true;
    g_current = this;
    // A copy, because DestroyImmediate edits roots_. The objects_ lookup below skips a root that
    // an earlier root's hook has already destroyed.
    auto roots = roots_;
    for (GameObject* r : roots)
        if (objects_.count(r)) DestroyImmediate(r);
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    currentRoutine_ = 0;
    RunEngineResets();
    audio_.reset();
    if (g_current == this) g_current = nullptr;
}

// Precondition: an engine exists. Code that may run without one can ask HasCurrent first.
Engine& Engine::Current() {
    assert(g_current && "no engine");
    return *g_current;
}

bool Engine::HasCurrent() {
    return g_current != nullptr;
}

// One seed sets up three separate generators, so drawing from the cosmetic or reward stream does
// not shift the numbers the main one gives, and the same seed repeats all three.
void Engine::SeedRandom(uint64_t seed) {
    random_.Seed(seed);
    cosmeticRandom_.Seed(seed ^ kCosmeticSeedSalt);
    rewardRandom_.Seed(seed ^ kRewardSeedSalt);
}

void Engine::SetScreenSize(Vec2 size) {
    screenSize_ = size;
}

// Created on first use. Step tests audio_ directly, so a run that never asks for audio never
// builds a backend; after SetAudioBackend(nullptr) the next call here makes a silent one.
AudioBackend& Engine::audio() {
    if (!audio_) audio_ = std::make_unique<SilentBackend>();
    return *audio_;
}

void Engine::SetAudioBackend(std::unique_ptr<AudioBackend> backend) {
    audio_ = std::move(backend);
}

HostBridge& Engine::host() {
    return *host_;
}

DateTime Engine::DeviceNow() const {
    // With a set start the clock follows unscaled frame time instead of the system, so it is
    // repeatable: a start of 10:00:00 and 90 s of unscaledTime give 10:01:30, whatever timeScale
    // is.
    if (deviceClockStart_) return deviceClockStart_->AddSeconds(time_.unscaledTime);
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // The part of the current second that std::tm cannot hold: a count ending in 250000
    // microseconds adds 0.25 s below.
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1000000;
    // tm_year counts from 1900 and tm_mon from 0. A leap second is reported as tm_sec 60 and is
    // held at 59.
    return DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                               local.tm_min, std::min(local.tm_sec, 59))
        .AddSeconds(static_cast<double>(micros) / 1e6);
}

int Engine::DeviceUtcOffsetSeconds() const {
    if (deviceUtcOffset_) return *deviceUtcOffset_;
    // The offset in force right now, so it includes daylight saving time.
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return static_cast<int>(local.tm_gmtoff);
}

// ---- objects ----

GameObject* Engine::NewObject(std::string name, Transform* parent) {
    // The engine owns the object through this raw pointer until DestroyTree erases it from
    // objects_ and deletes it.
    auto* obj = new GameObject(*this, std::move(name));
    objects_.insert(obj);
    obj->sceneSerial_ = sceneSerial_;
    if (parent) {
        obj->transform_.LinkTo(parent);
        obj->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
    } else {
        roots_.push_back(obj);
    }
    // Every change of structure must raise this, or SceneOrder would go on handing out old
    // numbers.
    ++hierarchyVersion_;
    return obj;
}

void Engine::RemoveRoot(GameObject* obj) {
    // Usually the newest root (a copy made at the top and then attached somewhere).
    for (std::size_t i = roots_.size(); i-- > 0;)
        if (roots_[i] == obj) {
            // Erased in place rather than swapped: the order of roots_ decides both scene order
            // and which object FindByName meets first.
            roots_.erase(roots_.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

namespace {
// Swap-and-pop: the role lists carry no order (readers sort by scene order). `slotOf` reaches the moved
// item's slot.
template <class T, class SlotOf>
void RemoveSwapped(std::vector<T*>& list, uint32_t slot, SlotOf slotOf) {
    if (slot >= list.size()) return;
    // Removing slot 0 from [A, B, C] gives [C, B] and sets C's slot to 0. When the item is itself
    // the last one, it is written over itself and then popped.
    T* last = list.back();
    list[slot] = last;
    slotOf(last) = slot;
    list.pop_back();
}
}  // namespace

// Files the component in the flat lists and stores its position in each, so that
// UnregisterComponent can reach its entries without a search.
void Engine::RegisterComponent(Component* c) {
    c->registered_ = true;
    c->slot_ = static_cast<uint32_t>(components_.size());
    components_.push_back(c);
    // One entry serves both hooks; the two loops in Step each test for their own.
    if (c->HasHook(Component::kUpdate) || c->HasHook(Component::kLateUpdate)) {
        c->updateSlot_ = static_cast<uint32_t>(updaters_.size());
        updaters_.push_back(c);
    }
    // A component with an update hook but no Start waits here too, because Step updates only
    // components whose started_ is set, and RunStarts sets it.
    if (c->hooks_ & (Component::kStart | Component::kUpdate | Component::kLateUpdate))
        pendingStart_.push_back(c);
    else
        c->started_ = true;  // nothing to start and nothing to update
    c->roleSlot_ = 0;
    switch (c->role_) {
        case Component::Role::Renderer:
            c->roleSlot_ = static_cast<uint32_t>(renderers_.size());
            renderers_.push_back(static_cast<Renderer*>(c));
            break;
        case Component::Role::Camera:
            c->roleSlot_ = static_cast<uint32_t>(cameras_.size());
            cameras_.push_back(static_cast<Camera*>(c));
            break;
        case Component::Role::Collider2D:
            c->roleSlot_ = static_cast<uint32_t>(colliders_.size());
            colliders_.push_back(static_cast<BoxCollider2D*>(c));
            break;
        case Component::Role::None:
            break;
    }
}

// Entries become null instead of being erased, because Step may be walking updaters_ by index when
// a hook destroys something. CompactComponents closes the holes later. The registered_ flag makes
// a second call do nothing.
void Engine::UnregisterComponent(Component* c) {
    if (!c->registered_) return;
    c->registered_ = false;
    components_[c->slot_] = nullptr;
    if (c->HasHook(Component::kUpdate) || c->HasHook(Component::kLateUpdate))
        updaters_[c->updateSlot_] = nullptr;
    holes_ = true;
    // Nulled in place for the same reason: RunStarts may be in the middle of this list.
    std::replace(pendingStart_.begin(), pendingStart_.end(), c, static_cast<Component*>(nullptr));
    auto slotOf = [](Component* x) -> uint32_t& { return x->roleSlot_; };
    switch (c->role_) {
        case Component::Role::Renderer:
            RemoveSwapped(renderers_, c->roleSlot_, [&](Renderer* r) -> uint32_t& { return slotOf(r); });
            break;
        case Component::Role::Camera:
            RemoveSwapped(cameras_, c->roleSlot_, [&](Camera* r) -> uint32_t& { return slotOf(r); });
            break;
        case Component::Role::Collider2D:
            RemoveSwapped(colliders_, c->roleSlot_, [&](BoxCollider2D* r) -> uint32_t& { return slotOf(r); });
            break;
        case Component::Role::None:
            break;
    }
}

void Engine::OnActivated(GameObject* obj) {
    // Quick way out for the common case: every component is awake and none has OnEnable.
    if (obj->unawoken_ == 0 && !(obj->componentHooks_ & Component::kOnEnable)) return;
    if (obj->unawoken_ == 0 && obj->HookMasksExact()) {
        // Only the components with OnEnable, in order. A component a hook adds runs its own at once.
        for (unsigned m = obj->enableMask_; m; m &= m - 1) {
            // Each set bit is a component index, taken lowest first; m &= m - 1 clears it. A mask
            // of binary 1010 visits components 1 and 3.
            Component* c = obj->components_[static_cast<std::size_t>(std::countr_zero(m))].get();
            // An earlier OnEnable may have deactivated the object, and the remaining hooks must
            // then not run.
            if (!obj->activeInHierarchy_) return;
            if (c->enabled_ && !c->destroyPending_) c->OnEnable();
        }
        return;
    }
    // By index: Awake/OnEnable may add components (they get their hooks from AddComponent). Components
    // are only removed at the end of a frame, so indices stay valid.
    const std::size_t n = obj->components_.size();
    for (std::size_t i = 0; i < n && i < obj->components_.size(); ++i) {
        Component* c = obj->components_[i].get();
        if (c->destroyPending_ || !obj->activeInHierarchy_) continue;
        if (!c->awoken_) {
            // Marked before the call, so if Awake deactivates and reactivates the object, the
            // nested pass does not awaken this component again.
            c->awoken_ = true;
            --obj->unawoken_;
            // Awake runs for a disabled component as well; enabled_ matters only for OnEnable
            // below.
            if (c->HasHook(Component::kAwake)) c->Awake();
        }
        // The active state is tested again because Awake itself may have switched the object off.
        if (c->enabled_ && obj->activeInHierarchy_ && c->HasHook(Component::kOnEnable)) c->OnEnable();
    }
}

// Deactivating an object ends its components' routines for good: they are stopped, not paused, and
// reactivation does not bring them back. The quick paths apply only when no routine is counted on
// the object.
void Engine::OnDeactivated(GameObject* obj) {
    if (obj->routines_ == 0 && !(obj->componentHooks_ & Component::kOnDisable)) return;
    if (obj->routines_ == 0 && obj->HookMasksExact()) {
        // No routines to stop: only the components with OnDisable, in order.
        for (unsigned m = obj->disableMask_; m; m &= m - 1) {
            Component* c = obj->components_[static_cast<std::size_t>(std::countr_zero(m))].get();
            if (c->awoken_ && c->enabled_ && !c->destroyPending_) c->OnDisable();
        }
        return;
    }
    const std::size_t n = obj->components_.size();
    for (std::size_t i = 0; i < n && i < obj->components_.size(); ++i) {
        Component* c = obj->components_[i].get();
        // Tested before the enabled_ check, so a disabled component's routines end too.
        if (c->routines_ > 0) StopRoutinesOf(c);
        if (c->awoken_ && c->enabled_ && !c->destroyPending_ && c->HasHook(Component::kOnDisable))
            c->OnDisable();
    }
}

void Engine::QueueDestroy(GameObject* obj, float delay) {
    if (!obj || obj->destroyPending_) return;
    // The deadline is in game time, so it stands still while timeScale is 0. The Ref lets
    // FlushDestroys notice that the object has gone in the meantime.
    if (delay > 0) {
        timedDestroys_.push_back({Ref<GameObject>(obj), time_.time + delay});
        return;
    }
    destroyQueue_.push_back(obj);
    // From here on the object counts as destroyed for the update loops and for a repeated call,
    // although its memory stays until FlushDestroys.
    obj->destroyPending_ = true;
}

void Engine::QueueDestroy(Component* c) {
    if (!c || c->destroyPending_) return;
    componentDestroyQueue_.push_back(c);
}

void Engine::DestroyImmediate(GameObject* obj) {
    // Looks the pointer up by value before touching it, so an object that is already deleted is
    // not read.
    if (!obj || !objects_.count(obj)) return;
    obj->destroyPending_ = true;
    if (obj->activeInHierarchy_) {
        // Deactivate the whole tree first so every OnDisable runs before any OnDestroy.
        obj->RefreshActiveInHierarchy();
    }
    // DestroyTree unlinks an object from its parent but does not touch roots_, so a root has to
    // leave the list here.
    if (!obj->transform_.parent()) RemoveRoot(obj);
    DestroyTree(obj);
}

void Engine::DestroyTree(GameObject* obj) {
    // Children first; each unlinks itself once gone, so the list never holds a destroyed child. A child
    // that a hook moves elsewhere meanwhile is no longer ours to destroy.
    while (Transform* child = obj->transform_.firstChild()) DestroyTree(child->gameObject());
    // All OnDestroy hooks of the object run before any of its components is unregistered, so a
    // hook still finds its sibling components in place.
    for (auto& c : obj->components_) {
        StopRoutinesOf(c.get());
        if (c->awoken_ && c->HasHook(Component::kOnDestroy)) c->OnDestroy();
        c->destroyPending_ = true;
    }
    for (auto& c : obj->components_) UnregisterComponent(c.get());
    obj->transform_.DetachFromParent();
    objects_.erase(obj);
    ++hierarchyVersion_;
    delete obj;
}

// Handles due timers first, so that their objects join destroyQueue_ and go in this same pass,
// then single components, then whole objects. The last two loop until their queue is empty, since
// a hook may queue more.
void Engine::FlushDestroys() {
    if (!timedDestroys_.empty()) {
        // In place: due entries are queued, the others kept in order.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < timedDestroys_.size(); ++i) {
            // At time 3, deadlines [5, 2, 9] become [5, 9] and the second object is queued. kept
            // never passes i, so no unread entry is overwritten.
            TimedDestroy t = std::move(timedDestroys_[i]);
            if (!t.obj) continue;
            if (t.at <= time_.time)
                QueueDestroy(t.obj.get(), 0);
            else
                timedDestroys_[kept++] = std::move(t);
        }
        timedDestroys_.resize(kept);
    }
    while (!componentDestroyQueue_.empty()) {
        // Taken out of the member first, so that hooks append to a fresh queue while this one is
        // being walked.
        auto queue = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (Component* c : queue) {
            GameObject* owner = c->gameObject_;
            if (!objects_.count(owner) || c->destroyPending_) continue;
            StopRoutinesOf(c);
            if (c->awoken_ && c->enabled_ && owner->activeInHierarchy_ && c->HasHook(Component::kOnDisable))
                c->OnDisable();
            if (c->awoken_ && c->HasHook(Component::kOnDestroy)) c->OnDestroy();
            c->destroyPending_ = true;
            // Without this the object would count a component that no longer exists and never
            // again take the quick path in OnActivated.
            if (!c->awoken_) --owner->unawoken_;
            // Must come before the erase below, which frees the component while the lists still
            // point at it.
            UnregisterComponent(c);
            auto& list = owner->components_;
            list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }),
                       list.end());
            // The masks hold component positions, and the erase has shifted those behind the
            // removed one.
            owner->RebuildHookMasks();
        }
    }
    while (!destroyQueue_.empty()) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (GameObject* obj : queue) {
            if (!objects_.count(obj)) continue;
            // A child whose ancestor is also queued goes with it.
            bool ancestorQueued = false;
            // Destroying from the topmost queued object keeps the rule that every OnDisable in the
            // tree runs before any OnDestroy.
            for (Transform* p = obj->transform_.parent(); p; p = p->parent())
                if (p->gameObject()->destroyPending_) ancestorQueued = true;
            if (!ancestorQueued) DestroyImmediate(obj);
        }
    }
    // Slots may move now: in Step, both update loops are over by this point.
    if (holes_) CompactComponents();
}

// Slides live entries down and keeps their order, so components go on updating in the order they
// were registered. [A, null, C] becomes [A, C] with C at slot 1.
void Engine::CompactComponents() {
    holes_ = false;
    std::size_t n = 0;
    for (Component* c : components_)
        if (c) {
            c->slot_ = static_cast<uint32_t>(n);
            components_[n++] = c;
        }
    components_.resize(n);
    n = 0;
    for (Component* c : updaters_)
        if (c) {
            c->updateSlot_ = static_cast<uint32_t>(n);
            updaters_[n++] = c;
        }
    updaters_.resize(n);
}

namespace {
GameObject* FindActive(GameObject* o, const std::string& name) {
    // An inactive object hides its whole subtree from the search, even children with the right
    // name.
    if (!o->activeInHierarchy() || o->IsDestroyed()) return nullptr;
    if (o->name() == name) return o;
    for (Transform* c = o->transform()->firstChild(); c; c = c->nextSibling())
        if (GameObject* found = FindActive(c->gameObject(), name)) return found;
    return nullptr;
}
}  // namespace

GameObject* Engine::FindByName(const std::string& name) const {
    for (GameObject* root : roots_)
        if (GameObject* found = FindActive(root, name)) return found;
    return nullptr;
}

// Numbers on demand, so many changes between two reads cost a single walk. The first root gets 0,
// and so does a null object.
uint32_t Engine::SceneOrder(const GameObject* obj) {
    if (orderedVersion_ != hierarchyVersion_) NumberSceneOrder();
    return obj ? obj->sceneOrder_ : 0;
}

void Engine::NumberSceneOrder() {
    // Iterative pre-order walk over the sibling links: no stack, no allocation.
    uint32_t next = 0;
    for (GameObject* root : roots_) {
        Transform* t = root->transform();
        while (t) {
            t->gameObject()->sceneOrder_ = next++;
            if (t->firstChild()) {
                t = t->firstChild();
                continue;
            }
            while (t && t != root->transform() && !t->nextSibling()) t = t->parent();
            // The climb above stops at the nearest ancestor with a next sibling, or at the root,
            // which ends this tree. For root R with children A and C, and B under A, the numbers
            // are R 0, A 1, B 2, C 3: from B the walk climbs to A and steps to C.
            t = (t && t != root->transform()) ? t->nextSibling() : nullptr;
        }
    }
    orderedVersion_ = hierarchyVersion_;
}

// ---- frame ----

void Engine::Step(float deltaSeconds) {
    // Set again each frame, so hooks reach the right engine when more than one is alive.
    g_current = this;
    if (deltaSeconds < 0) deltaSeconds = 0;
    time_.frameCount += 1;
    time_.unscaledDeltaTime = deltaSeconds;
    // A timeScale of 0 freezes time and deltaTime, while frames, unscaled time and Update go on.
    time_.deltaTime = deltaSeconds * time_.timeScale;
    time_.unscaledTime += deltaSeconds;
    time_.time += time_.deltaTime;

    if (audio_) audio_->BeginFrame(time_.frameCount);
    // Host messages arrive between frames, before this frame's input.
    host_->BeginFrame(deltaSeconds);
    input_->Dispatch();
    beforeUpdate.Invoke();
    RunStarts();
    // The end is fixed beforehand, so a component added by an Update is not visited in this pass.
    // Indexing also survives the list growing.
    for (std::size_t i = 0, n = updaters_.size(); i < n; ++i) {
        Component* c = updaters_[i];
        if (c && c->started_ && !c->destroyPending_ && c->HasHook(Component::kUpdate) &&
            c->isActiveAndEnabled())
            c->Update();
    }
    RunRoutines();
    afterUpdate.Invoke();
    // A component added during Update or by a routine falls within n here, but its started_ is
    // still false, so its first LateUpdate comes after its Start in a later frame.
    for (std::size_t i = 0, n = updaters_.size(); i < n; ++i) {
        Component* c = updaters_[i];
        if (c && c->started_ && !c->destroyPending_ && c->HasHook(Component::kLateUpdate) &&
            c->isActiveAndEnabled())
            c->LateUpdate();
    }
    afterLateUpdate.Invoke();
    FlushDestroys();
    CompactRoutines();
    endOfFrame.Invoke();
    if (saveStore_) saveStore_->RetryPending();  // changes parked while another process held the save file
    if (asyncLoad_ && !asyncLoad_->isDone) {
        // This copy keeps the load alive after asyncLoad_ is cleared. Clearing it before
        // DoSceneLoad leaves room for the new scene to begin another async load.
        auto load = asyncLoad_;
        // From a progress of 0 the steps are 0.3, 0.6 and 0.9, so the scene can load on the third
        // frame. While allowSceneActivation is false, progress stays at 0.9.
        load->progress = std::min(0.9f, load->progress + 0.3f);
        if (load->allowSceneActivation && load->progress >= 0.9f) {
            pendingScene_ = load->buildIndex;
            asyncLoad_.reset();
            DoSceneLoad(pendingScene_);
            pendingScene_ = -1;
            load->progress = 1;
            load->isDone = true;
            return;
        }
    }
    if (pendingScene_ >= 0) {
        // Cleared before loading, so a LoadScene call made while the scene is being built is kept
        // for the next frame.
        const int index = std::exchange(pendingScene_, -1);
        DoSceneLoad(index);
    }
}

void Engine::RunStarts() {
    // Components added by a Start run their own Start in the same pass.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (!c || c->started_ || c->destroyPending_) continue;
        // Stays in the list and starts in the first frame that finds it active and enabled.
        if (!c->isActiveAndEnabled()) continue;
        // Set before the hook runs, so that Start cannot be entered twice.
        c->started_ = true;
        pendingStart_[i] = nullptr;
        if (c->HasHook(Component::kStart)) c->Start();
    }
    std::erase_if(pendingStart_, [](Component* c) { return c == nullptr || c->started_; });
}

void Engine::Broadcast(const std::function<void(Component*)>& fn) {
    auto snapshot = components_;
    for (Component* c : snapshot)
        if (c && !c->destroyPending_ && c->awoken_ && c->isActiveAndEnabled()) fn(c);
}

// Records the state and tells the components. Step does not look at paused_, so whoever drives the
// frames decides whether to go on stepping.
void Engine::Pause() {
    paused_ = true;
    Broadcast([](Component* c) { c->OnApplicationPause(true); });
}

void Engine::Resume() {
    paused_ = false;
    Broadcast([](Component* c) { c->OnApplicationPause(false); });
}

void Engine::Quit() {
    if (quitRequested_) return;
    quitRequested_ = true;
    Broadcast([](Component* c) { c->OnApplicationQuit(); });
}

// ---- scenes ----

void Engine::RegisterScene(int buildIndex, std::string name, std::function<void()> build) {
    scenes_.push_back({buildIndex, std::move(name), std::move(build)});
    std::sort(scenes_.begin(), scenes_.end(), [](auto& a, auto& b) { return a.buildIndex < b.buildIndex; });
}

int Engine::SceneIndexByName(const std::string& name) const {
    for (auto& s : scenes_)
        if (s.name == name) return s.buildIndex;
    return -1;
}

// Only notes the request; Step carries it out at the end of the frame, so the calling object lives
// until then. A later request replaces an earlier one, and an unknown index leaves it standing.
void Engine::LoadScene(int buildIndex) {
    for (auto& s : scenes_)
        if (s.buildIndex == buildIndex) {
            pendingScene_ = buildIndex;
            return;
        }
    LogLine("LoadScene: no scene with build index " + std::to_string(buildIndex));
}

void Engine::LoadScene(const std::string& name) {
    const int index = SceneIndexByName(name);
    if (index < 0)
        LogLine("LoadScene: no scene named " + name);
    else
        pendingScene_ = index;
}

// Returns null for an unknown index. A second call replaces the load in progress, whose progress
// then no longer advances.
std::shared_ptr<AsyncSceneLoad> Engine::LoadSceneAsync(int buildIndex) {
    for (auto& s : scenes_)
        if (s.buildIndex == buildIndex) {
            asyncLoad_ = std::make_shared<AsyncSceneLoad>();
            asyncLoad_->buildIndex = buildIndex;
            return asyncLoad_;
        }
    return nullptr;
}

void Engine::DoSceneLoad(int buildIndex) {
    const SceneEntry* entry = nullptr;
    for (auto& s : scenes_)
        if (s.buildIndex == buildIndex) entry = &s;
    if (!entry) return;
    auto roots = roots_;
    // Only the root's own flag counts: a child marked persistent goes with its root.
    for (GameObject* r : roots)
        if (objects_.count(r) && !r->persistent_) DestroyImmediate(r);
    // Raised between teardown and build, so objects made by the new scene carry a different serial
    // from the surviving ones.
    sceneSerial_ += 1;
    activeScene_ = {entry->buildIndex, entry->name};
    // A copy, because the build function may register scenes and so move the entries of scenes_
    // while it runs.
    auto build = entry->build;
    build();
    sceneLoaded.Invoke(activeScene_);
}

// ---- routines ----

namespace {
// Out of line: a refused start is rare, and its message would sit in the middle of every start's code.
[[gnu::cold, gnu::noinline]] void LogRoutineRefused() {
    LogLine("routine not started: its object is inactive");
}
}  // namespace

// Runs the routine up to its first wait before returning, so the handle may already belong to a
// finished one. An invalid routine or a refused owner gives an empty handle.
RoutineHandle Engine::StartRoutine(Component* owner, Routine routine) {
    if (!routine.valid()) return {};
    if (!owner || !owner->gameObject()->activeInHierarchy() || owner->destroyPending_) [[unlikely]] {
        LogRoutineRefused();
        return {};
    }
    const uint64_t id = nextRoutineId_++;
    routines_.push_back(Running{id, routine.Release(), owner, owner->liveHandle()});
    // These counts let OnDeactivated and StopRoutinesOf skip the scan of routines_ when there is
    // nothing to stop.
    ++owner->routines_;
    ++owner->gameObject_->routines_;
    ResumeRoutine(routines_.size() - 1);
    return {id};
}

// The counted flag makes this take effect once, although both KillRoutine and EndResumedRoutine
// may call it for the same routine.
void Engine::ReleaseOwner(Running& r) {
    // A live component's object is alive too: components go with their objects or before them.
    if (r.counted && r.ownerHandle.alive()) {
        --r.owner->routines_;
        --r.owner->gameObject_->routines_;
    }
    r.counted = false;
}

void Engine::KillRoutine(Running& r) {
    r.stopped = true;
    ReleaseOwner(r);
    // A routine that is running right now (it stopped itself) is freed once it has suspended.
    if (!r.handle || r.executing) return;
    r.handle.destroy();
    // Cleared so that CompactRoutines and the destructor do not free the frame again.
    r.handle = {};
}

void Engine::StopRoutine(RoutineHandle handle) {
    for (auto& r : routines_)
        if (r.id == handle.id) KillRoutine(r);
}

void Engine::StopRoutinesOf(const Component* owner) {
    if (!owner || owner->routines_ <= 0) return;
    for (auto& r : routines_)
        if (r.owner == owner) KillRoutine(r);
}

bool Engine::IsRoutineRunning(RoutineHandle handle) const {
    for (auto& r : routines_)
        if (r.id == handle.id) return !r.stopped && r.handle && !r.handle.done();
    return false;
}

std::size_t Engine::runningRoutineCount() const {
    std::size_t n = 0;
    for (auto& r : routines_)
        if (!r.stopped && r.handle && !r.handle.done()) ++n;
    return n;
}

// Tells whether a suspended routine may go on in this frame's pass.
bool Engine::RoutineReady(const Running& r) const {
    const RoutineWait& w = r.handle.promise().wait;
    // A wait set in frame 10 is not ready before frame 11, so even a wait of 0 seconds costs one
    // frame. Condition and child waits store the previous frame's number and so pass this test at
    // once.
    if (w.kind != RoutineWait::Kind::None && w.setFrame >= time_.frameCount) return false;
    switch (w.kind) {
        case RoutineWait::Kind::None:
        case RoutineWait::Kind::Frame:
            return true;
        // Frame steps are floats: three steps of 1/60 s fall a hair short of 0.05 s, which must not cost a
        // whole extra frame.
        case RoutineWait::Kind::GameTime:
            return time_.time + kWaitTolerance >= w.until;
        case RoutineWait::Kind::RealTime:
            return time_.unscaledTime + kWaitTolerance >= w.until;
        case RoutineWait::Kind::Until:
            return !w.condition || w.condition();
        case RoutineWait::Kind::Child:
            return !IsRoutineRunning({w.child});
    }
    return true;
}

// Works with an index and a copied handle because the resumed code may start routines, and growing
// routines_ would leave a reference dangling. The entry is fetched again afterwards.
void Engine::ResumeRoutine(std::size_t index) {
    Running& before = routines_[index];
    const uint64_t id = before.id;
    const Routine::Handle h = before.handle;
    before.executing = true;
    // Resumes nest: a routine that starts another runs it right here. Restoring the outer id lets
    // the outer one still be found as the current routine when it awaits a child.
    const uint64_t outer = currentRoutine_;
    currentRoutine_ = id;
    h.promise().wait.Reset(RoutineWait::Kind::None, 0);
    h.resume();  // may start more routines and grow routines_, never shrink it (compaction is later)
    currentRoutine_ = outer;
    Running& r = routines_[index];
    if (r.id == id && !r.stopped && !h.done()) [[likely]] {
        r.executing = false;
        return;
    }
    EndResumedRoutine(index, id);
}

// Apart from ResumeRoutine: most resumes end at a wait, and this would sit in the middle of their code.
void Engine::EndResumedRoutine(std::size_t index, uint64_t id) {
    Running& r = routines_[index];
    if (r.id != id) {
        for (auto& moved : routines_)
            if (moved.id == id) moved.executing = false;
        return;
    }
    r.executing = false;
    r.stopped = true;
    ReleaseOwner(r);
    // Reached when the routine has finished and also when it stopped itself; in the second case
    // KillRoutine left the frame alone because it was still executing.
    r.handle.destroy();
    r.handle = {};
}

// The size is read anew each time, so routines started in this pass are visited too. A parent
// usually stands before its child: if the child ends in frame 10, the parent has already been
// checked and goes on in frame 11.
void Engine::RunRoutines() {
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        Running& r = routines_[i];
        if (r.stopped || !r.handle) continue;
        // The owner was deleted, so its routine must not run again; ReleaseOwner then leaves the
        // owner's counters untouched.
        if (!r.ownerHandle.alive()) {
            KillRoutine(r);
            continue;
        }
        if (RoutineReady(r)) ResumeRoutine(i);
    }
}

// Moves entries, so it must not run while a routine is being resumed, since ResumeRoutine relies
// on its index. Step calls it after the routine pass and the destroy hooks.
void Engine::CompactRoutines() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        Running& r = routines_[i];
        if (r.stopped || !r.handle) {
            if (r.handle) r.handle.destroy();
            continue;
        }
        if (kept != i) routines_[kept] = std::move(r);
        ++kept;
    }
    routines_.erase(routines_.begin() + static_cast<std::ptrdiff_t>(kept), routines_.end());
}

// The exception goes no further: the routine then counts as finished, and a parent waiting for it
// carries on.
void Routine::promise_type::unhandled_exception() {
    LogLine("routine ended by an exception");
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(NextFrame) {
    wait.Reset(RoutineWait::Kind::Frame, Engine::Current().time().frameCount);
    return {false};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitSeconds w) {
    auto& t = Engine::Current().time();
    wait.Reset(RoutineWait::Kind::GameTime, t.frameCount);
    // An absolute deadline in game time, so a timeScale of 0 holds the routine, unlike the
    // real-time wait below.
    wait.until = t.time + w.seconds;
    return {false};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitRealSeconds w) {
    auto& t = Engine::Current().time();
    wait.Reset(RoutineWait::Kind::RealTime, t.frameCount);
    wait.until = t.unscaledTime + w.seconds;
    return {false};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitUntil w) {
    // Already true: go on without waiting, as a polled condition would on its first check.
    if (!w.condition || w.condition()) return {true};
    // Dated one frame back so the condition can be tested in the same frame: set by an Update in
    // frame 20 it stores 19, and that frame's RunRoutines already checks it.
    wait.Reset(RoutineWait::Kind::Until, Engine::Current().time().frameCount - 1);
    wait.condition = std::move(w.condition);
    return {false};
}

// Starts the child under the same owner as the awaiting routine, so both end when that component
// goes or its object is deactivated. A child that finishes in its first run, or is refused, does
// not suspend the parent.
Routine::promise_type::Awaiter Routine::promise_type::await_transform(Routine child) {
    Engine& e = Engine::Current();
    Component* owner = nullptr;
    const uint64_t current = e.currentRoutine_;
    for (auto& r : e.routines_)
        if (r.id == current) owner = r.owner;
    const RoutineHandle h = e.StartRoutine(owner, std::move(child));
    return await_transform(h);
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(RoutineHandle running) {
    Engine& e = Engine::Current();
    if (!e.IsRoutineRunning(running)) return {true};
    wait.Reset(RoutineWait::Kind::Child, e.time().frameCount - 1);
    wait.child = running.id;
    return {false};
}

}  // namespace engine
