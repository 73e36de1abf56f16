#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/core/StaticReset.h"

namespace engine {
namespace {
std::unique_ptr<TweenManager> g_manager;
Engine* g_owner = nullptr;
const char kHookKey = 0;  // its address tells our frame hook apart in the engine's event
}  // namespace

TweenManager::TweenManager(Engine& engine) : engine_(&engine) {}

TweenManager::~TweenManager() {
    // Handles may outlive the manager: leave every tween dead so that nothing they capture is touched again.
    for (auto* list : {&tweens_, &pending_})
        for (auto& t : *list) {
            t->DoKill(true);
            t->ReleaseAll();
        }
}

TweenManager* TweenManager::Existing() {
    return g_manager && Engine::HasCurrent() && g_owner == &Engine::Current() ? g_manager.get() : nullptr;
}

TweenManager& TweenManager::Current() {
    if (TweenManager* m = Existing()) return *m;
    static const bool resetHooked = [] {
        OnEngineReset([] {
            g_manager.reset();
            g_owner = nullptr;
        });
        return true;
    }();
    (void)resetHooked;
    Engine& engine = Engine::Current();
    g_manager.reset();
    g_manager.reset(new TweenManager(engine));
    g_owner = &engine;
    // An engine that had a manager before still carries the old hook: keep exactly one.
    std::size_t before;
    do {
        before = engine.afterUpdate.Count();
        engine.afterUpdate.Remove(&kHookKey);
    } while (engine.afterUpdate.Count() < before);
    engine.afterUpdate.Add([&engine] { Tick(engine); }, &kHookKey);
    return *g_manager;
}

void TweenManager::Tick(Engine& engine) {
    if (g_manager && g_owner == &engine)
        g_manager->Update(engine.time().deltaTime, engine.time().unscaledDeltaTime);
}

void TweenManager::Add(std::shared_ptr<Tween> tween) {
    if (!tween) return;
    tween->addedFrame_ = engine_->time().frameCount;
    (busy_ > 0 ? pending_ : tweens_).push_back(std::move(tween));
}

void TweenManager::Reserve(std::size_t count) {
    tweens_.reserve(count);
    pending_.reserve(count);
}

std::size_t TweenManager::activeCount() const {
    std::size_t n = 0;
    for (auto* list : {&tweens_, &pending_})
        for (auto& t : *list) n += Gone(*t) ? 0 : 1;
    return n;
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    ++busy_;
    const int64_t frame = engine_->time().frameCount;
    // Tweens added during this update sit in pending_, so the list does not change under the loop.
    for (std::size_t i = 0, n = tweens_.size(); i < n; ++i) {
        Tween& t = *tweens_[i];
        if (t.killed_ || t.parent_) continue;
        if (!t.TargetAlive()) {
            t.DoKill(true);  // paused and completed ones too, so that their closures go now
            continue;
        }
        if (!t.playing_ || t.complete_ || t.addedFrame_ >= frame) continue;
        t.Advance(t.unscaled_ ? unscaledDeltaTime : deltaTime);
    }
    --busy_;
    if (busy_ == 0) MergePending();
}

void TweenManager::MergePending() {
    // Busy while closures are released: their destructors may make tweens, which must wait in pending_.
    ++busy_;
    // Killed tweens let go of their closures here, outside any callback of theirs.
    std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) {
        if (!Gone(*t)) return false;
        if (t->killed_) t->ReleaseAll();
        return true;
    });
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        std::shared_ptr<Tween> t = std::move(pending_[i]);
        if (!Gone(*t))
            tweens_.push_back(std::move(t));
        else if (t->killed_)
            t->ReleaseAll();
    }
    pending_.clear();
    --busy_;
}

}  // namespace engine
