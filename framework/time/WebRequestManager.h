#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/render/Image.h"
#include "engine/scene/Routine.h"
#include "framework/core/SceneSingleton.h"

namespace TarnFramework {

// A small image downloader.
class WebRequestManager : public SceneSingleton<WebRequestManager> {
  public:
    // Downloads `url` as an image and hands it to `successCall`; an empty address does nothing, a failure
    // is a debug line. The download belongs to the manager and stops with it.
    void LoadTexture(const std::string& url, std::function<void(std::shared_ptr<engine::Image>)> successCall);

  private:
    engine::Routine LoadTextureRoutine(std::string url,
                                       std::function<void(std::shared_ptr<engine::Image>)> successCall);
};

}  // namespace TarnFramework
