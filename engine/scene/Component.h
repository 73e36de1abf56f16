#pragma once
#include <cstdint>
#include <type_traits>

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
    void StopAllCoroutines() {
        if (routines_ > 0) StopRoutinesNow();
    }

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

    // Which lifecycle hooks a component class overrides; the engine calls only those.
    enum Hook : uint16_t {
        kAwake = 1 << 0,
        kOnEnable = 1 << 1,
        kStart = 1 << 2,
        kUpdate = 1 << 3,
        kLateUpdate = 1 << 4,
        kOnDisable = 1 << 5,
        kOnDestroy = 1 << 6,
        kAllHooks = 0x7F,
    };
    template <class T>
    static constexpr uint16_t HooksOf();
    bool HasHook(Hook h) const { return (hooks_ & h) != 0; }
    // A Renderer (sprite, particles), known without a cast.
    bool isRenderer() const { return role_ == Role::Renderer; }
    // Identifies the exact class the component was added as (null when not known).
    const void* typeKey() const { return typeKey_; }

  protected:
    // Engine components the engine keeps lists of (for drawing, cameras and hit tests) say what they are.
    enum class Role : uint8_t { None, Renderer, Camera, Collider2D };
    void SetRole(Role role) { role_ = role; }

  private:
    friend class GameObject;
    friend class Engine;
    void StopRoutinesNow();
    GameObject* gameObject_ = nullptr;
    const void* typeKey_ = nullptr;  // identifies the exact class it was added as
    uint16_t hooks_ = kAllHooks;
    Role role_ = Role::None;
    uint32_t slot_ = 0;        // position in the engine's component list
    uint32_t updateSlot_ = 0;  // position in the engine's update list, when it has one
    uint32_t roleSlot_ = 0;    // position in the engine's list for its role
    bool registered_ = false;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool destroyPending_ = false;
    int routines_ = 0;  // routines it owns that have not ended
};

namespace detail {
// Looks up each hook from a class derived from T: a hook T does not override is found in Component. A hook
// T makes private cannot be looked at and counts as overridden, which only costs a call.
template <class T>
struct HookProbe : T {
    using Default = void (Component::*)();
    template <class M>
    static constexpr bool IsDefault(M) {
        return std::is_same_v<M, Default>;
    }
    static constexpr uint16_t Mask() {
        uint16_t m = 0;
        if (!requires { requires IsDefault(&HookProbe::Awake); }) m |= Component::kAwake;
        if (!requires { requires IsDefault(&HookProbe::OnEnable); }) m |= Component::kOnEnable;
        if (!requires { requires IsDefault(&HookProbe::Start); }) m |= Component::kStart;
        if (!requires { requires IsDefault(&HookProbe::Update); }) m |= Component::kUpdate;
        if (!requires { requires IsDefault(&HookProbe::LateUpdate); }) m |= Component::kLateUpdate;
        if (!requires { requires IsDefault(&HookProbe::OnDisable); }) m |= Component::kOnDisable;
        if (!requires { requires IsDefault(&HookProbe::OnDestroy); }) m |= Component::kOnDestroy;
        return m;
    }
};
}  // namespace detail

template <class T>
constexpr uint16_t Component::HooksOf() {
    if constexpr (std::is_final_v<T>)
        return kAllHooks;  // nothing can derive from it to look
    else
        return detail::HookProbe<T>::Mask();
}

}  // namespace engine
