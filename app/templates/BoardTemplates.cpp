/*
 * Registers recipes for the board's objects with the resource manager: each template pairs a name
 * with a builder that fills an empty root with components and child objects. The builders take
 * their sprites from the shared GameArt when they run, and wire the renderers, colliders and
 * effects they make into the fields of the gameplay component on the root. Blocks share one set of
 * materials, and the block template also carries the put-down puff template. Line-clear effects
 * are registered and looked up through one name table, indexed by colour.
 */
#include "app/templates/BoardTemplates.h"

#include "app/art/BoardEffects.h"
#include "app/art/EffectOrientation.h"
#include "app/art/GameArt.h"
#include "app/art/LiftShadow.h"
#include "engine/scene/Camera.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "framework/assets/PoolObject.h"
#include "game/board/Block.h"
#include "game/board/BlockGroup.h"
#include "game/board/Square.h"

namespace app {
namespace {
// Layout numbers of the board's templates, in world units (the board pitch is 0.78).
constexpr float kSquareHitSize = 0.78f;
constexpr float kCrushEffectSeconds = 0.8f;
// Eight cells of 0.78 make 6.24 units, the width handed to the line-clear effect.
constexpr float kBoardWidth = 0.78f * 8;
constexpr float kHintPulseSeconds = 0.55f;
// The position in this table is the colour index, so reordering it changes which effect a colour
// gets.
constexpr const char* kCrushEffectNames[] = {"CrushEffectBlue", "CrushEffectGreen", "CrushEffectOrange",
                                             "CrushEffectPink", "CrushEffectPurple"};

engine::MaterialRef MakeMaterial(const char* name, engine::Look look) {
    auto m = std::make_shared<engine::Material>();
    m->name = name;
    m->look = look;
    return m;
}

struct Materials {
    engine::MaterialRef normal = MakeMaterial("BlockNormal", engine::Look::Normal);
    engine::MaterialRef grey = MakeMaterial("BlockGrey", engine::Look::Grey);
    engine::MaterialRef bright = MakeMaterial("BlockBright", engine::Look::Bright);
};
// Built on the first call and kept until the program ends, so every block points at the same three
// material objects instead of making its own.
const Materials& SharedMaterials() {
    static const Materials m;
    return m;
}

void BuildBlock(engine::GameObject& root, const engine::TemplateRef& putDownPuff) {
    const GameArt& art = GameArt::Get();
    root.AddComponent<TarnFramework::PoolObject>();
    auto* sr = root.AddComponent<engine::SpriteRenderer>();
    sr->size = {0.78f, 0.78f};
    auto* block = root.AddComponent<Game::Block>();
    block->spRenderer = sr;
    block->normalMat = SharedMaterials().normal;
    block->grayMat = SharedMaterials().grey;
    block->brightMat = SharedMaterials().bright;
    sr->material = block->normalMat;
    block->colorBlocks.assign(art.blocks.begin(), art.blocks.end());
    // Fits the list to exactly one sprite per block colour: missing entries become the plain block
    // and surplus ones are dropped. With five painted sprites and a count of seven, indices 5 and
    // 6 would be plain.
    block->colorBlocks.resize(Game::blockColorCount, art.plainBlock);
    block->spriteNormal = art.plainBlock;
    block->putDownAnimationTemplate = putDownPuff;
    sr->sprite = art.blocks[0];
    // The lift shadow is a second renderer on the block rather than a child object: every block dealt,
    // put down and cleared would otherwise reset, activate and deactivate one more object.
    auto* shadow = root.AddComponent<engine::SpriteRenderer>();
    shadow->offset = {0.06f, -0.12f};
    shadow->sprite = art.puff;
    shadow->size = {1.0f, 1.0f};
    shadow->color = {0.02f, 0.02f, 0.12f, 0.5f};
    // One below the lifted order given to LiftShadow below, so the shadow sorts just under a
    // lifted block; both derive from kUpOrder and must stay in step.
    shadow->sortingOrder = Game::Block::kUpOrder - 1;
    shadow->SetEnabled(false);
    auto* lift = root.AddComponent<LiftShadow>();
    lift->block = sr;
    lift->shadow = shadow;
    lift->liftedOrder = Game::Block::kUpOrder;
}

void BuildSquare(engine::GameObject& root) {
    const GameArt& art = GameArt::Get();
    auto* sq = root.AddComponent<Game::Square>();
    root.AddComponent<engine::BoxCollider2D>()->size = {kSquareHitSize, kSquareHitSize};
    auto* bg = root.AddComponent<engine::SpriteRenderer>();
    bg->sprite = art.cell;
    // Slightly smaller than the 0.78 hit box, which leaves a 0.02 gap between neighbouring cells
    // while their touch areas meet.
    bg->size = {0.76f, 0.76f};
    bg->sortingOrder = -10;
    engine::GameObject* shadow = engine::GameObject::Create("shadow", root.transform());
    auto* shadowSr = shadow->AddComponent<engine::SpriteRenderer>();
    shadowSr->sprite = art.landing;
    shadowSr->size = {0.74f, 0.74f};
    // Sits between the cell at -10 and the hint at -5, so the hint draws over the landing mark and
    // both draw over the cell.
    shadowSr->sortingOrder = -6;
    shadowSr->color = {1, 1, 1, 0.45f};
    shadow->SetActive(false);
    engine::GameObject* selected = engine::GameObject::Create("selected", root.transform());
    auto* selectedSr = selected->AddComponent<engine::SpriteRenderer>();
    selectedSr->sprite = art.hint;
    selectedSr->size = {1.0f, 1.0f};  // the hint image keeps a glow margin around the 0.78 cell
    selectedSr->sortingOrder = -5;
    selected->SetActive(false);
    sq->shadow = shadow;
    sq->selected = selected;
    // The hint pulses while shown; ShowSelected rewinds and plays it, so it is made paused and kept alive.
    sq->selectedTween =
        engine::Tween::To([selectedSr] { return selectedSr->color.a; },
                          [selectedSr](float a) { selectedSr->color.a = a; }, 0.35f, kHintPulseSeconds);
    // The tween's getter and setter hold a bare pointer to the hint's renderer, so it must not run
    // once that renderer is destroyed.
    sq->selectedTween->SetTarget(selected->transform())
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetAutoKill(false);
    sq->selectedTween->Pause();
}

void BuildBlockGroup(engine::GameObject& root) {
    root.AddComponent<TarnFramework::PoolObject>();
    auto* group = root.AddComponent<Game::BlockGroup>();
    engine::GameObject* container = engine::GameObject::Create("container", root.transform());
    group->container = container->transform();
    // The touch area covers a whole tray slot so small pieces are easy to pick up.
    engine::GameObject* touch = engine::GameObject::Create("touch", root.transform());
    auto* box = touch->AddComponent<engine::BoxCollider2D>();
    // About 2.8 cells each way (2.2 / 0.78), fixed whatever the piece's shape.
    box->size = {2.2f, 2.2f};
    touch->AddComponent<Game::BlockGroupHelper>();
    group->blockGroupBox2D = box;
    engine::GameObject* effect = engine::GameObject::Create("showEffect", root.transform());
    auto* ps = effect->AddComponent<engine::ParticleSystem>();
    StyleShowEffect(*ps);
    group->showEffect = ps;
}

void BuildCrushEffect(engine::GameObject& root, int color) {
    auto* po = root.AddComponent<TarnFramework::PoolObject>();
    po->autoRecycle = true;
    // The same 0.8 seconds is passed to the effect builder below, so the recycling time and the
    // effect's length change together.
    po->duration = kCrushEffectSeconds;
    po->stopAction = TarnFramework::StopAction::Recycle;
    auto* ps = root.AddComponent<engine::ParticleSystem>();
    BuildLineClearEffect(root, *ps, color, kCrushEffectSeconds, kBoardWidth);
    root.AddComponent<EffectOrientation>();
}
}  // namespace

const char* CrushEffectName(int color) {
    // Anything outside 0 to 4 falls back to the first name: -1 and 7 both give "CrushEffectBlue".
    // The bound is written out here and in the registration loop, so a longer table needs both
    // changed.
    return kCrushEffectNames[color < 0 || color > 4 ? 0 : color];
}

void RegisterBoardTemplates(TarnFramework::ResManager& registry) {
    // Pooled: one puff per block per drop would otherwise allocate on every move.
    auto puff = std::make_shared<engine::Template>("PutDownPuff", [](engine::GameObject& root) {
        BuildPutDownPuff(root);
        auto* po = root.AddComponent<TarnFramework::PoolObject>();
        po->autoRecycle = true;
        po->duration = 1.0f;
        po->stopAction = TarnFramework::StopAction::Recycle;
    });
    // The puff is not registered by name; the lambda's shared pointer keeps it alive and hands it
    // to each block built.
    registry.AddTemplate(std::make_shared<engine::Template>(
        "Block", [puff](engine::GameObject& root) { BuildBlock(root, puff); }));
    registry.AddTemplate(std::make_shared<engine::Template>("Square", BuildSquare));
    registry.AddTemplate(std::make_shared<engine::Template>("BlockGroup", BuildBlockGroup));
    // The index is captured by value because the builder can run after the loop has ended, and
    // each template must keep its own colour.
    for (int c = 0; c < 5; ++c)
        registry.AddTemplate(std::make_shared<engine::Template>(
            kCrushEffectNames[c], [c](engine::GameObject& root) { BuildCrushEffect(root, c); }, false));
}

}  // namespace app
