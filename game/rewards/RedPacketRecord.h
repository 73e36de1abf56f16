#pragma once
#include <vector>

#include "engine/scene/Template.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/popups/PopupBase.h"
#include "game/rewards/RecordData.h"

namespace Game {

// Popup: past withdrawals, tier withdrawals and weekly prizes together, newest first. Both lists are asked
// for at each opening; the lines are rebuilt only once both have arrived, so a reply that never comes
// leaves the lines of the previous showing.
class RedPacketRecord : public TarnFramework::PopupBase {
  public:
    // Lines stack downwards inside `content`, this far apart (canvas units).
    static constexpr float kLinePitch = 112;

    engine::TemplateRef recoderItem;
    engine::Ref<engine::RectTransform> content;
    engine::Ref<engine::Text> nickName;
    engine::Ref<engine::Text> pid;
    engine::Ref<engine::Text> playerId;
    engine::Ref<engine::GameObject> emptyTip;  // shown while there are no lines
    int _readyCount = 0;
    std::vector<RecordData> _recordDatas;

    void RequestRecord();
    void OnWithdrawRecord();
    void OnWeeklyWithdrawRecord();

  protected:
    void StartProc() override;
    void OnEnableProc() override;
    void OnDisableProc() override;

  private:
    engine::Routine RecordRoutine();
    void BuildLines();

    engine::RoutineHandle _recordRoutine;
};

}  // namespace Game
