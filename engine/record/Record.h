#pragma once
#include <cmath>
#include <concepts>
#include <cstddef>
#include <exception>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/List.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/json/Json.h"

namespace engine {

// One member of a record: its JSON name and where it lives.
template <class R, class M>
struct FieldDef {
    using Member = M;
    std::string_view name;
    M R::*member;
    // For lists: entries beyond this many cannot mean anything to the record (0: no limit). Reading keeps
    // the first ones and logs the cut, so a hostile file cannot make the game walk a million squares.
    std::size_t maxItems = 0;

    constexpr FieldDef AtMost(std::size_t items) const {
        FieldDef limited = *this;
        limited.maxItems = items;
        return limited;
    }
};

template <class R, class M>
constexpr FieldDef<R, M> Field(std::string_view name, M R::*member) {
    return {name, member};
}

// A record lists its fields once, in declaration order, and that list drives storage and defaults:
//   static constexpr auto Fields() { return std::make_tuple(Field("id", &Square::id), Field("hp",
//   &Square::hp), Field("marks", &Square::marks).AtMost(4)); }
// A derived record appends to its base's list (without its own Fields() it would be stored as the base):
//   static constexpr auto Fields() {
//       return std::tuple_cat(Base::Fields(), std::make_tuple(Field("extra", &Derived::extra)));
//   }
template <class T>
concept IsRecord = requires {
    std::tuple_size<decltype(T::Fields())>::value;
};

// Where a read is inside the document, so a failure can name the member ("blockData[2].id: expected
// integer"). Segments are views: names come from field lists and the JSON being read, both alive during the
// read.
class ReadPath {
  public:
    class [[nodiscard]] Scope {
      public:
        explicit Scope(ReadPath& path) : path_(path) {}
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope() { path_.segments_.pop_back(); }

      private:
        ReadPath& path_;
    };

    Scope Member(std::string_view name) {
        segments_.push_back({name, 0, false});
        return Scope(*this);
    }
    Scope Index(std::size_t index) {
        segments_.push_back({{}, index, true});
        return Scope(*this);
    }

    // Keeps the first failure with its location; returns false so a codec can `return path.Fail("...")`.
    bool Fail(std::string_view what) {
        if (!error_.empty()) return false;
        error_ = Located(what);
        return false;
    }
    bool HasError() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }
    // Hands the failure over and clears it, so a tolerant read can go on with the next member.
    std::string TakeError() { return std::exchange(error_, {}); }

    // Something read but changed on the way (a list cut to its limit), with its location.
    void Note(std::string_view what) { notes_.push_back(Located(what)); }
    const std::vector<std::string>& Notes() const { return notes_; }

  private:
    struct Segment {
        std::string_view name;
        std::size_t index;
        bool isIndex;
    };
    std::string Located(std::string_view what) const {
        std::string text;
        for (const Segment& segment : segments_) {
            if (segment.isIndex) {
                text += '[' + std::to_string(segment.index) + ']';
            } else {
                if (!text.empty()) text += '.';
                text += segment.name;
            }
        }
        if (!text.empty()) text += ": ";
        text += what;
        return text;
    }
    std::vector<Segment> segments_;
    std::string error_;
    std::vector<std::string> notes_;
};

// How one member type is written and read. Other code adds a type by providing its own:
//   template <> struct ValueCodec<Vec2> {
//       static Json Write(const Vec2& v);
//       static bool Read(const Json& json, Vec2& out, ReadPath& path);  // bad value: return path.Fail("why")
//   };
// That definition must be visible wherever a record using the type is read or written.
template <class T>
struct ValueCodec;

template <class T>
concept Storable = requires(const T& value, const Json& json, T& out, ReadPath& path) {
    { ValueCodec<T>::Write(value) } -> std::convertible_to<Json>;
    { ValueCodec<T>::Read(json, out, path) } -> std::same_as<bool>;
};

template <>
struct ValueCodec<bool> {
    static Json Write(bool value) { return value; }
    static bool Read(const Json& json, bool& out, ReadPath& path) {
        if (!json.is_boolean()) return path.Fail("expected boolean");
        out = json.get<bool>();
        return true;
    }
};

