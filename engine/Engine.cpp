#include "engine/Engine.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <ctime>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SilentBackend.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/host/HostBridge.h"
#include "engine/scene/Input.h"
#include "engine/store/SaveStore.h"

namespace engine {
namespace {
Engine* g_current = nullptr;
}

Engine::Engine() : input_(std::make_unique<Input>()), host_(std::make_unique<HostBridge>()) {
    // A new world starts like a new process.
    RunEngineResets();
    g_current = this;
}

Engine::~Engine() {
    shuttingDown_ = true;
    g_current = this;
    auto roots = roots_;
    for (GameObject* r : roots)
        if (objects_.count(r)) DestroyImmediate(r);
    for (auto& r : routines_)
        if (r.handle) r.handle.destroy();
    routines_.clear();
    executing_.clear();
    RunEngineResets();
    audio_.reset();
    if (g_current == this) g_current = nullptr;
}

Engine& Engine::Current() {
    assert(g_current && "no engine");
    return *g_current;
}

bool Engine::HasCurrent() {
    return g_current != nullptr;
}

void Engine::SeedRandom(uint64_t seed) {
    random_.Seed(seed);
    cosmeticRandom_.Seed(seed ^ kCosmeticSeedSalt);
    rewardRandom_.Seed(seed ^ kRewardSeedSalt);
}

void Engine::SetScreenSize(Vec2 size) {
    screenSize_ = size;
}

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
    if (deviceClockStart_) return deviceClockStart_->AddSeconds(time_.unscaledTime);
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    const auto micros =
        std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1000000;
    return DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                               local.tm_min, std::min(local.tm_sec, 59))
        .AddSeconds(static_cast<double>(micros) / 1e6);
}

int Engine::DeviceUtcOffsetSeconds() const {
    if (deviceUtcOffset_) return *deviceUtcOffset_;
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return static_cast<int>(local.tm_gmtoff);
}

// ---- objects ----

GameObject* Engine::NewObject(std::string name, Transform* parent) {
    auto* obj = new GameObject(*this, std::move(name));
    objects_.insert(obj);
    obj->sceneSerial_ = sceneSerial_;
    if (parent) {
        obj->transform_.parent_ = parent;
        parent->children_.push_back(&obj->transform_);
        obj->activeInHierarchy_ = parent->gameObject()->activeInHierarchy_;
    } else {
        roots_.push_back(obj);
    }
    return obj;
}

void Engine::RegisterComponent(Component* c) {
    components_.push_back(c);
    pendingStart_.push_back(c);
}

void Engine::OnActivated(GameObject* obj) {
    // By index: Awake/OnEnable may add components (they get their hooks from AddComponent). Components
    // are only removed at the end of a frame, so indices stay valid.
    const std::size_t n = obj->components_.size();
    for (std::size_t i = 0; i < n && i < obj->components_.size(); ++i) {
        Component* c = obj->components_[i].get();
        if (c->destroyPending_ || !obj->activeInHierarchy_) continue;
        if (!c->awoken_) {
            c->awoken_ = true;
            c->Awake();
        }
        if (c->enabled_ && obj->activeInHierarchy_) c->OnEnable();
    }
}

void Engine::OnDeactivated(GameObject* obj) {
    const std::size_t n = obj->components_.size();
    for (std::size_t i = 0; i < n && i < obj->components_.size(); ++i) {
        Component* c = obj->components_[i].get();
        StopRoutinesOf(c);
        if (c->awoken_ && c->enabled_ && !c->destroyPending_) c->OnDisable();
    }
}

void Engine::QueueDestroy(GameObject* obj, float delay) {
    if (!obj || obj->destroyPending_) return;
    if (delay > 0) {
        timedDestroys_.push_back({Ref<GameObject>(obj), time_.time + delay});
        return;
    }
    destroyQueue_.push_back(obj);
    obj->destroyPending_ = true;
}

void Engine::QueueDestroy(Component* c) {
    if (!c || c->destroyPending_) return;
    componentDestroyQueue_.push_back(c);
}

void Engine::DestroyImmediate(GameObject* obj) {
    if (!obj || !objects_.count(obj)) return;
    obj->destroyPending_ = true;
    if (obj->activeInHierarchy_) {
        // Deactivate the whole tree first so every OnDisable runs before any OnDestroy.
        obj->RefreshActiveInHierarchy();
    }
    if (obj->transform_.parent())
        obj->transform_.DetachFromParent();
    else
        roots_.erase(std::remove(roots_.begin(), roots_.end(), obj), roots_.end());
    DestroyTree(obj);
}

