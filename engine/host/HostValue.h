#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>

namespace engine {

// An argument of a static host call. The host's methods take strings, ints and bools; a Java method sees
// them as String, int and boolean.
using HostArg = std::variant<std::string, int32_t, bool>;
using HostArgs = std::span<const HostArg>;

// What a host method returns.
enum class HostReturn { Void, Bool, Int, String };

// The outcome of a host call: the typed value (nothing for void methods and for a null string), or the
// exception the host raised, as its text.
struct HostResult {
    std::variant<std::monostate, bool, int32_t, std::string> value;
    std::optional<std::string> exception;

    bool threw() const { return exception.has_value(); }
    // The value as the given kind; the kind's default (false, 0, empty) when it holds something else.
    bool AsBool() const {
        const bool* b = std::get_if<bool>(&value);
        return b && *b;
    }
    int32_t AsInt() const {
        const int32_t* i = std::get_if<int32_t>(&value);
        return i ? *i : 0;
    }
    std::string AsString() const {
        const std::string* s = std::get_if<std::string>(&value);
        return s ? *s : std::string();
    }

    static HostResult Thrown(std::string what) {
        HostResult r;
        r.exception = std::move(what);
        return r;
    }
};

}  // namespace engine
