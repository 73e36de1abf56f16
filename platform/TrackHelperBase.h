#pragma once
#include <string>
#include <string_view>

namespace Game {

// Where analytics reports go: the host layer, or a replacement. Each takes compact JSON text.
class TrackHelperBase {
  public:
    virtual ~TrackHelperBase() = default;
    virtual void Track(const std::string& s) = 0;
    virtual void UserSet(const std::string& s) = 0;
    virtual void UserAdd(const std::string& s) = 0;

  protected:
    virtual std::string_view AndroidClass() const = 0;
};

}  // namespace Game
