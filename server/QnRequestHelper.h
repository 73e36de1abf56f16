#pragma once

namespace Quillnet {

// What the game adds to the request layer (its own request members and reply handling).
class QnRequestHelper {
  public:
    virtual ~QnRequestHelper() = default;
};

}  // namespace Quillnet
