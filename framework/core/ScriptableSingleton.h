#pragma once
#include <memory>

#include "engine/core/StaticReset.h"
#include "engine/scene/ScriptableObject.h"
#include "framework/assets/ResManager.h"

namespace TarnFramework {

// A settings asset reached as a process-wide instance: the registered asset named after T, or a fresh
// default-valued one when none is registered.
template <class T>
class ScriptableSingleton : public engine::ScriptableObject {
  public:
    static T* Instance() {
        static const bool registered = (engine::OnEngineReset([] {
                                            inst_ = nullptr;
                                            fallback_.reset();
                                        }),
                                        true);
        (void)registered;
        // The registry may have been rebuilt since (its assets are then gone).
        if (inst_ && fallback_.get() != inst_ && generation_ != ResManager::Generation()) inst_ = nullptr;
        if (!inst_) {
            generation_ = ResManager::Generation();
            inst_ = ResManager::Instance()->Load<T>();
            if (!inst_) {
                fallback_ = std::make_unique<T>();
                inst_ = fallback_.get();
            }
        }
        return inst_;
    }

  private:
    static inline T* inst_ = nullptr;  // owned by the registry (or by fallback_)
    static inline std::unique_ptr<T> fallback_;
    static inline uint64_t generation_ = 0;
};

}  // namespace TarnFramework
