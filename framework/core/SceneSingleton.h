#pragma once
#include "engine/Engine.h"
#include "engine/core/StaticReset.h"
#include "engine/core/TypeName.h"

namespace TarnFramework {

// A manager that is a scene object living for the whole run: found in the scene or created on first use.
template <class T>
class SceneSingleton : public engine::Component {
  public:
    static T* Instance() {
        // Once made, one handle check: the reset was registered when the instance was.
        if (T* live = inst_.get()) return live;
        RegisterReset();
        if (!inst_ && !isCreated_) inst_ = engine::Engine::Current().template FindObjectOfType<T>();
        if (!inst_ && !isCreated_) {
            auto* obj = engine::GameObject::Create(engine::TypeNameString<T>());
            T* created = obj->template AddComponent<T>();  // its creation step runs here
            inst_ = created;
            created->OnCreate();
        }
        return inst_.get();
    }
    static bool isCreated() { return isCreated_; }

    virtual void OnAwake() {}
    virtual void OnStart() {}
    virtual void OnCreate() {}
    virtual void Init() {}

  protected:
    void Awake() final {
        RegisterReset();
        inst_ = static_cast<T*>(this);
        // Stays true until an engine reset, so if inst_ later becomes null, Instance() returns
        // null and does not build a replacement.
        isCreated_ = true;
        engine::GameObject::DontDestroyOnLoad(gameObject());
        OnAwake();
    }
    void Start() final { OnStart(); }

  private:
    static void RegisterReset() {
        static const bool registered = (engine::OnEngineReset([] {
                                            inst_.reset();
                                            isCreated_ = false;
                                        }),
                                        true);
        (void)registered;
    }
    static inline engine::Ref<T> inst_;
    static inline bool isCreated_ = false;
};

}  // namespace TarnFramework
