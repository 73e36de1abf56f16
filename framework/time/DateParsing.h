#pragma once
#include <optional>
#include <string_view>

#include "engine/core/DateTime.h"

namespace TarnFramework {

// Device local time from the "Date" header of the time source, by the clock's rules: a text with "+0" in
// it loses every "GMT" and is read as "ddd, dd MMM yyyy HH:mm:ss zzz" (zzz an offset such as +0800); a text
// with "GMT" (in any case) is read as "ddd, dd MMM yyyy HH:mm:ss 'GMT'", that is as UTC; anything else goes
// to the general parser. The exact forms check the weekday against the date, as a strict parser would.
// `deviceUtcOffsetSeconds` places the device's zone. Nullopt when the text does not parse.
std::optional<engine::DateTime> ParseDateHeader(std::string_view text, int deviceUtcOffsetSeconds);

// The general parser: "yyyy-MM-dd", "yyyy-MM-dd HH:mm[:ss[.fff]]" (or with "T", or with "/" between the
// date's parts), and "ddd, dd MMM yyyy HH:mm:ss". A zone ("Z", "GMT", "UTC", "+08:00", "+0800") converts
// the moment to device local time; without one the value is taken as it stands.
std::optional<engine::DateTime> ParseDateText(std::string_view text, int deviceUtcOffsetSeconds);

}  // namespace TarnFramework
