#pragma once
#include <cstdint>

#include "engine/scene/Template.h"
#include "framework/core/MonoSimpleSingleton.h"

namespace Game {

class Course;

enum class CourseType : int32_t { FirstGame = 0, FirstPut = 1 };

// The two-move lesson of a player's first game. Each move has exactly one place: the board is laid out for
// it, every other square is closed, and the guide overlay shows the drag. The first move clears three rows,
// the second a row and four columns; neither scores. After the second the lesson counts as passed, the board
// opens, three fresh pieces come, and in the cash edition the new-user envelope follows.
class CourseManager : public TarnFramework::MonoSimpleSingleton<CourseManager> {
  public:
    // Template names of the guide overlay and of the ghost piece.
    static constexpr const char* kCourseTemplate = "Course";
    static constexpr const char* kGhostTemplate = "BlockGroup";
    // The finger takes this long from the tray to the drop point.
    static constexpr float kFingerMoveSeconds = 1.0f;
    // Shapes and squares of the two moves.
    static constexpr int kFirstShape = 4;    // vertical bar of three, into the gap of rows 3 to 5
    static constexpr int kSecondShape = 17;  // horizontal bar of four, into the gap of columns 3 to 6
    static constexpr int kShownShape = 9;    // only shown
    static constexpr int kFirstTarget = 59;  // the finger ends here; the piece hangs above it
    static constexpr int kSecondTargetLeft = 44, kSecondTargetRight = 45;

    engine::Ref<Course> course;
    engine::TemplateRef blockGroup;  // the ghost piece's template
    bool isCourse = false;
    engine::RoutineHandle _courseCor;

    // At every game start, after the board and the HUD.
    void Inits();
    // Whether the lesson of `type` still has to be passed; if so the guide is made ready.
    bool IsOnCourse(CourseType type);
    bool IsCoursePass(CourseType type) const;
    void PassCourse(CourseType type);
    // Restarts the guide for the pending move (none once the lesson is over).
    void CheckCourse();
    void CloseCourse();
    // After every drop.
    void CheckCourseFinish();
    void ShowRedBorder();
    void SpawnCourse();
    engine::Routine DelayFirstCourse();
    engine::Routine DelaySpwan();
    void SpawnBlockCourse();

  private:
    void LayOutFirstMove();
    void MakeGhost();
};

}  // namespace Game
