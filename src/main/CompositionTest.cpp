#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/UIServices.h"
#include "app/stack/UITemplates.h"
#include "assets/IconManager.h"
#include "engine/bundle/BundleCache.h"
#include "engine/bundle/Hash128.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/FolderTable.h"
#include "engine/core/ManualClock.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/TestBundles.h"
#include "main/ApplicationEntry.h"
#include "playerdata/UserManager.h"
#include "playerdata/app/testing/SceneFlowFixture.h"
#include "playerdata/testing/GameSetUp.h"

namespace {

namespace fs = std::filesystem;

// The slots no built folder can fill yet, each with the subsystem it waits for. A subsystem lands in
// several steps, so its folder may stand before the part that fills a slot; the step that fills it
// takes its line out of this table (the test below fails on a waiting slot that is filled).
const std::map<std::string_view, std::string_view> kWaiting = {
};

const std::set<std::string_view> kSubsystemsToCome = {};

std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> Words(const std::string& text, const std::regex& word) {
    std::vector<std::string> words;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), word); it != std::sregex_iterator(); ++it)
        words.push_back((*it)[1]);
    return words;
}

std::vector<std::string> TableNames() {
    std::vector<std::string> names;
    for (const engine::FolderEntry& folder : ApplicationEntry::Folders) names.emplace_back(folder.name);
    return names;
}

// Every slot of every folder of the program's table, by name, and whether it holds a service.
std::map<std::string, bool> SlotStates() {
    std::map<std::string, bool> states;
    for (const engine::FolderEntry& folder : ApplicationEntry::Folders) {
        if (!folder.Slots) continue;
        for (const engine::ServiceSlotBase* slot : folder.Slots())
            states[std::string(slot->Name())] = slot->IsSet();
    }
    return states;
}

// The table is the layer order that the build and the include check state, over the folders that exist.
TEST(FolderTableTest, TheTableFollowsTheLayerOrderOfTheBuildAndOfTheIncludeCheck) {
    const fs::path src = GAME_SOURCE_DIR;
    const std::string cmake = ReadText(src.parent_path() / "CMakeLists.txt");
    std::smatch loop;
    ASSERT_TRUE(std::regex_search(cmake, loop, std::regex(R"(foreach\(dir ([a-z ]+)\))")));
    std::vector<std::string> built = Words(loop[1], std::regex(R"(([a-z]+))"));
    ASSERT_FALSE(built.empty());
    ASSERT_EQ(built.front(), "engine");
    built.erase(built.begin());

    const std::string check = ReadText(src.parent_path() / "scripts" / "check-layers");
    std::smatch game;
    ASSERT_TRUE(std::regex_search(check, game, std::regex(R"(GAME = \[([^\]]*)\])")));
    std::vector<std::string> checked = Words(game[1], std::regex(R"re("([a-z]+)")re"));
    ASSERT_FALSE(checked.empty());
    ASSERT_EQ(checked.back(), "main");
    checked.pop_back();
    EXPECT_EQ(checked, built) << "the include check and the build order the folders differently";

    std::vector<std::string> existing;
    for (const std::string& folder : built) {
        if (fs::exists(src / folder / "CMakeLists.txt")) existing.push_back(folder);
    }
    EXPECT_EQ(TableNames(), existing);
    for (const auto& entry : fs::directory_iterator(src)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_directory() || name == "engine" || name == "main") continue;
        EXPECT_NE(std::find(existing.begin(), existing.end(), name), existing.end())
            << "src/" << name << " is in neither the table nor the build's order";
    }
}

// The program's start-up on the harness, as ApplicationEntryTest runs it.
class CompositionTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        options.dataFolder = TempDir() / "data";
        options.clock = std::make_shared<engine::ManualClock>();
        options.maxFrames = 3;
        ApplicationEntry::Install(options);
    }
    void TearDown() override {
        playerdata_testing::GameSetUp::ResetGlobals(ApplicationEntry::Folders);
        EngineFixture::TearDown();
    }

    engine::ApplicationOptions options;
};

