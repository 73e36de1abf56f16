/*
 * Builds the overlay that guides a new player: a dark mask, a pointing finger, a glowing light for
 * a tray slot and a caption panel. One registered template creates a Course component and stores
 * in it pointers to the parts that the lesson's code will drive. The mask, the finger, the light
 * and the panel all start inactive, so a fresh overlay shows nothing until that code switches a
 * part on. Sorting orders place the parts among the board's own layers.
 */
#include "app/templates/CourseTemplates.h"

#include "app/art/ArtKit.h"
#include "app/art/CourseArt.h"
#include "app/art/GameArt.h"
#include "engine/render/Paint.h"
#include "engine/scene/Camera.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "framework/screen/AdaptationManager.h"
#include "game/flow/Course.h"
#include "game/flow/CourseManager.h"

namespace app {
namespace {
using engine::Color;
using engine::GameObject;

// World units and sorting orders: the finger is drawn over the ghost piece (lifted blocks are at 11) and the
// line effects (20); the light glows behind the pieces of the tray (blocks lie at -4, the tray at -20).
constexpr float kFingerHeight = 1.25f;
// Width, then height. At kFingerHeight of 1.25 units for 160 pixels, the 128-pixel width comes to
// 1 unit.
constexpr int kFingerPixels[] = {128, 160};
constexpr float kFingerTilt = 18;  // degrees, the hand leans right like a right hand's
constexpr int kFingerOrder = 40;
constexpr int kMaskOrder = 30;
constexpr int kLightOrder = -8;
const Color kLightColor{1, 0.92f, 0.55f, 0.6f};

// The finger is painted on the first call only; later overlays reuse the same sprite.
const engine::SpriteRef& FingerSprite() {
    static const engine::SpriteRef sprite = [] {
        auto s = std::make_shared<engine::Sprite>();
        s->name = "Finger";
        s->image = art::PaintFinger(kFingerPixels[0], kFingerPixels[1]);
        // 160 pixels over 1.25 units gives 128 pixels per unit, so repainting at another
        // resolution keeps the finger's size in the world.
        s->pixelsPerUnit = kFingerPixels[1] / kFingerHeight;
        // The pivot lies at the fingertip, with the height flipped from a fraction measured from
        // the top to one measured from the bottom. Placing the finger on a point therefore puts
        // its tip there, and the tilt turns the hand about the tip.
        s->pivot = {0.5f, 1 - art::kFingerTipY};
        return engine::SpriteRef(s);
    }();
    return sprite;
}

// The tilt sits on the inner image, so code that moves, turns or scales the outer finger object
// does not have to preserve it.
GameObject* BuildFinger(GameObject& root) {
    GameObject* finger = GameObject::Create("finger", root.transform());
    GameObject* image = GameObject::Create("image", finger->transform());
    // Positive angles turn anticlockwise, so the lean to the right is negative.
    image->transform()->SetLocalRotationZ(-kFingerTilt);
    auto* sr = image->AddComponent<engine::SpriteRenderer>();
    sr->sprite = FingerSprite();
    sr->sortingOrder = kFingerOrder;
    finger->SetActive(false);
    return finger;
}

GameObject* BuildMask(GameObject& root) {
    GameObject* mask = GameObject::Create("mask", root.transform());
    auto* sr = mask->AddComponent<engine::SpriteRenderer>();
    sr->size = {40, 40};  // wider than any screen's view
    sr->color = {0, 0, 0.05f, 0.45f};
    // At 30 the mask dims the board, the lifted pieces and the line effects, while the finger at
    // 40 stays bright above it.
    sr->sortingOrder = kMaskOrder;
    mask->SetActive(false);
    return mask;
}

// A soft halo that breathes under the piece to take, with twinkles rising from it.
engine::ParticleSystem* BuildLight(GameObject& root) {
    const GameArt& art = GameArt::Get();
    GameObject* obj = GameObject::Create("light", root.transform());
    auto* halo = obj->AddComponent<engine::ParticleSystem>();
    halo->sprite = art.glow;
    halo->sortingOrder = kLightOrder;
    // A steady glow under the piece; the rings below give it its beat.
    halo->loop = true;
    halo->duration = 10;
    // A single particle with no speed, no random size, no growth and no fade gives an even glow in
    // place of a burst.
    halo->burstCount = 1;
    halo->startSpeed = 0;
    halo->speedRandom = 0;
    halo->startSize = 2.2f;
    halo->sizeRandom = 0;
    halo->sizeOverLife = engine::ParticleSystem::SizeOverLife::Constant;
    halo->fadeOut = false;
    halo->startColor = kLightColor;
    // Rings that swell out of the slot and fade, one after another: "take this one".
    static const engine::SpriteRef ring =
        art::MakeSprite("LightRing", engine::PaintRing(128, 9, Color::White()), 128);
    // Rings and stars are children of the light, so switching that one object on or off takes all
    // three particle systems with it.
    GameObject* rings = GameObject::Create("rings", obj->transform());
    auto* pulse = rings->AddComponent<engine::ParticleSystem>();
    pulse->sprite = ring;
    pulse->sortingOrder = kLightOrder + 1;
    pulse->playOnAwake = true;
    pulse->loop = true;
    pulse->duration = 1.2f;
    pulse->burstCount = 2;
    // Emission lasts as long as the loop, which spreads the two rings over the 1.2 s cycle so they
    // do not swell as one.
    pulse->emissionDuration = 1.2f;
    pulse->startLifetime = 1.1f;
    pulse->startSpeed = 0;
    pulse->speedRandom = 0;
    pulse->sizeRandom = 0;
    pulse->startSize = 2.0f;
    pulse->sizeOverLife = engine::ParticleSystem::SizeOverLife::Grow;
    pulse->startColor = Color::Rgb8(255, 236, 150, 230);
    GameObject* stars = GameObject::Create("stars", obj->transform());
    auto* twinkles = stars->AddComponent<engine::ParticleSystem>();
    twinkles->sprite = art.twinkle;
    twinkles->sortingOrder = kLightOrder + 1;
    twinkles->playOnAwake = true;
    twinkles->loop = true;
    twinkles->duration = 1.6f;
    twinkles->burstCount = 8;
    twinkles->emissionDuration = 1.6f;
    twinkles->startLifetime = 1.1f;
    twinkles->shape = engine::ParticleSystem::Shape::Circle;
    twinkles->shapeRadius = 0.8f;
    // Ninety degrees is straight up.
    twinkles->direction = 90;
    twinkles->spread = 40;
    twinkles->startSpeed = 0.5f;
    twinkles->startSize = 0.28f;
    twinkles->sizeOverLife = engine::ParticleSystem::SizeOverLife::Pop;
    twinkles->startColor = Color::White();
    twinkles->secondColor = Color::Rgb8(255, 230, 140);
    obj->SetActive(false);
    // The halo stands for the whole light: its game object is the parent of the other two systems.
    return halo;
}

// A caption box over the board; the guide keeps it hidden, the finger says it all.
void BuildDescription(GameObject& root, Game::Course& course) {
    engine::RectTransform* canvasRect = engine::RectTransform::Create("descCanvas", root.transform());
    auto* canvas = canvasRect->gameObject()->AddComponent<engine::UiCanvas>();
    canvas->renderMode = engine::UiCanvas::RenderMode::ScreenSpaceCamera;
    // The main camera is looked up when an overlay is built, not when the template is registered,
    // so the scene's camera has to exist by then.
    canvas->worldCamera = engine::Camera::main();
    canvas->sortingOrder = 2;
    canvasRect->gameObject()->AddComponent<engine::CanvasScaler>();
    canvasRect->gameObject()->AddComponent<TarnFramework::AdaptationCanvas>();
    engine::RectTransform* panel = engine::RectTransform::Create("descPanel", canvasRect);
    panel->SetAnchors({0.5f, 1}, {0.5f, 1});
    panel->sizeDelta = {600, 110};
    panel->SetAnchoredPosition({0, -300});
    auto* bg = panel->gameObject()->AddComponent<engine::UiImage>();
    bg->color = Color::Rgb8(20, 24, 70, 220);
    bg->cornerRadius = 30;
    // The panel's background and icon take no touches, so a caption that is shown does not block
    // dragging on the board beneath.
    bg->raycastTarget = false;
    engine::RectTransform* img = engine::RectTransform::Create("extraImg", panel);
    img->SetAnchors({0, 0.5f}, {0, 0.5f});
    img->sizeDelta = {70, 70};
    img->SetAnchoredPosition({60, 0});
    course.extraImg = img->gameObject()->AddComponent<engine::UiImage>();
    course.extraImg->sprite = GameArt::Get().blocks[0];
    course.extraImg->raycastTarget = false;
    engine::RectTransform* label = engine::RectTransform::Create("txtDesc", panel);
    label->Stretch(110, 0, 20, 0);
    course.txtDesc = label->gameObject()->AddComponent<engine::Text>();
    course.txtDesc->text = "拖动方块，<color=#FFD666>填满整行</color>就能消除！";
    course.txtDesc->fontSize = 36;
    course.txtDesc->alignment = engine::Text::Anchor::MiddleLeft;
    // Only the panel is hidden; its canvas stays active, so showing the caption means activating
    // the panel.
    panel->gameObject()->SetActive(false);
}

// Course has to hold these pointers before the lesson starts, and the description builder fills in
// its two fields, extraImg and txtDesc, directly.
void BuildCourse(GameObject& root) {
    auto* course = root.AddComponent<Game::Course>();
    course->mask = BuildMask(root);
    course->finger = BuildFinger(root);
    course->particle = BuildLight(root);
    BuildDescription(root, *course);
}
}  // namespace

void RegisterCourseTemplates(TarnFramework::ResManager& registry) {
    // The name is CourseManager's own constant, so registration and lookup cannot drift apart.
    registry.AddTemplate(
        std::make_shared<engine::Template>(Game::CourseManager::kCourseTemplate, BuildCourse));
}

}  // namespace app
