/*
 * Checks how nested groups combine, on a window holding a container holding a label.
 */
#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

#include "engine/testing/EngineFixture.h"

namespace engine {
namespace {

using CanvasGroupTest = testing::EngineFixture;

// The label has no group of its own, so its answers come wholly from its ancestors.
TEST_F(CanvasGroupTest, GroupsCombineDownTheTreeUntilOneIgnoresItsParents) {
    GameObject& window = GetEngine().CreateObject("Window");
    GameObject& container = GetEngine().CreateObject("Container", &window.GetTransform());
    GameObject& label = GetEngine().CreateObject("Label", &container.GetTransform());
    auto& outer = window.AddComponent<CanvasGroup>();
    auto& inner = container.AddComponent<CanvasGroup>();
    outer.SetAlpha(0.5f);
    inner.SetAlpha(0.4f);
    // 0.4 of the container times 0.5 of the window; the window itself is not affected by the group
    // below it.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(label), 0.2f);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(window), 0.5f);

    outer.SetInteractable(false);
    outer.SetBlocksRaycasts(false);
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(label));
    EXPECT_FALSE(CanvasGroup::AllowsRaycasts(label));

    // The window still forbids both, but the walk now ends at the container.
    inner.SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(label), 0.4f);
    EXPECT_TRUE(CanvasGroup::AllowsInteraction(label));
    EXPECT_TRUE(CanvasGroup::AllowsRaycasts(label));

    // A disabled group counts for nothing, and does not cut its parents off either.
    inner.SetEnabled(false);
    // The container's ignore flag is still set, yet only the window's 0.5 counts.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(label), 0.5f);
    EXPECT_FALSE(CanvasGroup::AllowsInteraction(label));
}

}  // namespace
}  // namespace engine
