/*
 * Fills one row of the record screen from a RecordData, leaving out whichever widgets are not
 * assigned.
 */
#include "game/rewards/RecoderItem.h"

#include <array>

#include "game/rewards/RedText.h"

namespace Game {

std::string RecoderItem::StatusText(int32_t status) {
    static constexpr std::array<const char*, 7> kTexts{"审核中",   "人工审核通过", "人工审核失败", "支付中",
                                                       "支付完成", "支付失败",     "未实名"};
    // The status is the index into the table, so the order of the texts matters; -1 or 7 lies
    // outside it and gives an empty text.
    if (status < 0 || status >= static_cast<int32_t>(kTexts.size())) return {};
    return kTexts[static_cast<std::size_t>(status)];
}

void RecoderItem::Inits(const RecordData& data) {
    if (weeklyTag) weeklyTag->SetActive(data.isWeekly);
    if (txtCash) txtCash->text = RedText::Fixed2(data.cash) + "元";
    if (txtStatus) txtStatus->text = StatusText(data.status);
    if (txtTime) txtTime->text = data.insertTime;
}

}  // namespace Game
