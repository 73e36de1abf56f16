#pragma once
// JSON for requests and replies: member order is kept, parsing never throws and has a nesting limit, and
// printing replaces invalid UTF-8 instead of throwing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace devserver {

using Json = nlohmann::ordered_json;

constexpr int kMaxJsonDepth = 64;

// Nullopt for text that is not one JSON value within the nesting limit.
std::optional<Json> ParseJson(std::string_view text);
std::string PrintJson(const Json& value);

// Reads typed members of one JSON object. Each accessor returns nullopt when the member is missing or has
// the wrong type, and the first such problem is kept as a message for the error reply.
class MemberReader {
  public:
    explicit MemberReader(const Json& object) : object_(object) {}

    bool Has(std::string_view name) const;
    // A JSON integer within the 32-bit range (a fraction or a numeric text is a wrong type).
    std::optional<std::int32_t> Int(std::string_view name);
    std::optional<std::int64_t> Int64(std::string_view name);
    std::optional<bool> Bool(std::string_view name);
    std::optional<std::string> String(std::string_view name, std::size_t maxBytes = 1024);
    // A JSON string whose content is itself JSON text (the "info" and "rankInfo" members).
    std::optional<Json> JsonText(std::string_view name);

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    void Fail(std::string message);

  private:
    const Json* Find(std::string_view name);

    const Json& object_;
    std::string error_;
};

// A JSON integer value within the 32-bit range.
std::optional<std::int32_t> AsInt32(const Json& value);

}  // namespace devserver
