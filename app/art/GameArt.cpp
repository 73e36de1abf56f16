/*
 * Paints the shared sprites of the game once, on the first call of Get, and hands out the same
 * read-only set from then on. Paint pairs each image with a pixels-per-unit value, which fixes how
 * large the sprite is in the world. That first call carries the whole painting cost, so it is best
 * made while loading.
 */
#include "app/art/GameArt.h"

#include "app/art/ArtKit.h"
#include "app/art/BlockArt.h"
#include "app/art/EffectArt.h"
#include "app/art/PanelArt.h"
#include "engine/render/Paint.h"

namespace app {
namespace {

constexpr int kBlockPx = 96;
// Only the icons listed here are painted; IconSprite returns an empty reference for others.
constexpr engine::Icon kIcons[] = {
    engine::Icon::Close,    engine::Icon::Check, engine::Icon::Plus,    engine::Icon::Play,
    engine::Icon::Pause,    engine::Icon::Back,  engine::Icon::Home,    engine::Icon::Gear,
    engine::Icon::Heart,    engine::Icon::Star,  engine::Icon::Refresh, engine::Icon::SoundOn,
    engine::Icon::SoundOff, engine::Icon::Menu,  engine::Icon::Lock,    engine::Icon::Crown,
    engine::Icon::Question, engine::Icon::Info,
};

}  // namespace

const engine::SpriteRef& GameArt::IconSprite(engine::Icon icon) const {
    // Static because the function returns a reference, which must outlive the call.
    static const engine::SpriteRef none;
    auto it = icons.find(icon);
    return it != icons.end() ? it->second : none;
}

GameArt GameArt::Paint() {
    using art::MakeSprite;
    GameArt a;
    // The names follow the order of palette::kBlocks, and the index in blocks is the block's
    // colour number.
    const char* names[] = {"BlockBlue", "BlockGreen", "BlockOrange", "BlockPink", "BlockPurple"};
    for (int i = 0; i < 5; ++i)
        a.blocks[static_cast<std::size_t>(i)] =
            MakeSprite(names[i], art::PaintBlock(palette::kBlocks[static_cast<std::size_t>(i)], kBlockPx),
                       kBlockPx / 0.78f);
    a.plainBlock = MakeSprite(
        "BlockPlain",
        art::PaintBlock({engine::Color::Rgb8(235, 238, 250), engine::Color::Rgb8(150, 160, 196)}, kBlockPx),
        kBlockPx / 0.78f);
    // Pixels divided by the wanted width give the scale: 96 / 0.76 makes a cell 0.76 units wide.
    // Blocks are slightly larger at 0.78 and so cover the cell, while the landing tile is smaller
    // at 0.74.
    a.cell = MakeSprite("Cell", art::PaintCell(kBlockPx), kBlockPx / 0.76f);
    a.landing = MakeSprite("Landing", art::PaintLandingTile(kBlockPx), kBlockPx / 0.74f);
    // One unit wide including its glow. The outlined cell takes 78 percent of the image, so it
    // matches the width of a block.
    a.hint = MakeSprite("Hint", art::PaintHintTile(128), 128 / 1.0f);
    a.puff = MakeSprite("Puff", art::PaintPuffTile(96), 96 / 1.0f);

    a.glow = MakeSprite("Glow", engine::PaintGlow(64, engine::Color::White(), 1.8f, 0.7f), 64);
    a.spark = MakeSprite("Spark", art::PaintSpark(48, 16), 48);
    a.star =
        MakeSprite("Star", engine::PaintStar(48, engine::Color::White(), engine::Color(1, 1, 1, 0.85f)), 48);
    a.twinkle = MakeSprite("Twinkle", engine::PaintSparkle(48, engine::Color::White()), 48);
    // One unit high and 6.4 long, the ratio BuildLineClearEffect divides by.
    a.beam = MakeSprite("Beam", art::PaintBeam(256, 40), 40);

    // Needs one name for each ButtonColor before Count, in the same order, since the loop indexes
    // both tables together.
    const char* buttonNames[] = {"ButtonGreen",  "ButtonOrange", "ButtonBlue", "ButtonRed",
                                 "ButtonPurple", "ButtonYellow", "ButtonGrey"};
    for (int i = 0; i < static_cast<int>(palette::ButtonColor::Count); ++i)
        a.buttons[static_cast<std::size_t>(i)] = MakeSprite(
            buttonNames[i], art::PaintButton(palette::kButtons[static_cast<std::size_t>(i)], 280, 104));
    // Half the design size (drawn twice as large): it is smooth, and the full size costs start-up time.
    a.popupPanel = MakeSprite("PopupPanel", art::PaintPopupPanel(300, 360, 55), 50);
    // Two borders with 16 pixels between them, so the left and right edges do not meet.
    a.popupFrame = MakeSprite("PopupFrame", art::PaintPopupFrame(2 * kPopupFrameBorder + 16, 40, 10));
    for (engine::Icon icon : kIcons)
        a.icons[icon] = MakeSprite("Icon", engine::PaintIcon(icon, kIconSize, engine::Color::White()));
    return a;
}

const GameArt& GameArt::Get() {
    // Initialised once even if several threads arrive together, as the language guarantees for
    // local statics.
    static const GameArt art = Paint();
    return art;
}

}  // namespace app
