#pragma once
#include <memory>
#include <string>

#include "engine/Engine.h"

namespace TarnFramework {

// What the pool resets in copies of one template, worked out once from the template (PoolManager.cpp).
struct PoolResetPlan;

enum class StopAction : int { Recycle = 0, Disable = 1, Destroy = 2, Callback = 3 };

// A component whose own state a reused pooled copy must lose implements this. When the pool hands a copy
// out again it first gives every object of the copy its template's transform and active flag, kills its
// tweens, stops its routines and restores its sprites' looks; then it calls this on each component that
// implements it, with its counterpart in the template (the component of the same class at the same place,
// so a static_cast to the implementing class is safe), so the component can copy its state.
class PoolReset {
  public:
    virtual void OnPoolReset(const engine::Component& templateComponent) = 0;

  protected:
    ~PoolReset() = default;
};

// Marks a pooled copy; can end itself after a set time.
class PoolObject : public engine::Component {
  public:
    // What taking a copy from the pool and giving it back read and write, together after the component's
    // own fields; the group name and a template's plan, read rarely, last.
    bool autoRecycle = false;
    bool unscaleTime = false;
    bool autoDestroy = false;
    StopAction stopAction = StopAction::Recycle;
    float duration = 0;
    float destroyInterval = 0;
    double destroyStartTime = 0;

  private:
    friend class PoolManager;
    bool listed_ = false;  // in its template's idle list
    // The idle list under its name, as the pool manager last found it, so a move does not look names up in
    // the pool's map each time (checked against the manager and the object's name revision before use).
    uint32_t idleNameRevision_ = 0;
    void* idleList_ = nullptr;
    engine::LiveHandle idleOwner_;

  public:
    std::string poolName;

    void Recycle();
    bool IsInPool();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine AutoStop(float seconds, bool unscaled);
    std::shared_ptr<const PoolResetPlan> resetPlan_;  // on a template: how to reset its copies
};

struct PoolMgrExternal {
    // Sends any object back to the pool, giving it a PoolObject when it has none.
    static void Recycle(engine::GameObject* obj);
};

}  // namespace TarnFramework
