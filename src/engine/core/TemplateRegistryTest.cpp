/*
 * Checks templates both through the engine's Instantiate and directly on the registry. The fixture
 * registers one Dialog template whose factory counts its runs in `builds`, so a test can tell a
 * real build from a mere read of the settings. The cases cover trees placed under a parent or at
 * the root, unknown names, and a record that holds only data.
 */
#include "engine/core/TemplateRegistry.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/EngineFixture.h"

namespace engine {
namespace {

class Dialog : public Component {
public:
    int value = 0;
    bool awake = false;

protected:
    void Awake() override { awake = true; }
};

struct DialogSettings {
    float width = 0;
    bool modal = false;
};

class TemplateRegistryTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        GetEngine().GetTemplates().Register(
            "Dialog",
            [this] {
                ++builds;
                // Made directly and not through CreateObject, because Build throws when the root
                // is already in a scene.
                auto root = std::make_unique<GameObject>("Dialog");
                root->AddComponent<Dialog>();
                root->CreateChild("Container").CreateChild("Title");
                return root;
            },
            DialogSettings{320, true});
    }
    int builds = 0;
};

TEST_F(TemplateRegistryTest, InstantiatingBuildsAFreshAwakeTree) {
    auto& canvas = GetEngine().CreateObject("Canvas");
    canvas.GetTransform().SetLocalPosition({100, 0, 0});
    Dialog* first = GetEngine().Instantiate<Dialog>("Dialog", &canvas.GetTransform());
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->awake);
    first->value = 7;
    first->GetTransform().SetLocalPosition({5, 0, 0});
    // The canvas's 100 plus the dialog's own 5 on x.
    EXPECT_EQ(first->GetTransform().Position(), (Vector3{105, 0, 0}))
        << "local values are kept under the parent";
    EXPECT_NE(first->GetTransform().Find("Container/Title"), nullptr);

    GameObject* second = GetEngine().Instantiate("Dialog");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetTransform().Parent(), nullptr);
    // The first dialog's value was set to 7 above, which would show here if the two shared any
    // state.
    EXPECT_EQ(second->GetComponent<Dialog>()->value, 0) << "each instance is built anew";
    EXPECT_EQ(builds, 2);
    // The second dialog is a root of its own, so this path leads only to the first.
    EXPECT_EQ(Find("Canvas/Dialog"), &first->GetGameObject());
}

TEST_F(TemplateRegistryTest, UnknownNamesGiveNothing) {
    auto& templates = GetEngine().GetTemplates();
    EXPECT_EQ(GetEngine().Instantiate("Missing"), nullptr);
    EXPECT_EQ(GetEngine().Instantiate<Dialog>("Missing"), nullptr);
    EXPECT_EQ(templates.Build("Missing"), nullptr);
    EXPECT_EQ(templates.Settings<DialogSettings>("Missing"), nullptr);
    // A failed Instantiate must not leave an empty object behind in the active scene.
    EXPECT_EQ(GetEngine().GetScenes().ActiveScene().RootCount(), 0u);
}

TEST_F(TemplateRegistryTest, SettingsAreReadWithoutBuilding) {
    auto& templates = GetEngine().GetTemplates();
    const DialogSettings* settings = templates.Settings<DialogSettings>("Dialog");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->width, 320);
    EXPECT_TRUE(settings->modal);
    // The pointer form of any_cast gives null on a type mismatch, where the value form would
    // throw; the type has to match exactly, without conversions.
    EXPECT_EQ(templates.Settings<int>("Dialog"), nullptr) << "settings of another type are not there";
    EXPECT_EQ(builds, 0);

    // A data-only template: settings without a factory.
    templates.Register("Level1", nullptr, nlohmann::json{{"targets", 12}});
    ASSERT_NE(templates.Settings<nlohmann::json>("Level1"), nullptr);
    EXPECT_EQ(templates.Settings<nlohmann::json>("Level1")->at("targets"), 12);
    // The name is registered, yet with no factory there is no tree to instantiate.
    EXPECT_EQ(GetEngine().Instantiate("Level1"), nullptr);
}

}  // namespace
}  // namespace engine