void Engine::DestroyTree(GameObject* obj) {
    auto kids = obj->transform_.children();
    for (Transform* child : kids) DestroyTree(child->gameObject());
    for (auto& c : obj->components_) {
        StopRoutinesOf(c.get());
        if (c->awoken_) c->OnDestroy();
        c->destroyPending_ = true;
    }
    for (auto& c : obj->components_) {
        std::replace(components_.begin(), components_.end(), c.get(), static_cast<Component*>(nullptr));
        std::replace(pendingStart_.begin(), pendingStart_.end(), c.get(), static_cast<Component*>(nullptr));
    }
    objects_.erase(obj);
    delete obj;
}

void Engine::FlushDestroys() {
    if (!timedDestroys_.empty()) {
        std::vector<TimedDestroy> keep;
        for (auto& t : timedDestroys_) {
            if (!t.obj) continue;
            if (t.at <= time_.time)
                QueueDestroy(t.obj.get(), 0);
            else
                keep.push_back(t);
        }
        timedDestroys_ = std::move(keep);
    }
    while (!componentDestroyQueue_.empty()) {
        auto queue = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (Component* c : queue) {
            GameObject* owner = c->gameObject_;
            if (!objects_.count(owner) || c->destroyPending_) continue;
            StopRoutinesOf(c);
            if (c->awoken_ && c->enabled_ && owner->activeInHierarchy_) c->OnDisable();
            if (c->awoken_) c->OnDestroy();
            c->destroyPending_ = true;
            std::replace(components_.begin(), components_.end(), c, static_cast<Component*>(nullptr));
            std::replace(pendingStart_.begin(), pendingStart_.end(), c, static_cast<Component*>(nullptr));
            auto& list = owner->components_;
            list.erase(std::remove_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; }),
                       list.end());
        }
    }
    while (!destroyQueue_.empty()) {
        auto queue = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (GameObject* obj : queue) {
            if (!objects_.count(obj)) continue;
            // A child whose ancestor is also queued goes with it.
            bool ancestorQueued = false;
            for (Transform* p = obj->transform_.parent(); p; p = p->parent())
                if (p->gameObject()->destroyPending_) ancestorQueued = true;
            if (!ancestorQueued) DestroyImmediate(obj);
        }
    }
    components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
}

GameObject* Engine::FindByName(const std::string& name) const {
    std::vector<const GameObject*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        const GameObject* o = stack.back();
        stack.pop_back();
        if (!o->activeInHierarchy_ || o->destroyPending_) continue;
        if (o->name_ == name) return const_cast<GameObject*>(o);
        const auto& kids = o->transform_.children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->gameObject());
    }
    return nullptr;
}

// ---- frame ----

void Engine::Step(float deltaSeconds) {
    g_current = this;
    if (deltaSeconds < 0) deltaSeconds = 0;
    time_.frameCount += 1;
    time_.unscaledDeltaTime = deltaSeconds;
    time_.deltaTime = deltaSeconds * time_.timeScale;
    time_.unscaledTime += deltaSeconds;
    time_.time += time_.deltaTime;

    if (audio_) audio_->BeginFrame(time_.frameCount);
    // Host messages arrive between frames, before this frame's input.
    host_->BeginFrame(deltaSeconds);
    input_->Dispatch();
    beforeUpdate.Invoke();
    RunStarts();
    for (std::size_t i = 0, n = components_.size(); i < n; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && !c->destroyPending_ && c->isActiveAndEnabled()) c->Update();
    }
    RunRoutines();
    afterUpdate.Invoke();
    for (std::size_t i = 0, n = components_.size(); i < n; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && !c->destroyPending_ && c->isActiveAndEnabled()) c->LateUpdate();
    }
    afterLateUpdate.Invoke();
    FlushDestroys();
    CompactRoutines();
    endOfFrame.Invoke();
    if (saveStore_) saveStore_->RetryPending();  // changes parked while another process held the save file
    if (asyncLoad_ && !asyncLoad_->isDone) {
        auto load = asyncLoad_;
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
        const int index = std::exchange(pendingScene_, -1);
        DoSceneLoad(index);
    }
}

void Engine::RunStarts() {
    // Components added by a Start run their own Start in the same pass.
    for (std::size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* c = pendingStart_[i];
        if (!c || c->started_ || c->destroyPending_) continue;
        if (!c->isActiveAndEnabled()) continue;
        c->started_ = true;
        pendingStart_[i] = nullptr;
        c->Start();
    }
    std::erase_if(pendingStart_, [](Component* c) { return c == nullptr || c->started_; });
}

