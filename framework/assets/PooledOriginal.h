#pragma once
#include <string>

#include "framework/assets/PoolManager.h"

namespace TarnFramework {

// The pool's original for one name, remembered while the pool manager and the original live: the pool keeps a
// live original under its name, so this is what PoolManager::Original gives, without a hash and a map walk
// on every spawn.
class PooledOriginal {
  public:
    PoolObject* Get(PoolManager& pool, const std::string& name) {
        const engine::LiveHandle owner = pool.liveHandle();
        if (owner == owner_ && name == name_)
            if (PoolObject* known = original_.get()) return known;
        PoolObject* found = pool.Original(name);
        owner_ = owner;
        name_ = name;
        original_ = found;
        return found;
    }

  private:
    engine::LiveHandle owner_;
    std::string name_;
    engine::Ref<PoolObject> original_;
};

}  // namespace TarnFramework
