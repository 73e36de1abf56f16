#pragma once
#include "framework/data/DataSingleton.h"
#include "server/QnUserData.h"

namespace Quillnet {

// Owns the persisted server account record.
class QnDataManager : public TarnFramework::DataSingleton<QnDataManager, QnUserData> {
  public:
    QnUserData Default() override { return QnUserData{}; }
    // Called by the request catalogue's Init; sends the start-up requests once the catalogue exists.
    void Init() override;
};

}  // namespace Quillnet