// Once the kept objects have woken, every slot holds its service, but those named as waiting for a
// subsystem still to be built.
TEST_F(CompositionTest, EverySlotIsFilledOrWaitsForASubsystemNotBuiltYet) {
    std::map<std::string, bool> states;
    GetEngine().AddPhaseHandler(engine::FramePhase::Update, [&] {
        if (GetEngine().GetTime().FrameCount() == 3) states = SlotStates();
    });
    ASSERT_EQ(engine::Application::Run(options), 0);
    ASSERT_FALSE(states.empty());

    for (const auto& [slot, set] : states) {
        const auto waiting = kWaiting.find(slot);
        if (waiting == kWaiting.end()) {
            EXPECT_TRUE(set) << slot
                             << " is empty: its folder's registration, or the one above, must fill it";
        } else {
            EXPECT_FALSE(set) << slot << " is filled: take it out of the waiting table";
        }
    }
    for (const auto& [slot, subsystem] : kWaiting) {
        SCOPED_TRACE(std::string(slot) + " waiting for " + std::string(subsystem));
        EXPECT_EQ(states.count(std::string(slot)), 1u) << "no such slot";
        EXPECT_EQ(kSubsystemsToCome.count(subsystem), 1u) << "not a subsystem still to come";
    }
}

// A test that composes the whole table and resets it leaves nothing behind for the next one.
TEST_F(CompositionTest, ResettingTheWholeTableLeavesEverySlotEmpty) {
    playerdata_testing::GameSetUp game;
    game.Start({.folders = ApplicationEntry::Folders});
    ApplicationEntry::OnInitializeAfterSceneLoad();
    for (const engine::FolderEntry& folder : ApplicationEntry::Folders) {
        if (!folder.Slots) continue;
        // A folder whose every slot waits for a subsystem to come has nothing to fill yet.
        bool anyFilled = false;
        bool allWaiting = true;
        for (const engine::ServiceSlotBase* slot : folder.Slots()) {
            anyFilled = anyFilled || slot->IsSet();
            allWaiting = allWaiting && kWaiting.contains(slot->Name());
        }
        EXPECT_TRUE(anyFilled || allWaiting) << "nothing of " << folder.name << " was filled";
    }

    game.Stop();
    for (const auto& [slot, set] : SlotStates()) EXPECT_FALSE(set) << slot << " outlived the reset";
}

// A scene start of a player past the tutorial loads the icon bundles through the icon manager of the
// kept managers, so that icon images show the bundle's pictures.
class SceneStartIconsTest : public playerdata_testing::SceneFlowFixture {
protected:
    void SetUp() override {
        options.folders = ApplicationEntry::Folders;
        SceneFlowFixture::SetUp();
        GetEngine().DontDestroyOnLoad(*GetEngine().Instantiate(Nimbel::UI::UITemplates::Managers));
    }
};

TEST_F(SceneStartIconsTest, TheHomeLoadsTheIconBundleThroughTheKeptManagers) {
    const engine::testing::TestBundle bundle =
        engine::testing::TestBundle("icon_material").Sprite("icon_material_3");
    const std::string hash(32, 'a');
    ASSERT_EQ(engine::bundle::BundleCache::Store({"icon_material", *engine::bundle::Hash128::Parse(hash)},
                                                 bundle.Crc(), bundle.Bytes()),
              engine::bundle::BundleResult::Success);
    UserManager::Instance().AssetBundle->AddDownloadedAssetBundle(
        AssetBundleManifestInfo("icon_material-" + hash + "-1"),
        AssetBundleInfo("icon_material", hash, bundle.Crc(), {}));
    User().UpdateUser(7, "pw");
    ASSERT_TRUE(User().Save());
    FinishTutorial();

    Manager().TransitionToHome(false);
    ASSERT_TRUE(FinishChange());
    ASSERT_EQ(ActiveScene(), "Home");
    ASSERT_NE(IconManager::Instance(), nullptr);
    EXPECT_EQ(IconManager::Instance()->HeldBundles(), std::vector<std::string>{"icon_material"});
    Nimbel::UI::IIconCache* icons = Nimbel::UI::UIServices::Icons.Get();
    ASSERT_EQ(icons, IconManager::Instance());
    const auto picture = icons->GetIcon(ItemType::Material, 3);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->name, "icon_material_3");
}

}  // namespace
