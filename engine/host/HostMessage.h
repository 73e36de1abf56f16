#pragma once
#include <string>

namespace engine {

// A message from the host: a method to run on the scene object of that name, with one string.
struct HostMessage {
    std::string object;
    std::string method;
    std::string arg;
};

}  // namespace engine
