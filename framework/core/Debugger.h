#pragma once
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {
class Object;
}

namespace TarnFramework {

// Log lines that appear only while the platform's debug switch is on.
class Debugger {
  public:
    static void Log(std::string_view message);
    static void Log(std::string_view message, const engine::Object* context);
    template <class V>
    requires(!std::is_convertible_v<V, std::string_view>) static void Log(const V& value) {
        std::ostringstream os;
        os << value;
        Log(os.str());
    }
    // The platform layer installs its switch; without one logging is on.
    static void SetDebugSwitch(std::function<bool()> isDebug);
    static bool IsDebug();
};

}  // namespace TarnFramework
