#include "game/flow/CourseManager.h"

#include "game/data/UserGameDataManager.h"

namespace Game {

void CourseManager::Inits() {
    auto* user = UserGameDataManager::Instance();
    if (!IsCoursePass(CourseType::FirstPut)) PassCourse(CourseType::FirstPut);
    if (user->data.tutorialStep <= 0) {
        user->data.tutorialStep = 1;
        user->Save();
    }
}

bool CourseManager::IsCoursePass(CourseType type) const {
    const auto& flags = UserGameDataManager::Instance()->data.courseFlags;
    const auto i = static_cast<std::size_t>(type);
    return i < flags.size() && flags[i] == 1;
}

void CourseManager::PassCourse(CourseType type) {
    auto* user = UserGameDataManager::Instance();
    auto& flags = user->data.courseFlags;
    const auto i = static_cast<std::size_t>(type);
    while (flags.size() <= i) flags.push_back(0);
    flags[i] = 1;
    user->Save();
}

}  // namespace Game
