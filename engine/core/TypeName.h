#pragma once
#include <string>
#include <string_view>

namespace engine {

// The unqualified name of a type ("PoolManager" for TarnFramework::PoolManager). Templates, settings
// assets, popups and store keys are all found by this name.
template <class T>
std::string_view TypeName() {
    std::string_view s = __PRETTY_FUNCTION__;
    const auto begin = s.find("T = ") + 4;
    auto end = s.find_first_of(";]", begin);
    s = s.substr(begin, end - begin);
    // Strip namespaces, but not those inside template arguments.
    const auto angle = s.find('<');
    const auto colon = s.substr(0, angle).rfind("::");
    if (colon != std::string_view::npos) s = s.substr(colon + 2);
    return s;
}

template <class T>
const std::string& TypeNameString() {
    static const std::string name(TypeName<T>());
    return name;
}

}  // namespace engine
