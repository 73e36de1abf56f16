/*
 * Formats a number of seconds as clock-like text for TimeManager. The converters cut the value
 * into units with integer division and remainder, and D2 pads each unit to two digits.
 */
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/time/TimeManager.h"

namespace TarnFramework {
namespace {

// At least two digits, zero-padded, with a minus sign for negative values.
std::string D2(int64_t value) {
    const bool negative = value < 0;
    std::string digits = std::to_string(negative ? -value : value);
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return negative ? "-" + digits : digits;
}

std::vector<std::string> Split(const std::string& text, char separator) {
    // Empty fields are kept and an empty text gives one empty part, so the result always has at
    // least one entry.
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

}  // namespace

std::string TimeManager::ConvertSecondsToHmsTimeString(int s) {
    // Under an hour the hours are left out: 125 gives "02:05", while 3725 gives "01:02:05".
    if (s < 3600) return D2(s % 3600 / 60) + ":" + D2(s % 60);
    return D2(s / 3600) + ":" + D2(s % 3600 / 60) + ":" + D2(s % 60);
}

std::string TimeManager::ConvertSecondsToHms(int s) {
    // Hours are not wrapped into days, so 90000 gives "25:00:00".
    return D2(s / 3600) + ":" + D2(s % 3600 / 60) + ":" + D2(s % 60);
}

std::string TimeManager::ConvertSecondsToDHM(int s, const std::string& param) {
    const int days = s / 86400;
    const int hours = s % 86400 / 3600;
    const int minutes = s % 3600 / 60;
    const std::vector<std::string> units = Split(param, '|');
    // Three or more fields are used as unit labels: 93784 with "d|h|m" gives "01d02h03m", and the
    // 4 seconds left over are dropped. With fewer fields the whole param becomes the separator, so
    // "-" gives "01-02-03".
    if (units.size() >= 3) return D2(days) + units[0] + D2(hours) + units[1] + D2(minutes) + units[2];
    if (param.empty()) return D2(days) + ":" + D2(hours) + ":" + D2(minutes);
    return D2(days) + param + D2(hours) + param + D2(minutes);
}

}  // namespace TarnFramework
