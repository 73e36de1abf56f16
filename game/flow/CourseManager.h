#pragma once
#include <cstdint>

#include "framework/core/MonoSimpleSingleton.h"

namespace Game {

enum class CourseType : int32_t { FirstGame = 0, FirstPut = 1 };

// The scripted first-game lesson. Until the lesson exists, a first-time player is counted as having
// passed it, so the real game starts at once.
class CourseManager : public TarnFramework::MonoSimpleSingleton<CourseManager> {
  public:
    void Inits();
    bool IsOnCourse(CourseType) { return false; }
    bool IsCoursePass(CourseType type) const;
    void PassCourse(CourseType type);
    void CheckCourse() {}
    void CloseCourse() {}
    void CheckCourseFinish() {}
};

}  // namespace Game
