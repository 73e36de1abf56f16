#pragma once
#include <string_view>

namespace devserver {

// One line on standard error, whole even when several threads log at once.
void Log(std::string_view line);

}  // namespace devserver
