#pragma once
#include <string>
#include <variant>
#include <vector>

#include "devserver/DevServer.h"

namespace devserver {

struct HelpRequested {};

// Reads the command line. An error text names the flag that is wrong.
std::variant<ServerOptions, HelpRequested, std::string> ParseOptions(const std::vector<std::string>& args);
const char* UsageText();

}  // namespace devserver
