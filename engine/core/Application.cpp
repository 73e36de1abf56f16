/*
 * Keeps the identifier and version in one static created on first use. The getters return
 * references into it, so SetIdentity also changes what an earlier caller's reference reads.
 */
#include "engine/core/Application.h"

namespace engine {
namespace {
struct Identity {
    std::string identifier = "com.tarn.blockpuzzle";
    std::string version = "1.0.0";
};
Identity& Current() {
    static Identity identity;
    return identity;
}
}  // namespace

const std::string& Application::identifier() {
    return Current().identifier;
}
const std::string& Application::version() {
    return Current().version;
}
void Application::SetIdentity(std::string identifier, std::string version) {
    Current() = {std::move(identifier), std::move(version)};
}

}  // namespace engine
