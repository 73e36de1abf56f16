#pragma once
#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A list with reference semantics: copies share one vector, the way nested lists are shared between a record
// and its shallow clone. Use Copy() for an independent list. Never null, even after being moved from.
template <class T>
class List {
  public:
    using value_type = T;
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    List() : items_(std::make_shared<std::vector<T>>()) {}
    List(std::initializer_list<T> items) : items_(std::make_shared<std::vector<T>>(items)) {}
    explicit List(std::vector<T> items) : items_(std::make_shared<std::vector<T>>(std::move(items))) {}

    // Declared so that no move operations are generated: a move would leave the source without a vector.
    List(const List&) = default;
    List& operator=(const List&) = default;

    std::size_t size() const { return items_->size(); }
    bool empty() const { return items_->empty(); }

    // Unchecked, like std::vector.
    T& operator[](std::size_t index) { return (*items_)[index]; }
    const T& operator[](std::size_t index) const { return (*items_)[index]; }
    T& front() { return items_->front(); }
    const T& front() const { return items_->front(); }
    T& back() { return items_->back(); }
    const T& back() const { return items_->back(); }

    iterator begin() { return items_->begin(); }
    iterator end() { return items_->end(); }
    const_iterator begin() const { return items_->cbegin(); }
    const_iterator end() const { return items_->cend(); }

    void push_back(const T& item) { items_->push_back(item); }
    void push_back(T&& item) { items_->push_back(std::move(item)); }
    template <class... Args>
    T& emplace_back(Args&&... args) {
        return items_->emplace_back(std::forward<Args>(args)...);
    }
    iterator insert(const_iterator position, const T& item) { return items_->insert(position, item); }
    iterator insert(const_iterator position, T&& item) { return items_->insert(position, std::move(item)); }
    iterator erase(const_iterator position) { return items_->erase(position); }
    void clear() { items_->clear(); }

    // Removes the first element equal to `item`; false when there is none.
    bool Remove(const T& item) {
        auto it = std::find(items_->begin(), items_->end(), item);
        if (it == items_->end()) return false;
        items_->erase(it);
        return true;
    }
    // Position of the first element equal to `item`, or -1.
    std::ptrdiff_t IndexOf(const T& item) const {
        auto it = std::find(items_->begin(), items_->end(), item);
        return it == items_->end() ? -1 : std::distance(items_->begin(), it);
    }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }

    std::vector<T>& Vec() { return *items_; }
    const std::vector<T>& Vec() const { return *items_; }

    bool SameAs(const List& other) const { return items_ == other.items_; }
    List Copy() const { return List(*items_); }

    friend bool operator==(const List& a, const List& b) { return a.SameAs(b) || *a.items_ == *b.items_; }

  private:
    std::shared_ptr<std::vector<T>> items_;
};

}  // namespace engine
