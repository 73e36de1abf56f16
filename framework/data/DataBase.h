#pragma once
#include <memory>

#include "engine/core/Event.h"

namespace TarnFramework {

// Base of every persisted record. Records copy member-wise; their lists are shared handles, so a copy is
// the shallow clone the managers rely on.
class DataBase {
  public:
    virtual ~DataBase() = default;
    // Raised with the record whose DataChanged() was called.
    static inline engine::Event<DataBase*> DataChangedEvent;
    void DataChanged() { DataChangedEvent.Invoke(this); }
    virtual std::shared_ptr<DataBase> Clone() const = 0;
};

// CRTP helper giving a record its Clone().
template <class D>
class DataRecord : public DataBase {
  public:
    std::shared_ptr<DataBase> Clone() const override {
        return std::make_shared<D>(static_cast<const D&>(*this));
    }
    D CloneRecord() const { return static_cast<const D&>(*this); }
};

}  // namespace TarnFramework
