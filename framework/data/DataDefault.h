/*
 * Gives access to default values from the registered asset of type T, or from a default-built T
 * when there is none. The result is cached in a static pointer and looked up again after an engine
 * reset or a change of registry generation.
 */
#pragma once
#include <memory>
#include <string>
#include <tuple>

#include "engine/core/StaticReset.h"
#include "engine/record/Record.h"
#include "engine/scene/ScriptableObject.h"
#include "framework/assets/ResManager.h"

namespace TarnFramework {

// A settings asset holding a record's authored default values.
template <class T, class D>
class DataDefault : public engine::ScriptableObject {
  public:
    std::string filePath;  // authoring information only
    D data{};

    static T* Instance() {
        static const bool registered = (engine::OnEngineReset([] { inst_.reset(); }), true);
        (void)registered;
        // This drops a fallback as well, so a newly registered asset can replace it. Pointers from
        // earlier Instance() calls must not be kept across such a change.
        if (inst_ && generation_ != ResManager::Generation()) inst_.reset();
        if (!inst_) {
            generation_ = ResManager::Generation();
            // Aliasing an empty shared_ptr gives a pointer without ownership, so resetting inst_
            // does not delete the registry's asset, whereas a fallback is deleted.
            if (T* found = ResManager::Instance()->Load<T>())
                inst_ = std::shared_ptr<T>(std::shared_ptr<T>{}, found);  // owned by the registry
            else
                inst_ = std::make_shared<T>();
        }
        return inst_.get();
    }

    static constexpr auto Fields() {
        return std::make_tuple(engine::Field("filePath", &DataDefault::filePath),
                               engine::Field("data", &DataDefault::data));
    }

  private:
    static inline std::shared_ptr<T> inst_;
    static inline uint64_t generation_ = 0;
};

}  // namespace TarnFramework
