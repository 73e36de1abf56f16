#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Object.h"

using namespace engine;

namespace {
struct Thing : Object {};
}  // namespace

// A reference skips the slot table while no object has been destroyed since it last saw its target; any
// destruction, of its target or another object, must make it look again.
TEST(RefTest, ReadsNullOnceItsTargetIsGoneWhateverElseIsDestroyed) {
    auto a = std::make_unique<Thing>();
    auto b = std::make_unique<Thing>();
    Thing* rawA = a.get();
    Ref<Thing> toA(rawA), toB(b.get());
    const Ref<Thing> early = toA;  // seen alive before any destruction
    EXPECT_EQ(toA.get(), rawA);

    b.reset();  // another object goes: toA still reads its target
    EXPECT_EQ(toA.get(), rawA);
    EXPECT_EQ(toB.get(), nullptr);

    a.reset();
    EXPECT_EQ(toA.get(), nullptr);
    EXPECT_EQ(toA.get(), nullptr);  // still null with nothing destroyed since the last look
    EXPECT_EQ(early.get(), nullptr);
    EXPECT_FALSE(early);

    // The freed slots go to new objects; the old references must not take them for their targets.
    std::vector<std::unique_ptr<Thing>> reuse;
    for (int i = 0; i < 4; ++i) reuse.push_back(std::make_unique<Thing>());
    Ref<Thing> toNew(reuse.front().get());
    EXPECT_EQ(toA.get(), nullptr);
    EXPECT_EQ(toB.get(), nullptr);
    EXPECT_EQ(toNew.get(), reuse.front().get());
    const Ref<Thing> copied = toNew;
    reuse.back().reset();
    EXPECT_EQ(copied.get(), reuse.front().get());
    reuse.front().reset();
    EXPECT_EQ(copied.get(), nullptr);
    EXPECT_EQ(toNew.get(), nullptr);
    EXPECT_TRUE(Ref<Thing>() == nullptr);
}
