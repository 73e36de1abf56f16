#pragma once
#include "engine/Engine.h"
#include "engine/core/StaticReset.h"

namespace TarnFramework {

// A manager that belongs to one screen: null until its component exists in the current scene.
template <class T>
class MonoSimpleSingleton : public engine::Component {
  public:
    static T* Instance() { return instance_.get(); }

    virtual void OnAwake() {}
    virtual void OnStart() {}

  protected:
    void Awake() final {
        instance_ = static_cast<T*>(this);
        OnAwake();
    }
    void Start() final { OnStart(); }

  private:
    static inline engine::Ref<T> instance_;
};

}  // namespace TarnFramework
