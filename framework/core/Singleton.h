#pragma once
#include <memory>

#include "engine/core/StaticReset.h"

namespace TarnFramework {

// A plain object made on first use and kept for the rest of the run.
template <class T>
class Singleton {
  public:
    static T* Instance() {
        static const bool registered = (engine::OnEngineReset([] { inst_.reset(); }), true);
        (void)registered;
        if (!inst_) inst_ = std::make_unique<T>();
        return inst_.get();
    }

  private:
    static inline std::unique_ptr<T> inst_;
};

}  // namespace TarnFramework