// Only JSON integers that fit the member: 2.5, "7" or 2^40 into an int32 fail instead of being converted.
template <class T>
requires std::integral<T> &&(!std::same_as<T, bool>)struct ValueCodec<T> {
    static Json Write(T value) {
        if constexpr (std::is_signed_v<T>)
            return static_cast<int64_t>(value);
        else
            return static_cast<uint64_t>(value);
    }
    static bool Read(const Json& json, T& out, ReadPath& path) {
        if (!json.is_number_integer()) return path.Fail("expected integer");
        const bool fits = json.is_number_unsigned() ? std::in_range<T>(json.get<uint64_t>())
                                                    : std::in_range<T>(json.get<int64_t>());
        if (!fits) return path.Fail("integer out of range");
        out = json.is_number_unsigned() ? static_cast<T>(json.get<uint64_t>())
                                        : static_cast<T>(json.get<int64_t>());
        return true;
    }
};

// JSON has no NaN or infinity: such values are written as null, and null reads like a missing member (the
// default stays), so a record holding one still loads.
template <std::floating_point T>
struct ValueCodec<T> {
    static Json Write(T value) {
        if (!std::isfinite(value)) return nullptr;
        return static_cast<double>(value);
    }
    static bool Read(const Json& json, T& out, ReadPath& path) {
        if (json.is_null()) return true;
        if (!json.is_number()) return path.Fail("expected number");
        const double value = json.get<double>();
        if (std::isfinite(value) && std::fabs(value) > static_cast<double>(std::numeric_limits<T>::max()))
            return path.Fail("number out of range");
        out = static_cast<T>(value);
        return true;
    }
};

template <>
struct ValueCodec<std::string> {
    static Json Write(const std::string& value) { return value; }
    static bool Read(const Json& json, std::string& out, ReadPath& path) {
        if (!json.is_string()) return path.Fail("expected string");
        out = json.get_ref<const std::string&>();
        return true;
    }
};

template <>
struct ValueCodec<DateTime> {
    static Json Write(DateTime value) { return value.ToIso(); }
    static bool Read(const Json& json, DateTime& out, ReadPath& path) {
        if (!json.is_string()) return path.Fail("expected date-time string");
        const auto parsed = DateTime::ParseIso(json.get_ref<const std::string&>());
        if (!parsed) return path.Fail("invalid date-time");
        out = *parsed;
        return true;
    }
};

// Stored as the underlying integer so renaming an enumerator never breaks a save.
template <class T>
requires std::is_enum_v<T>
struct ValueCodec<T> {
    using Underlying = std::underlying_type_t<T>;
    static Json Write(T value) { return ValueCodec<Underlying>::Write(static_cast<Underlying>(value)); }
    static bool Read(const Json& json, T& out, ReadPath& path) {
        Underlying raw{};
        if (!ValueCodec<Underlying>::Read(json, raw, path)) return false;
        out = static_cast<T>(raw);
        return true;
    }
};

template <>
struct ValueCodec<Json> {
    static Json Write(const Json& value) { return value; }
    static bool Read(const Json& json, Json& out, ReadPath&) {
        out = json;
        return true;
    }
};

// null <-> nullopt.
template <class T>
struct ValueCodec<std::optional<T>> {
    static Json Write(const std::optional<T>& value) {
        return value ? ValueCodec<T>::Write(*value) : Json(nullptr);
    }
    static bool Read(const Json& json, std::optional<T>& out, ReadPath& path) {
        if (json.is_null()) {
            out.reset();
            return true;
        }
        T value{};
        if (!ValueCodec<T>::Read(json, value, path)) return false;
        out = std::move(value);
        return true;
    }
};

// null <-> nullptr; anything else is read into a newly made object.
template <class T>
struct ValueCodec<std::shared_ptr<T>> {
    static Json Write(const std::shared_ptr<T>& value) {
        return value ? ValueCodec<T>::Write(*value) : Json(nullptr);
    }
    static bool Read(const Json& json, std::shared_ptr<T>& out, ReadPath& path) {
        if (json.is_null()) {
            out.reset();
            return true;
        }
        auto made = std::make_shared<T>();
        if (!ValueCodec<T>::Read(json, *made, path)) return false;
        out = std::move(made);
        return true;
    }
};

