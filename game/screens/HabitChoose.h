#pragma once
#include "engine/ui/Text.h"
#include "framework/popups/PopupBase.h"
#include "game/data/UserGameData.h"

namespace Game {

// Popup: how the player likes to drag, the piece lifted above the finger ("offset") or right under it
// ("regular"). The choice is kept in the player record and the board drags accordingly.
class HabitChoose : public TarnFramework::PopupBase {
  public:
    // Per choice: the selected look (mark and caption) and the button of the unselected one.
    engine::Ref<engine::GameObject> imgOffsetAct, imgRegularAct;
    engine::Ref<engine::GameObject> btnOffset, btnRegular;
    engine::Ref<engine::Text> txtOffset, txtRegular;
    engine::Ref<engine::GameObject> btnClose;
    // Tags on the habit in use, so the player sees what a choice would change.
    engine::Ref<engine::GameObject> tagOffsetInUse, tagRegularInUse;
    bool isChoose = false;
    bool isClose = false;

    void Offset();
    void Regular();
    // The close button.
    void OnClickClose();

  protected:
    void OnEnableProc() override;

  private:
    void Choose(DragHabit habit);
    void ShowSelected(DragHabit habit, bool selected);
    engine::Routine EnableChoicesNextFrame();
    bool choicesOpen_ = false;
};

}  // namespace Game
