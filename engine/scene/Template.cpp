/*
 * Turns a builder function into scene objects, either as fresh copies or as a hidden prototype
 * kept by the template. The prototype carries a link back to its template, and the free
 * Instantiate follows that link to build another copy.
 */
#include "engine/scene/Template.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
GameObject* PrototypeHolder() {
    static Ref<GameObject> holder;
    if (!holder) {
        GameObject* h = GameObject::Create("__templates");
        // The inactive holder is what keeps prototypes asleep, since Instantiate still sets their
        // own active flag.
        h->SetActive(false);
        GameObject::DontDestroyOnLoad(h);
        holder = h;
    }
    return holder.get();
}
}  // namespace

Template::Template(std::string templateName, Builder build, bool active)
    : build_(std::move(build)), active_(active) {
    name = std::move(templateName);
}

GameObject* Template::Instantiate(Transform* parent) const {
    GameObject* root = GameObject::Create(name, parent);
    root->SetActive(false);
    if (build_) build_(*root);
    root->SetActive(active_);
    return root;
}

GameObject* Template::Prototype() const {
    if (!prototype_) {
        GameObject* proto = Instantiate(PrototypeHolder()->transform());
        proto->AddComponent<TemplateLink>()->source = this;
        prototype_ = proto;
    }
    return prototype_.get();
}

const Template* Template::Of(const GameObject* obj) {
    for (const Transform* t = obj ? obj->transform() : nullptr; t; t = t->parent())
        if (auto* link = t->gameObject()->GetComponent<TemplateLink>()) return link->source;
    return nullptr;
}

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    const Template* t = Template::Of(original);
    if (!t) {
        LogLine("Instantiate: object is not a template");
        return nullptr;
    }
    // Runs the builder again instead of copying `original`, so changes made to a prototype do not
    // carry over.
    return t->Instantiate(parent);
}

}  // namespace engine
