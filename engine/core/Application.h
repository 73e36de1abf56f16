#pragma once
#include <string>

namespace engine {

// Who the running application is: its package identifier and version ("1.2.3", digits and dots). The
// entry point may change them before start-up; they hold for the whole process.
struct Application {
    static const std::string& identifier();
    static const std::string& version();
    static void SetIdentity(std::string identifier, std::string version);
};

}  // namespace engine
