#pragma once
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Transform.h"

namespace engine {

class Component;
class Engine;

// A node of the scene tree: a name, a transform, components, and an active flag.
class GameObject final : public Object {
  public:
    // Creates an active object under `parent` (or at the top of the current scene).
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // Deferred to the end of the frame; references read null afterwards.
    static void Destroy(GameObject* obj, float delaySeconds = 0);
    static void Destroy(Component* component);
    // Marks the object's root to survive scene loads.
    static void DontDestroyOnLoad(GameObject* obj);
    // First active object with that name in the loaded scenes.
    static GameObject* Find(const std::string& name);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyPending_; }
    bool survivesSceneLoad() const;

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        // Most lookups ask for the exact class: a type check is far cheaper than a cast.
        if constexpr (std::is_final_v<T> || !std::is_polymorphic_v<T>) {
            for (auto& c : components_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        } else {
            for (auto& c : components_)
                if (typeid(*c) == typeid(T)) return static_cast<T*>(c.get());
            for (auto& c : components_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (auto* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* c = GetComponent<T>()) return c;
        for (Transform* child : transform_.children())
            if (auto* c = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return c;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto* c : GetComponents<T>()) out.push_back(c);
        for (Transform* child : transform_.children())
            child->gameObject()->GetComponentsInChildren<T>(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class Engine;
    friend class Transform;
    friend class Component;
    GameObject(Engine& engine, std::string name);

    void Attach(std::unique_ptr<Component> c);
    void ReparentTo(Transform* parent);
    void RefreshActiveInHierarchy();
    int RootSiblingIndex() const;
    void SetRootSiblingIndex(int index);
    GameObject* Root();

    Engine& engine_;
    std::string name_;
    Transform transform_{this};
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool persistent_ = false;  // root survives scene loads
    int sceneSerial_ = 0;
    int layer_ = 0;
};

}  // namespace engine
