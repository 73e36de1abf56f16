#pragma once
#include "engine/core/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"

namespace engine {

// Behaviour attached to a scene object. The engine calls the hooks in this order: Awake when the object is
// first active, OnEnable on every activation, Start before the first Update, Update and LateUpdate every
// frame, OnDisable on deactivation, OnDestroy when destroyed (at the end of the frame).
class Component : public Object {
  public:
    Component() = default;
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const { return gameObject_->transform(); }
    const std::string& name() const { return gameObject_->name(); }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

    template <class T>
    T* GetComponent() const {
        return gameObject_->GetComponent<T>();
    }

    // Runs the routine at once up to its first wait; it then belongs to this component's object and stops
    // when that object is deactivated or destroyed.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    // Pointer phases on this object's 2D collider.
    virtual void OnMouseDown() {}
    virtual void OnMouseDrag() {}
    virtual void OnMouseUp() {}

  private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyPending_ = false;
    int routines_ = 0;  // routines it owns that have not ended
};

}  // namespace engine
