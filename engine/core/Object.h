#pragma once
#include <cstddef>
#include <memory>
#include <type_traits>

namespace engine {

// Shared by an object and every reference to it; cleared when the object is gone.
struct LifeToken {
    bool alive = true;
};

// Base of everything a Ref can point at (scene objects and components).
class Object {
  public:
    Object() : token_(std::make_shared<LifeToken>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { token_->alive = false; }

    const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }

  private:
    std::shared_ptr<LifeToken> token_;
};

// A reference that reads as null once its target has been destroyed: never dangles.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) token_ = p->lifeToken();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }
    void reset() {
        token_.reset();
        ptr_ = nullptr;
    }

  private:
    std::shared_ptr<LifeToken> token_;
    T* ptr_ = nullptr;
};

template <class T, class U>
bool operator==(const Ref<T>& a, const Ref<U>& b) {
    return a.get() == b.get();
}
template <class T>
bool operator==(const Ref<T>& a, std::nullptr_t) {
    return a.get() == nullptr;
}

}  // namespace engine
