#pragma once
#include <functional>

#include "engine/core/Event.h"
#include "framework/core/SceneSingleton.h"

namespace TarnFramework {

// The once-a-second tick of game time shared by every UpdatableBehaviour.
class UpdateManager : public SceneSingleton<UpdateManager> {
  public:
    // `key` identifies the registration for RemoveEvent (the receiving object).
    void AddEvent(std::function<void()> callback, const void* key);
    // Removes the last registration with that key; an unknown key changes nothing.
    void RemoveEvent(const void* key);
    float timer() const { return _timer; }
    std::size_t receiverCount() const { return _updateEvent.Count(); }

  protected:
    void Update() override;

  private:
    engine::Event<> _updateEvent;
    float _timer = 1;
};

// A component that refreshes itself on activation and then on every tick while active.
class UpdatableBehaviour : public engine::Component {
  public:
    virtual void OnUpdate() = 0;

  protected:
    // Overrides must call these first.
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Ref<UpdateManager> _manager;
};

}  // namespace TarnFramework
