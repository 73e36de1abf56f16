#include "engine/json/Json.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Utf8.h"

namespace engine {

namespace {

// Builds the document from parser events. nlohmann's own callback parser rescans the enclosing array for
// discarded values after every object, which makes long lists of objects quadratic; this builder does no
// such scan, and an object with many members finds repeated keys through a hash index instead of a walk.
class DomBuilder {
  public:
    Json root;
    bool tooDeep = false;
    std::string error;

    explicit DomBuilder(JsonErrorDetail detail, std::string_view text) : detail_(detail), text_(text) {}

    bool null() { return Put(nullptr); }
    bool boolean(bool value) { return Put(value); }
    bool number_integer(Json::number_integer_t value) { return Put(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return Put(value); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return Put(value); }
    bool string(Json::string_t& value) { return Put(std::move(value)); }
    bool binary(Json::binary_t& value) { return Put(Json::binary(std::move(value))); }

    bool start_object(std::size_t) { return Open(Json::object()); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(Json::string_t& name) {
        Frame& frame = open_.back();
        // The plain member list: ordered_map's own insert would search it linearly for every key.
        auto& members = static_cast<Members&>(frame.value->get_ref<Json::object_t&>());
        // A repeated key keeps its first place and takes the last value, as nlohmann's own parser does.
        if (auto found = FindKey(frame, members, name)) {
            slot_ = &members[*found].second;
            return true;
        }
        if (frame.index) frame.index->emplace(name, members.size());
        members.emplace_back(std::move(name), nullptr);
        slot_ = &members.back().second;
        return true;
    }

    bool parse_error(std::size_t position, const std::string& lastToken, const nlohmann::json::exception& e) {
        error = detail_ == JsonErrorDetail::QuoteText ? Describe(e.what(), lastToken) : Locate(position);
        return false;
    }

  private:
    using Members = Json::object_t::Container;
    struct Frame {
        Json* value;
        std::unique_ptr<std::unordered_map<std::string, std::size_t>> index;
    };
    static constexpr std::size_t kIndexFrom = 16;  // members before an object gets its key index
    static constexpr std::size_t kQuotedTokenMax = 40;

    std::optional<std::size_t> FindKey(Frame& frame, const Members& members, const std::string& name) {
        if (!frame.index && members.size() < kIndexFrom) {
            for (std::size_t i = 0; i < members.size(); ++i)
                if (members[i].first == name) return i;
            return std::nullopt;
        }
        if (!frame.index) {
            frame.index = std::make_unique<std::unordered_map<std::string, std::size_t>>();
            for (std::size_t i = 0; i < members.size(); ++i) frame.index->emplace(members[i].first, i);
        }
        const auto it = frame.index->find(name);
        if (it == frame.index->end()) return std::nullopt;
        return it->second;
    }

    // Where the new value goes: the root, the end of the open array, or the member just named.
    Json* Place(Json&& value) {
        if (open_.empty()) {
            root = std::move(value);
            return &root;
        }
        Json* parent = open_.back().value;
        if (parent->is_array()) {
            auto& items = parent->get_ref<Json::array_t&>();
            items.push_back(std::move(value));
            return &items.back();
        }
        *slot_ = std::move(value);
        return slot_;
    }
    bool Put(Json&& value) {
        Place(std::move(value));
        return true;
    }
    // The open containers' addresses stay valid: nothing is added to a parent while its child is open.
    bool Open(Json&& container) {
        if (open_.size() >= static_cast<std::size_t>(kMaxJsonDepth)) {
            tooDeep = true;
            return false;
        }
        open_.push_back({Place(std::move(container)), nullptr});
        return true;
    }
    bool Close() {
        open_.pop_back();
        return true;
    }

    // nlohmann's reason without its id prefix, with a long quoted token shortened so one bad value cannot
    // flood the log.
    static std::string Describe(std::string what, const std::string& lastToken) {
        if (const auto close = what.find("] ");
            what.rfind("[json.exception.", 0) == 0 && close != std::string::npos)
            what.erase(0, close + 2);
        if (lastToken.size() > kQuotedTokenMax)
            if (const auto at = what.find(lastToken); at != std::string::npos)
                what.replace(at, lastToken.size(),
                             std::string(Utf8Prefix(lastToken, kQuotedTokenMax)) + "...");
        return what;
    }
    // Only the place: the text itself may be a secret.
    std::string Locate(std::size_t position) const {
        const std::string_view read = text_.substr(0, std::min(position, text_.size()));
        const std::size_t line = 1 + static_cast<std::size_t>(std::count(read.begin(), read.end(), '\n'));
        const std::size_t lineStart = read.rfind('\n');
        const std::size_t column =
            lineStart == std::string_view::npos ? read.size() : read.size() - lineStart - 1;
        return "malformed JSON at line " + std::to_string(line) + ", column " + std::to_string(column);
    }

    JsonErrorDetail detail_;
    std::string_view text_;
    std::vector<Frame> open_;
    Json* slot_ = nullptr;
};

}  // namespace

std::optional<Json> ParseJson(std::string_view text, std::string* error, JsonErrorDetail detail) {
    auto fail = [&](std::string reason) -> std::optional<Json> {
        if (error) *error = std::move(reason);
        return std::nullopt;
    };
    try {
        DomBuilder builder(detail, text);
        if (Json::sax_parse(text.begin(), text.end(), &builder)) return std::move(builder.root);
        if (builder.tooDeep)
            return fail("JSON nested deeper than " + std::to_string(kMaxJsonDepth) + " levels");
        return fail(builder.error.empty() ? "invalid JSON" : builder.error);
    } catch (const std::exception& e) {
        return fail(std::string("JSON parse failed: ") + e.what());
    }
}

std::string DumpJson(const Json& value, int indent) {
    return value.dump(indent, ' ', /*ensure_ascii=*/false, Json::error_handler_t::replace);
}

std::optional<int64_t> AsInt64(const Json& value) {
    if (value.is_number_unsigned()) {
        const auto u = value.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
        return static_cast<int64_t>(u);
    }
    if (value.is_number_integer()) return value.get<int64_t>();
    return std::nullopt;
}

std::optional<int32_t> AsInt32(const Json& value) {
    const auto wide = AsInt64(value);
    if (!wide || *wide < std::numeric_limits<int32_t>::min() || *wide > std::numeric_limits<int32_t>::max())
        return std::nullopt;
    return static_cast<int32_t>(*wide);
}

std::optional<double> AsDouble(const Json& value) {
    if (!value.is_number()) return std::nullopt;
    return value.get<double>();
}

std::optional<float> AsFloat(const Json& value) {
    const auto d = AsDouble(value);
    // Narrowing a double outside float's range is undefined behaviour, so it is refused.
    if (!d || !std::isfinite(*d) || std::fabs(*d) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(*d);
}

std::optional<bool> AsBool(const Json& value) {
    if (!value.is_boolean()) return std::nullopt;
    return value.get<bool>();
}

std::optional<std::string> AsString(const Json& value) {
    if (!value.is_string()) return std::nullopt;
    return value.get_ref<const std::string&>();
}

const Json* FindMember(const Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

namespace {
template <class T, class Convert>
bool ReadMember(const Json& object, std::string_view key, T& out, Convert convert) {
    const Json* member = FindMember(object, key);
    if (!member) return false;
    auto value = convert(*member);
    if (!value) return false;
    out = std::move(*value);
    return true;
}
}  // namespace

bool ReadInt32(const Json& object, std::string_view key, int32_t& out) {
    return ReadMember(object, key, out, AsInt32);
}
bool ReadInt64(const Json& object, std::string_view key, int64_t& out) {
    return ReadMember(object, key, out, AsInt64);
}
bool ReadDouble(const Json& object, std::string_view key, double& out) {
    return ReadMember(object, key, out, AsDouble);
}
bool ReadFloat(const Json& object, std::string_view key, float& out) {
    return ReadMember(object, key, out, AsFloat);
}
bool ReadBool(const Json& object, std::string_view key, bool& out) {
    return ReadMember(object, key, out, AsBool);
}
bool ReadString(const Json& object, std::string_view key, std::string& out) {
    return ReadMember(object, key, out, AsString);
}

}  // namespace engine
