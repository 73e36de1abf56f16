/*
 * Adds up game time and calls the registered callbacks about once a second, with behaviours
 * registered only while enabled.
 */
#include "framework/core/UpdateManager.h"

#include <algorithm>

namespace TarnFramework {

void UpdateManager::AddEvent(std::function<void()> callback, const void* key) {
    _updateEvent.Add(std::move(callback), key);
}

void UpdateManager::RemoveEvent(const void* key) {
    _updateEvent.Remove(key);
}

void UpdateManager::Update() {
    // Surplus time is dropped: 0.9 plus a 0.3 frame is capped at 1, ticks once and restarts from
    // 0. The timer starts at 1, so the first Update ticks at once.
    _timer = std::min(1.0f, _timer + engine::Time::deltaTime());
    if (_timer < 1) return;
    _updateEvent.Invoke();
    _timer = 0;
}

void UpdatableBehaviour::OnEnable() {
    if (!_manager) _manager = UpdateManager::Instance();
    if (_manager) _manager->AddEvent([this] { OnUpdate(); }, this);
    OnUpdate();
}

void UpdatableBehaviour::OnDisable() {
    if (_manager) _manager->RemoveEvent(this);
}

}  // namespace TarnFramework