namespace detail {
template <class Range>
Json WriteArray(const Range& items) {
    using T = typename Range::value_type;
    Json array = Json::array();
    for (const auto& item : items) array.push_back(ValueCodec<T>::Write(item));
    return array;
}

template <class T>
bool ReadArray(const Json& json, std::vector<T>& items, ReadPath& path) {
    if (!json.is_array()) return path.Fail("expected array");
    items.clear();
    items.reserve(json.size());
    for (std::size_t i = 0; i < json.size(); ++i) {
        auto scope = path.Index(i);
        T item{};
        if (!ValueCodec<T>::Read(json[i], item, path)) return false;
        items.push_back(std::move(item));
    }
    return true;
}
}  // namespace detail

// std::vector<uint8_t> comes out as an array of integers 0..255 through the integer rule.
template <class T>
struct ValueCodec<std::vector<T>> {
    static Json Write(const std::vector<T>& value) { return detail::WriteArray(value); }
    static bool Read(const Json& json, std::vector<T>& out, ReadPath& path) {
        std::vector<T> items;
        if (!detail::ReadArray(json, items, path)) return false;
        out = std::move(items);
        return true;
    }
};

// Reading binds a new list rather than filling the old one, which may be shared with another record.
template <class T>
struct ValueCodec<List<T>> {
    static Json Write(const List<T>& value) { return detail::WriteArray(value.Vec()); }
    static bool Read(const Json& json, List<T>& out, ReadPath& path) {
        std::vector<T> items;
        if (!detail::ReadArray(json, items, path)) return false;
        out = List<T>(std::move(items));
        return true;
    }
};

template <class T>
struct ValueCodec<std::map<std::string, T>> {
    static Json Write(const std::map<std::string, T>& value) {
        Json object = Json::object();
        for (const auto& [key, item] : value) object[key] = ValueCodec<T>::Write(item);
        return object;
    }
    static bool Read(const Json& json, std::map<std::string, T>& out, ReadPath& path) {
        if (!json.is_object()) return path.Fail("expected object");
        std::map<std::string, T> items;
        for (auto it = json.begin(); it != json.end(); ++it) {
            auto scope = path.Member(it.key());
            T item{};
            if (!ValueCodec<T>::Read(it.value(), item, path)) return false;
            items.emplace(it.key(), std::move(item));
        }
        out = std::move(items);
        return true;
    }
};

namespace detail {
template <class R, class F>
void WriteField(Json& object, const R& record, const F& field) {
    using M = typename F::Member;
    static_assert(Storable<M>, "no ValueCodec for this member type");
    object[std::string(field.name)] = ValueCodec<M>::Write(record.*field.member);
}

// `value`, or its first `maxItems` entries (copied into `cut`) when it is a longer list.
inline const Json& LimitItems(const Json& value, std::size_t maxItems, ReadPath& path, Json& cut) {
    if (maxItems == 0 || !value.is_array() || value.size() <= maxItems) return value;
    path.Note(std::to_string(value.size()) + " entries, only the first " + std::to_string(maxItems) +
              " are used");
    const auto& items = value.get_ref<const Json::array_t&>();
    cut = Json::array_t(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(maxItems));
    return cut;
}

template <class R, class F>
bool ReadField(const Json& object, R& record, const F& field, ReadPath& path) {
    using M = typename F::Member;
    static_assert(Storable<M>, "no ValueCodec for this member type");
    const auto it = object.find(field.name);
    if (it == object.end()) return true;  // saved by a build that did not have it yet: the default stays
    auto scope = path.Member(field.name);
    Json cut;
    if (ValueCodec<M>::Read(LimitItems(*it, field.maxItems, path, cut), record.*field.member, path))
        return true;
    if (!path.HasError()) path.Fail("invalid value");
    return false;
}
}  // namespace detail