void Engine::Broadcast(const std::function<void(Component*)>& fn) {
    auto snapshot = components_;
    for (Component* c : snapshot)
        if (c && !c->destroyPending_ && c->awoken_ && c->isActiveAndEnabled()) fn(c);
}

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
    for (GameObject* r : roots)
        if (objects_.count(r) && !r->persistent_) DestroyImmediate(r);
    sceneSerial_ += 1;
    activeScene_ = {entry->buildIndex, entry->name};
    auto build = entry->build;
    build();
    sceneLoaded.Invoke(activeScene_);
}

// ---- routines ----

RoutineHandle Engine::StartRoutine(Component* owner, Routine routine) {
    if (!routine.valid()) return {};
    if (!owner || !owner->gameObject()->activeInHierarchy() || owner->destroyPending_) {
        LogLine("routine not started: its object is inactive");
        return {};
    }
    Running r{nextRoutineId_++, routine.Release(), owner, owner->lifeToken()};
    ++owner->routines_;
    const uint64_t id = r.id;
    routines_.push_back(std::move(r));
    ResumeRoutine(routines_.size() - 1);
    return {id};
}

void Engine::ReleaseOwner(Running& r) {
    if (r.counted && r.ownerToken->alive) --r.owner->routines_;
    r.counted = false;
}

void Engine::KillRoutine(Running& r) {
    r.stopped = true;
    ReleaseOwner(r);
    // A routine that is running right now (it stopped itself) is freed once it has suspended.
    if (!r.handle || std::find(executing_.begin(), executing_.end(), r.id) != executing_.end()) return;
    r.handle.destroy();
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

bool Engine::RoutineReady(const Running& r) const {
    const RoutineWait& w = r.handle.promise().wait;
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

void Engine::ResumeRoutine(std::size_t index) {
    const uint64_t id = routines_[index].id;
    Routine::Handle h = routines_[index].handle;
    executing_.push_back(id);
    h.promise().wait = {};
    h.resume();  // may start more routines and grow routines_
    executing_.pop_back();
    for (auto& r : routines_)
        if (r.id == id && (r.stopped || h.done())) {
            r.stopped = true;
            ReleaseOwner(r);
            r.handle.destroy();
            r.handle = {};
        }
}

void Engine::RunRoutines() {
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        Running& r = routines_[i];
        if (r.stopped || !r.handle) continue;
        if (!r.ownerToken->alive) {
            KillRoutine(r);
            continue;
        }
        if (RoutineReady(r)) ResumeRoutine(i);
    }
}

void Engine::CompactRoutines() {
    for (auto it = routines_.begin(); it != routines_.end();) {
        if (it->stopped || !it->handle) {
            if (it->handle) it->handle.destroy();
            it = routines_.erase(it);
        } else {
            ++it;
        }
    }
}

void Routine::promise_type::unhandled_exception() {
    LogLine("routine ended by an exception");
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(NextFrame) {
    wait = {};
    wait.kind = RoutineWait::Kind::Frame;
    wait.setFrame = Engine::Current().time().frameCount;
    return {false};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitSeconds w) {
    auto& t = Engine::Current().time();
    wait = {};
    wait.kind = RoutineWait::Kind::GameTime;
    wait.setFrame = t.frameCount;
    wait.until = t.time + w.seconds;
    return {false};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitRealSeconds w) {
    auto& t = Engine::Current().time();
    wait = {};
    wait.kind = RoutineWait::Kind::RealTime;
    wait.setFrame = t.frameCount;
    wait.until = t.unscaledTime + w.seconds;
    return {false};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(WaitUntil w) {
    // Already true: go on without waiting, as a polled condition would on its first check.
    if (!w.condition || w.condition()) return {true};
    wait = {};
    wait.kind = RoutineWait::Kind::Until;
    wait.setFrame = Engine::Current().time().frameCount - 1;
    wait.condition = std::move(w.condition);
    return {false};
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(Routine child) {
    Engine& e = Engine::Current();
    Component* owner = nullptr;
    const uint64_t current = e.executing_.empty() ? 0 : e.executing_.back();
    for (auto& r : e.routines_)
        if (r.id == current) owner = r.owner;
    const RoutineHandle h = e.StartRoutine(owner, std::move(child));
    return await_transform(h);
}

Routine::promise_type::Awaiter Routine::promise_type::await_transform(RoutineHandle running) {
    Engine& e = Engine::Current();
    if (!e.IsRoutineRunning(running)) return {true};
    wait = {};
    wait.kind = RoutineWait::Kind::Child;
    wait.setFrame = e.time().frameCount - 1;
    wait.child = running.id;
    return {false};
}

}  // namespace engine
