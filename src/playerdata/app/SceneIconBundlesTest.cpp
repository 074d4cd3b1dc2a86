#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/screen/ScenePresenter.h"
#include "playerdata/assets/AssetBundleName.h"

namespace {

// The UI kit names the icon bundles of a scene start itself, since it sits below the bundle names: they
// must stay the same names, in the order a scene start loads them.
TEST(SceneIconBundlesTest, TheSceneStartLoadsTheNamedIconBundlesInItsOrder) {
    using Nimbel::AssetBundleName;
    const std::vector<std::string_view> expected = {
        AssetBundleName::IconMaterial, AssetBundleName::IconCharacter, AssetBundleName::IconPuzzleItem,
        AssetBundleName::IconPlayer,   AssetBundleName::Shop,          AssetBundleName::Spot,
    };
    ASSERT_EQ(std::size(SceneStart::ExtraIconBundles), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(SceneStart::ExtraIconBundles[i], expected[i]) << i;
    EXPECT_EQ(SceneStart::DecoProductionBundle, AssetBundleName::DecoProduction);
}

}  // namespace