// Members absent from the JSON keep the values the record already has; unknown JSON members are ignored.
template <IsRecord R>
struct ValueCodec<R> {
    static Json Write(const R& record) {
        Json object = Json::object();
        std::apply([&](const auto&... field) { (detail::WriteField(object, record, field), ...); },
                   R::Fields());
        return object;
    }
    static bool Read(const Json& json, R& out, ReadPath& path) {
        if (!json.is_object()) return path.Fail("expected object");
        return std::apply(
            [&](const auto&... field) { return (detail::ReadField(json, out, field, path) && ...); },
            R::Fields());
    }
};

template <IsRecord R>
Json ToJson(const R& record) {
    return ValueCodec<R>::Write(record);
}

// Reads into `out` starting from its current values (normally a fresh record, so its defaults fill the gaps).
// On failure `out` may be partly filled and `error` names the member; callers fall back to a fresh record.
// Lists cut to their limit are logged, named after the record type.
template <IsRecord R>
bool FromJson(const Json& json, R& out, std::string* error = nullptr) {
    ReadPath path;
    bool ok = false;
    try {
        ok = ValueCodec<R>::Read(json, out, path);
    } catch (const std::exception& e) {
        path.Fail(std::string("unexpected error: ") + e.what());
    }
    for (const std::string& note : path.Notes()) LogLine(std::string(TypeName<R>()) + ": " + note);
    if (!ok && error) *error = path.HasError() ? path.Error() : "invalid value";
    return ok;
}

// What a tolerant read found. Each entry names the member ("rankHistory.index: expected integer").
struct ReadIssues {
    std::vector<std::string> badMembers;  // these took the fallback's value
    std::vector<std::string> cutLists;    // these kept only their first entries

    bool empty() const { return badMembers.empty() && cutLists.empty(); }
    std::string Summary() const {
        std::string text;
        for (const auto* list : {&badMembers, &cutLists})
            for (const std::string& issue : *list) text += (text.empty() ? "" : "; ") + issue;
        return text;
    }
};

namespace detail {
template <IsRecord R>
void SalvageRecord(const Json& object, R& out, const R& fallback, ReadPath& path, ReadIssues& issues);

template <class R, class F>
void SalvageField(const Json& object, R& out, const R& fallback, const F& field, ReadPath& path,
                  ReadIssues& issues) {
    using M = typename F::Member;
    static_assert(Storable<M>, "no ValueCodec for this member type");
    const auto it = object.find(field.name);
    if (it == object.end()) return;
    auto scope = path.Member(field.name);
    if constexpr (IsRecord<M>) {
        // A nested record is salvaged member by member too.
        if (it->is_object())
            return SalvageRecord(*it, out.*field.member, fallback.*field.member, path, issues);
        path.Fail("expected object");
    } else {
        Json cut;
        M value = out.*field.member;
        if (ValueCodec<M>::Read(LimitItems(*it, field.maxItems, path, cut), value, path)) {
            out.*field.member = std::move(value);
            return;
        }
        if (!path.HasError()) path.Fail("invalid value");
    }
    // A list is one member: a bad entry gives the whole list the fallback, as entries may depend on their
    // places (flags by course, squares by id).
    issues.badMembers.push_back(path.TakeError());
    out.*field.member = fallback.*field.member;
}

template <IsRecord R>
void SalvageRecord(const Json& object, R& out, const R& fallback, ReadPath& path, ReadIssues& issues) {
    std::apply([&](const auto&... field) { (SalvageField(object, out, fallback, field, path, issues), ...); },
               R::Fields());
}
}  // namespace detail

// Reads what can be read: a member that is missing keeps `out`'s value (normally a fresh record's), a member
// of the wrong type or out of range takes `fallback`'s value, and every other member is read as usual. For
// stored records, where one bad member must not cost the player all the others.
template <IsRecord R>
ReadIssues SalvageFromJson(const Json& json, R& out, const R& fallback) {
    ReadIssues issues;
    ReadPath path;
    if (!json.is_object()) {
        out = fallback;
        issues.badMembers.push_back("expected object");
        return issues;
    }
    try {
        detail::SalvageRecord(json, out, fallback, path, issues);
    } catch (const std::exception& e) {
        out = fallback;
        issues.badMembers.push_back(std::string("unexpected error: ") + e.what());
    }
    issues.cutLists = path.Notes();
    return issues;
}

}  // namespace engine
