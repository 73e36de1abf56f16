/*
 * Keeps one shared component of type T in a static reference, built on demand from a template or,
 * failing that, on a new object. Awake records the component as well, so one that wakes before the
 * first Instance() call is used and nothing is built. Derived classes hook in through OnAwake and
 * OnStart because Awake and Start are final.
 */
#pragma once
#include "engine/Engine.h"
#include "engine/core/StaticReset.h"
#include "engine/core/TypeName.h"
#include "framework/assets/ResManager.h"

namespace TarnFramework {

// A manager built from the template registered under its type name (or a bare object) on first access.
template <class T>
class EntitySingleton : public engine::Component {
  public:
    static T* Instance() {
        static const bool registered = (engine::OnEngineReset([] {
                                            inst_.reset();
                                            isInit_ = false;
                                        }),
                                        true);
        (void)registered;
        if (!isInit_) {
            // Set before creation so that a nested Instance() call cannot start a second one. It
            // is cleared only by an engine reset, so creation is not tried again before then.
            isInit_ = true;
            if (!inst_) inst_ = ResManager::Instance()->template CreateEntity<T>();
            if (!inst_)
                inst_ = engine::GameObject::Create(engine::TypeNameString<T>())->template AddComponent<T>();
        }
        return inst_.get();
    }

    virtual void OnAwake() {}
    virtual void OnStart() {}

  protected:
    void Awake() final {
        inst_ = static_cast<T*>(this);
        engine::GameObject::DontDestroyOnLoad(gameObject());
        OnAwake();
    }
    void Start() final { OnStart(); }

  private:
    static inline engine::Ref<T> inst_;
    static inline bool isInit_ = false;
};

}  // namespace TarnFramework
