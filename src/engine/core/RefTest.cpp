/*
 * Checks that handles convert between component types, compare by their current target, and turn
 * null once the end-of-frame destroy has run.
 */
#include "engine/core/Ref.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/testing/EngineFixture.h"

namespace engine {
namespace {

class Button : public Component {};
class Label : public Component {};

using RefTest = testing::EngineFixture;

TEST_F(RefTest, ConvertsAndComparesByWhatItReadsNow) {
    auto& object = GetEngine().CreateObject("Button");
    auto& button = object.AddComponent<Button>();
    Ref<Button> typed = button;
    Ref<Component> base = typed;
    Ref<Button> again = base.As<Button>();
    EXPECT_TRUE(base == typed);
    EXPECT_EQ(again.Get(), &button);
    // The target is a Button, so the cast to Label fails and yields null.
    EXPECT_EQ(base.As<Label>(), nullptr);
    EXPECT_EQ(Ref<Button>(), nullptr);
    EXPECT_THROW(*Ref<Button>(), std::logic_error);

    Ref<Button> copy = typed;
    GetEngine().Destroy(button);
    EXPECT_TRUE(copy) << "until the end of the frame";
    RunFrames(1);
    EXPECT_FALSE(copy);
    EXPECT_FALSE(base);
    // Unrelated types can be compared because only the addresses read now count, and here both are
    // null.
    EXPECT_TRUE(copy == Ref<Label>()) << "a destroyed target reads as null";
    // Converting a dead handle gives a null one, since the conversion goes through Get.
    EXPECT_EQ(Ref<Component>(copy), nullptr);
}

}  // namespace
}  // namespace engine
