#pragma once
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/scene/Template.h"
#include "framework/assets/PoolObject.h"
#include "framework/core/SceneSingleton.h"

namespace TarnFramework {

// Idle copies in list order. Taking the first one is O(1): the front is a moving index, compacted now and
// then, so the storage is reused and nothing is allocated in play.
class IdleList {
  public:
    using Items = std::vector<engine::Ref<PoolObject>>;
    Items::iterator begin() { return items_.begin() + static_cast<std::ptrdiff_t>(head_); }
    Items::iterator end() { return items_.end(); }
    std::size_t size() const { return items_.size() - head_; }
    void emplace_back(PoolObject* p) { items_.emplace_back(p); }
    Items::iterator erase(Items::iterator it) {
        if (it == begin()) {
            it->reset();
            ++head_;
            if (head_ >= 32 && head_ * 2 >= items_.size()) {
                items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(head_));
                head_ = 0;
            }
            return begin();
        }
        return items_.erase(it);
    }
    void clear() {
        items_.clear();
        head_ = 0;
    }

  private:
    Items items_;
    std::size_t head_ = 0;
};

// Keeps deactivated copies of templates for reuse and destroys copies left idle too long.
class PoolManager : public SceneSingleton<PoolManager> {
  public:
    static constexpr double kReuseDelay = 0.1;
    static constexpr float kSweepInterval = 10;
    static constexpr double kIdleLimit = 120;

    engine::GameObject* CreateObject(PoolObject* original, bool active, engine::Transform* parent,
                                     const std::string& poolName = {});
    engine::GameObject* CreateObject(const std::string& objName, bool active, engine::Transform* parent,
                                     const std::string& poolName);
    template <class T>
    T* CreateObject(PoolObject* original, bool active, engine::Transform* parent,
                    const std::string& poolName = {}) {
        engine::GameObject* obj = CreateObject(original, active, parent, poolName);
        return obj ? obj->GetComponent<T>() : nullptr;
    }
    template <class T>
    T* CreateObject(const std::string& objName, bool active = true, engine::Transform* parent = nullptr,
                    const std::string& poolName = {}) {
        engine::GameObject* obj = CreateObject(objName, active, parent, poolName);
        return obj ? obj->GetComponent<T>() : nullptr;
    }
    template <class T>
    T* CreateObject(bool active = true, engine::Transform* parent = nullptr,
                    const std::string& poolName = {}) {
        return CreateObject<T>(engine::TypeNameString<T>(), active, parent, poolName);
    }

    // The template copies named `objName` are made from (an empty one when no template has the name), for
    // callers that make several copies at once.
    PoolObject* Original(const std::string& objName);

    void Recycle(PoolObject* obj);
    void Clear(const std::string& n);
    bool Contains(PoolObject* poolObject);
    engine::Transform* PoolTemp();
    std::size_t IdleCount(const std::string& n) const;
    // Idle copies over every pool.
    std::size_t TotalIdleCount() const;

    // Gives a copy back its template's state (see PoolReset); the pool does this to every copy it reuses,
    // with a plan of the template's parts worked out on its first reuse.
    static void ResetToTemplate(engine::GameObject& copy, PoolObject& original);

  protected:
    void Update() override;
    void LateUpdate() override { KillTweensOfRecycled(); }

  private:
    // Tweens still running on copies recycled since the last pass are killed in one pass over the tweens
    // (at the end of the frame, and before any reuse), rather than one pass per object of every copy.
    void KillTweensOfRecycled();
    // The idle list under `obj`'s name (made when `create`), remembered on `obj`; null when there is none.
    IdleList* ListOf(PoolObject* obj, bool create);
    IdleList* FindList(PoolObject* obj, bool create);
    engine::Transform* GroupNode(const std::string& poolName, engine::Transform* root);
    void Sweep();

    std::unordered_map<std::string, engine::Ref<PoolObject>> _originals;  // looked up by name on every spawn
    std::map<std::string, IdleList> _pools;
    std::vector<engine::TemplateRef> _fallbackTemplates;  // empty templates for unregistered names
    float _timer = 0;
    engine::Ref<engine::GameObject> _poolTemp;
    std::vector<const void*> _recycledNodes;  // transforms and objects of copies recycled since the last pass
};

}  // namespace TarnFramework
