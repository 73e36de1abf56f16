/*
 * Shows the two drag choices and stores the one pressed. Each opening resets the flags and the
 * selected looks, tags the habit held in the user record and shuts the choices until the next
 * frame. Choose then accepts one press: it swaps the looks, writes the habit to the record, saves
 * and closes. The close button leaves the record as it was.
 */
#include "game/screens/HabitChoose.h"

#include "framework/audio/AudioManager.h"
#include "game/data/UserGameDataManager.h"

namespace Game {
namespace {
void SetActive(const engine::Ref<engine::GameObject>& obj, bool active) {
    if (obj) obj->SetActive(active);
}
}  // namespace

void HabitChoose::OnEnableProc() {
    isChoose = false;
    isClose = false;
    ShowSelected(DragHabit::Offset, false);
    ShowSelected(DragHabit::Regular, false);
    const DragHabit inUse = UserGameDataManager::Instance()->data.dragHabit;
    // A stored value other than Regular is tagged as Offset, so the tags never contradict each
    // other whatever the record holds.
    SetActive(tagOffsetInUse, inUse != DragHabit::Regular);
    SetActive(tagRegularInUse, inUse == DragHabit::Regular);
    transform()->SetAsLastSibling();
    // The press that opened the popup must not also choose.
    choicesOpen_ = false;
    StartCoroutine(EnableChoicesNextFrame());
}

engine::Routine HabitChoose::EnableChoicesNextFrame() {
    co_await engine::NextFrame{};
    choicesOpen_ = true;
}

void HabitChoose::ShowSelected(DragHabit habit, bool selected) {
    const bool offset = habit == DragHabit::Offset;
    SetActive(offset ? imgOffsetAct : imgRegularAct, selected);
    if (engine::Text* caption = (offset ? txtOffset : txtRegular).get())
        caption->gameObject()->SetActive(selected);
    SetActive(offset ? btnOffset : btnRegular, !selected);
}

void HabitChoose::Offset() {
    Choose(DragHabit::Offset);
}

void HabitChoose::Regular() {
    Choose(DragHabit::Regular);
}

void HabitChoose::Choose(DragHabit habit) {
    // isChoose stays true until the next opening, so a second press while the popup closes neither
    // sounds nor saves again.
    if (!choicesOpen_ || isChoose) return;
    TarnFramework::AudioManager::Instance()->PlaySound("kBtn");
    isChoose = true;
    ShowSelected(habit, true);
    ShowSelected(habit == DragHabit::Offset ? DragHabit::Regular : DragHabit::Offset, false);
    auto* users = UserGameDataManager::Instance();
    users->data.dragHabit = habit;
    users->Save();
    Close();
}

void HabitChoose::OnClickClose() {
    TarnFramework::AudioManager::Instance()->PlaySound("kBtn");
    isClose = true;
    Close();
}

}  // namespace Game
