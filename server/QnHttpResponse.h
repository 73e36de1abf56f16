#pragma once
#include <string>
#include <string_view>

#include "engine/core/TypeName.h"
#include "engine/json/Json.h"

namespace Quillnet {

// What a request does with its outcome. Subclasses call the base first (it writes the log line), then do
// their own work.
class QnHttpResponse {
  public:
    virtual ~QnHttpResponse() = default;
    // `data` is the whole reply object, whose "ec" was 0.
    virtual void OnSuccess(const engine::Json& data);
    // The transport's error text or the server's code text.
    virtual void OnFailed(const std::string& errMsg);
    virtual std::string_view ClassName() const { return "QnHttpResponse"; }
};

// Gives a response its class name for the log.
template <class T>
class QnResponseOf : public QnHttpResponse {
  public:
    std::string_view ClassName() const override { return engine::TypeName<T>(); }
};

}  // namespace Quillnet
