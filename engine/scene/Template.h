#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Object.h"
#include "engine/scene/Component.h"

namespace engine {

// A scene-object template built in code. Instantiating runs the builder on a fresh, inactive root and then
// activates it (when the template is active), so Awake sees every field the builder set.
class Template : public Asset {
  public:
    using Builder = std::function<void(GameObject& root)>;
    Template(std::string templateName, Builder build, bool active = true);

    bool activeByDefault() const { return active_; }
    GameObject* Instantiate(Transform* parent = nullptr) const;
    // A copy kept inactive for inspecting the template's components; its hooks never run.
    GameObject* Prototype() const;
    // The template a prototype (or any of its children) was built from, if any.
    static const Template* Of(const GameObject* prototypeObject);

  private:
    Builder build_;
    bool active_;
    mutable Ref<GameObject> prototype_;
};
using TemplateRef = std::shared_ptr<Template>;

// Marks a prototype root with the template it came from.
class TemplateLink : public Component {
  public:
    const Template* source = nullptr;
};

// A new copy of `original`, which must be a template's prototype; null otherwise.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);

}  // namespace engine
