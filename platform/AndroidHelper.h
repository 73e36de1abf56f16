#pragma once
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <type_traits>

#include "engine/host/HostValue.h"

namespace Game {

// The actual calls into the host's Java classes. Off Android nothing is called and the result is empty
// (false, 0, null); an exception the host raises comes back in the result for the caller to handle.
class AndroidHelper {
  public:
    static engine::HostResult CallAndroidStatic(std::string_view className, std::string_view method,
                                                std::initializer_list<engine::HostArg> args = {},
                                                engine::HostReturn returns = engine::HostReturn::Void);
    // The typed form: the host method returns T (bool, int32_t or std::string).
    template <class T>
    static engine::HostResult CallAndroidStatic(std::string_view className, std::string_view method,
                                                std::initializer_list<engine::HostArg> args = {}) {
        return CallAndroidStatic(className, method, args, ReturnOf<T>());
    }
    // The same, writing a log line when the host raised an exception.
    static engine::HostResult CallLogged(std::string_view className, std::string_view method,
                                         std::initializer_list<engine::HostArg> args = {},
                                         engine::HostReturn returns = engine::HostReturn::Void);

    static bool IsAndroid();

  private:
    template <class T>
    static constexpr engine::HostReturn ReturnOf() {
        if constexpr (std::is_same_v<T, bool>)
            return engine::HostReturn::Bool;
        else if constexpr (std::is_same_v<T, int32_t>)
            return engine::HostReturn::Int;
        else
            return engine::HostReturn::String;
    }
};

}  // namespace Game
