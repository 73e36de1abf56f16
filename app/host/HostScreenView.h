#pragma once
#include "engine/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace engine {
class SimulatedHost;
}

namespace app {

// Draws what the simulated host shows, on its own canvas above everything of the game: the rewarded video
// with its countdown, interstitials and the splash, the banner strip, toasts, the login and exit dialogs
// and the host's pages. Its buttons answer for the player. It reads the host's state every frame. (The
// host's loading view is not drawn: here the game draws from its first frame, so it would only flash.)
class HostScreenView : public engine::Component {
  public:
    static constexpr int kSortingOrder = 32767;  // above the advert mask and the tip overlay

    // Makes the view (kept across scene loads) for the current engine.
    static HostScreenView* Create();

    struct VideoParts {
        engine::Ref<engine::GameObject> root, closeButton;
        engine::Ref<engine::Text> countdown, headline, caption;
        engine::Ref<engine::UiImage> progress;
    } video;
    struct AdvertParts {
        engine::Ref<engine::GameObject> root, card, splash, closeButton;
        engine::Ref<engine::Text> tag, countdown, headline, skip;
        engine::Ref<engine::UiImage> progress;
    } advert;
    struct DialogParts {
        engine::Ref<engine::GameObject> root, login, exit, page;
        engine::Ref<engine::Text> loginTitle, pageTitle, pageBody;
    } dialog;
    engine::Ref<engine::GameObject> banner;
    engine::Ref<engine::GameObject> toast;
    engine::Ref<engine::CanvasGroup> toastGroup;
    engine::Ref<engine::Text> toastText;
    engine::Ref<engine::RectTransform> toastBox;

  protected:
    void LateUpdate() override;

  private:
    void ShowVideo(const engine::SimulatedHost& host);
    void ShowAdvert(const engine::SimulatedHost& host);
    void ShowDialog(const engine::SimulatedHost& host);
    void ShowToast(const engine::SimulatedHost& host);
};

// The simulated host of the current engine, or null when another backend is installed.
engine::SimulatedHost* CurrentSimulatedHost();

}  // namespace app
