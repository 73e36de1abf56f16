/*
 * Numbers the login kinds; PlatformHelper sends these numbers to the host.
 */
#pragma once
#include <cstdint>

namespace Game {

enum class LoginType : int32_t { NONE = 0, WECHAT = 1, ALIPAY = 2 };

}  // namespace Game
