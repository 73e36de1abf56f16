#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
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
    void SetName(std::string name) {
        name_ = std::move(name);
        ++nameRevision_;
    }
    // Moves on with every SetName: a holder that remembers it knows the name is unchanged without reading it.
    uint32_t nameRevision() const { return nameRevision_; }
    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    // Live tweens whose target is this object, its transform or one of its components (kept by the tweens),
    // so code about to act on an object's tweens can pass over the many that have none.
    int tweenCount() const { return tweenCount_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool IsDestroyed() const { return destroyPending_; }
    bool survivesSceneLoad() const;

    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        Attach(std::move(c), TypeKey<T>(), HooksFor<Component, T>());
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        // Most lookups ask for the exact class a component was added as: a key comparison, no cast.
        if constexpr (std::is_base_of_v<Component, T>) {
            const void* key = TypeKey<T>();
            for (auto& c : components_)
                if (KeyOf(*c) == key) return static_cast<T*>(c.get());
            if constexpr (std::is_final_v<T>) return nullptr;  // nothing derives from it
        }
        // Otherwise a base class or an interface: whether a class converts is remembered per class pair,
        // so a miss costs no cast.
        for (auto& c : components_)
            if (Converts<T>(*c)) return CastTo<T>(c.get());
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (Converts<T>(*c)) out.push_back(CastTo<T>(c.get()));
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
        for (const Transform* child = transform_.firstChild(); child; child = child->nextSibling())
            if (auto* c = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return c;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (Converts<T>(*c)) out.push_back(CastTo<T>(c.get()));
        for (const Transform* child = transform_.firstChild(); child; child = child->nextSibling())
            child->gameObject()->GetComponentsInChildren<T>(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class Engine;
    friend class Transform;
    friend class Component;
    friend class Tween;
    GameObject(Engine& engine, std::string name);

    // One address per component class, so finding a component by its exact class compares pointers.
    template <class T>
    struct TypeKeyOf {
        static constexpr char key = 0;
    };
    template <class T>
    static const void* TypeKey() {
        return &TypeKeyOf<T>::key;
    }
    template <class C>
    static const void* KeyOf(const C& c) {
        return c.typeKey_;
    }
    // Component classes (by key) known to convert, or not, to T. Few classes are ever asked about.
    template <class T>
    struct Conversions {
        static inline std::vector<std::pair<const void*, bool>> known;
    };
    template <class T, class C>
    static bool Converts(const C& c) {
        const void* key = c.typeKey_;
        if (!key) return dynamic_cast<const T*>(&c) != nullptr;
        auto& known = Conversions<T>::known;
        for (const auto& [k, yes] : known)
            if (k == key) return yes;
        const bool yes = dynamic_cast<const T*>(&c) != nullptr;
        known.emplace_back(key, yes);
        return yes;
    }
    template <class T, class C>
    static T* CastTo(C* c) {
        if constexpr (std::is_base_of_v<C, T>)
            return static_cast<T*>(c);  // known to be a T: a downcast needs no search
        else
            return dynamic_cast<T*>(c);  // an interface beside Component
    }
    template <class C, class T>
    static constexpr uint16_t HooksFor() {
        return C::template HooksOf<T>();
    }

    void Attach(std::unique_ptr<Component> c, const void* typeKey, uint16_t hooks);
    void ReparentTo(Transform* parent);
    // Most refreshes change nothing: that check is inline, the change and the walk below it are not.
    void RefreshActiveInHierarchy() {
        // The parent is read only for an object that is itself active (an idle copy being re-parented is
        // not): it is often in a cold line.
        const Transform* p = transform_.parent();
        const bool now = activeSelf_ && (!p || p->gameObject()->activeInHierarchy_) && !destroyPending_;
        if (now != activeInHierarchy_) ChangeActiveInHierarchy(now);
    }
    void RefreshUnder(bool parentActive) {
        const bool now = activeSelf_ && parentActive && !destroyPending_;
        if (now != activeInHierarchy_) ChangeActiveInHierarchy(now);
    }
    void ChangeActiveInHierarchy(bool now);
    int RootSiblingIndex() const;
    void SetRootSiblingIndex(int index);
    // The tree's shape or order changed (the engine's scene order is out of date).
    void HierarchyChanged();
    GameObject* Root();
    void RebuildHookMasks();

    // What activation and the tree walks read comes first, so a walk over cold objects touches one or two
    // cache lines of each; the name, the layer and the scene order are read rarely.
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    bool persistent_ = false;  // root survives scene loads
    // Hooks any of its components has (a superset once one is removed) and how many of them have not run
    // Awake yet: an activation with neither Awake nor OnEnable to run visits no component.
    uint16_t componentHooks_ = 0;
    uint16_t unawoken_ = 0;
    int routines_ = 0;  // routines its components own (a deactivation with none and no OnDisable skips them)
    int tweenCount_ = 0;
    // Beside the flags: every re-parent and every activation change goes through the engine.
    Engine& engine_;
    uint32_t nameRevision_ = 0;
    // Which components (by index) have OnEnable and OnDisable, for objects of up to kMaskedComponents: once
    // all are awake, an activation or deactivation reads only those, not every cold component.
    static constexpr std::size_t kMaskedComponents = 16;
    uint16_t enableMask_ = 0, disableMask_ = 0;
    bool HookMasksExact() const { return components_.size() <= kMaskedComponents; }
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_{this};
    int sceneSerial_ = 0;
    int layer_ = 0;
    uint32_t sceneOrder_ = 0;  // pre-order position in the scene, kept by the engine
    std::string name_;
};

}  // namespace engine
