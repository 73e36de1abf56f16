#pragma once
#include <optional>
#include <string>

#include "engine/json/Json.h"

namespace engine {

// How the simulated host behaves: the platform data it returns, what a rewarded video does, the openid a
// WeChat login answers with and how long a video runs. Written as {"data": {...}, "video":
// "watch|skip|fail", "login": "openid", "videoSeconds": 15}.
struct SimulatedHostSettings {
    enum class Video { Watch, Skip, Fail };

    Json data = Json::object();
    Video video = Video::Watch;
    std::string login = "test-openid-0001";
    float videoSeconds = 15;

    // Sets the members `changes` names and keeps the others. On an error (not an object, an unknown member,
    // a member of the wrong kind) nothing changes and the text says what is wrong.
    static std::optional<std::string> Apply(const Json& changes, SimulatedHostSettings& settings);
    static const char* VideoName(Video v);
};

}  // namespace engine
