#pragma once
#include "platform/TrackHelperBase.h"

namespace TarnFramework {

// The host layer's analytics class: "track", "userSet" and "userAdd", each with the text as its argument.
class TrackHelper : public Game::TrackHelperBase {
  public:
    void Track(const std::string& s) override;
    void UserSet(const std::string& s) override;
    void UserAdd(const std::string& s) override;

  protected:
    std::string_view AndroidClass() const override { return "com.tarn.plugin.mgr.TrackManager"; }
};

}  // namespace TarnFramework
