// On every screen shape the whole design area stays visible: the board's corner squares and both ends of
// the tray are inside the frame, in real pixels of a software-rendered frame.
#include "engine/scene/Camera.h"
#include "engine/scene/SpriteRenderer.h"
#include "tests/game/support/GameFixture.h"

namespace {

struct ScreenCase {
    int width, height;
};

class ScreenFitTest : public GameFixture, public ::testing::WithParamInterface<ScreenCase> {
  protected:
    void LaunchAt(int width, int height) {
        Store("UserGameData", kVeteran);
        Store("GameSaveData", SavedGame({0, 7, 56, 63}, {1, 1, 1}));
        Launch(5, [&](app::Options& o) {
            o.width = width;
            o.height = height;
        });
        Wait(0.6);  // restored blocks grow into place
    }
};

TEST_P(ScreenFitTest, BoardCornersAndTrayEndsAreInsideTheFrame) {
    const ScreenCase c = GetParam();
    LaunchAt(c.width, c.height);
    const engine::Image img = app_->display()->ReadPixels();
    ASSERT_EQ(img.width(), c.width);
    ASSERT_EQ(img.height(), c.height);
    engine::Camera* cam = engine::Camera::main();
    ASSERT_TRUE(cam);
    // The pixel (top-left origin) of a world point, or a note of where it fell off the frame.
    auto pixel = [&](engine::Vec3 world, const char* what) -> std::optional<engine::Rgba8> {
        const engine::Vec3 s = cam->WorldToScreenPoint(world);
        const int x = static_cast<int>(s.x), y = static_cast<int>(img.height() - s.y);
        if (x < 0 || y < 0 || x >= img.width() || y >= img.height()) {
            ADD_FAILURE() << what << " is off the frame at (" << x << ", " << y << ")";
            return std::nullopt;
        }
        return img.GetPixel(x, y);
    };
    const float half =
        0.25f;  // towards the square's outer corner (squares are 0.78 wide), still on the block
    for (int id : {0, 7, 56, 63}) {
        const engine::Vec3 centre = Sq(id)->transform()->position();
        const float dx = id % 8 == 0 ? -half : half, dy = id < 8 ? half : -half;
        const auto p =
            pixel(centre + engine::Vec3{dx, dy, 0}, ("corner of square " + std::to_string(id)).c_str());
        if (p) {
            EXPECT_GT(p->b, p->r + 60) << "square " << id << " does not show its blue block";
        }
    }
    // The board's and the tray's panels, edge to edge.
    for (const char* panel : {"BoardPanel", "TrayPanel"}) {
        engine::GameObject* obj = engine::GameObject::Find(panel);
        ASSERT_TRUE(obj) << panel;
        const auto* sprite = obj->GetComponent<engine::SpriteRenderer>();
        const engine::Vec3 centre = obj->transform()->position();
        for (float side : {-0.5f, 0.5f}) {
            const engine::Vec3 s =
                cam->WorldToScreenPoint(centre + engine::Vec3{side * sprite->size.x, 0, 0});
            EXPECT_TRUE(s.x >= -1 && s.x <= img.width() + 1) << panel << " edge at x " << s.x;
        }
    }
    for (int slot : {0, 2}) {
        Game::BlockGroup* piece = Slot(slot);
        ASSERT_TRUE(piece) << slot;
        const auto p = pixel(piece->cubes.front()->transform()->position(), "a tray piece");
        if (p) {
            EXPECT_GT(p->g, p->r + 40) << "tray slot " << slot << " does not show its green piece";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenFitTest,
                         ::testing::Values(ScreenCase{450, 800}, ScreenCase{360, 800}, ScreenCase{390, 844},
                                           ScreenCase{1080, 2340}, ScreenCase{1536, 2048},
                                           ScreenCase{800, 450}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
