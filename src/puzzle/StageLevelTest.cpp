/*
 * Covers the path names of stage nodes, the entries looked up by them, and what hidden objects do
 * with them: colour, bounds and lit materials. The fixture builds one small hierarchy whose order
 * of creation fixes the sibling indices, and the expected paths spell those indices out. The
 * lighting test joins the parts: the stage supplies the lightmap values, the background the
 * camera's light, and the hidden object writes both to its renderer's material.
 */
#include "puzzle/StageLevel.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/EngineFixture.h"
#include "engine/world/Camera.h"
#include "engine/world/Material.h"
#include "engine/world/SpriteRenderer.h"
#include "puzzle/HiddenObject.h"
#include "puzzle/StageBackground.h"

namespace {

using TarkaAssets::HiddenObjectId;
using TarkaAssets::StageLevel;

class StageLevelTest : public engine::testing::EngineFixture {
protected:
    // Root > [A, Targets > [B, C, D, Cup (marked), E (marked, inactive)], F (marked)]
    void SetUp() override {
        EngineFixture::SetUp();
        root = &GetEngine().CreateObject("Stage");
        stage = &root->AddComponent<StageLevel>();
        // Indices follow creation order: A is 0, Targets 1 and F 2 below the root, and B, C and D
        // put Cup at 3. Adding a child ahead of these changes the expected paths.
        root->CreateChild("A");
        targets = &root->CreateChild("Targets");
        for (const char* name : {"B", "C", "D"}) targets->CreateChild(name);
        cup = &targets->CreateChild("Cup");
        cup->AddComponent<HiddenObjectId>();
        auto& hidden = targets->CreateChild("E");
        hidden.AddComponent<HiddenObjectId>();
        hidden.SetActive(false);
        root->CreateChild("F").AddComponent<HiddenObjectId>();
    }
    engine::GameObject* root = nullptr;
    engine::GameObject* targets = nullptr;
    engine::GameObject* cup = nullptr;
    StageLevel* stage = nullptr;
};

TEST_F(StageLevelTest, NodesAreNamedByTheirPathWithSiblingIndices) {
    EXPECT_EQ(StageLevel::GetIdentifier(root->GetTransform(), root->GetTransform()), "");
    EXPECT_EQ(StageLevel::GetIdentifier(cup->GetTransform(), root->GetTransform()), "/Targets1/Cup3");
    // With the arguments swapped, the walk climbs from the root to its missing parent without
    // meeting Cup, and throws.
    EXPECT_THROW(StageLevel::GetIdentifier(root->GetTransform(), cup->GetTransform()), std::invalid_argument);
}

TEST_F(StageLevelTest, RenderInfoListsTheActiveMarkedObjectsAndLookupsMatchTheirPathExactly) {
    stage->SaveRenderInfo();
    // E is inactive and takes neither an entry nor a number, so F follows Cup directly as 001.
    EXPECT_EQ(stage->RenderInfos(),
              (std::vector<StageLevel::RenderInfo>{{"/Targets1/Cup3", "000"}, {"/F2", "001"}}));
    EXPECT_EQ(stage->GetRenderInfo(cup->GetTransform()).maskFileName, "000");

    // The first entry differs from the real path only in letter case. A search that ignored case
    // would stop there and return tiling 1, 1 instead of 2, 3.
    stage->SetLightingInfos(
        {{"/targets1/cup3", {1, 1, 0, 0}, "", true, 0.5f}, {"/Targets1/Cup3", {2, 3, 4, 5}, "t", false, 1}});
    EXPECT_EQ(stage->GetLightingInfo(cup->GetTransform()).lightMapUV, engine::Vector4(2, 3, 4, 5));
    EXPECT_EQ(stage->GetLightingInfo(targets->GetTransform()), StageLevel::LightingInfo{});
}

TEST_F(StageLevelTest, AMarkedObjectWritesItsColourWithTheMaterialsAlphaOrOpaque) {
    auto& marked = *cup->GetComponent<HiddenObjectId>();
    marked.SetBaseColor({0.2f, 0.4f, 0.6f, 1});
    auto& clear = cup->AddComponent<engine::SpriteRenderer>();
    auto& faded = cup->CreateChild("Faded").AddComponent<engine::SpriteRenderer>();
    auto shared = std::make_shared<engine::Material>("Lit");
    shared->SetColor("_Color", {1, 1, 1, 0.4f});
    faded.SetSharedMaterial(shared);

    marked.OnValidate();
    // No shared material was set on this renderer, so its alpha is 1; the child's renderer takes
    // 0.4 from its shared "_Color".
    EXPECT_EQ(clear.GetMaterial()->GetColor("_BaseColor"), engine::Color(0.2f, 0.4f, 0.6f, 1));
    EXPECT_EQ(faded.GetMaterial()->GetColor("_BaseColor"), engine::Color(0.2f, 0.4f, 0.6f, 0.4f));
    EXPECT_EQ(shared->GetColor("_BaseColor"), engine::Color());  // the shared material is left alone
}

TEST_F(StageLevelTest, AHiddenObjectsBoxCoversItsRenderersAndItsViewportBoxStaysOnScreen) {
    auto& object = GetEngine().CreateObject("Vase");
    auto& body = object.AddComponent<engine::SpriteRenderer>();
    body.SetSprite(engine::Sprite::Make("body", 200, 200));
    auto& lid = object.CreateChild("Lid").AddComponent<engine::SpriteRenderer>();
    lid.SetSprite(engine::Sprite::Make("lid", 100, 100));
    lid.GetTransform().SetPosition({3, 0, 0});
    auto& hidden = object.AddComponent<HiddenObject>();
    hidden.Init();
    EXPECT_EQ(hidden.Renderers().size(), 2u);
    // At 100 pixels a unit the body spans -1 to 1 on both axes. The lid is 1 unit wide and centred
    // at x = 3, so it spans 2.5 to 3.5, and the joint box runs from -1 to 3.5 in x.
    EXPECT_EQ(hidden.Bounds.Min(), engine::Vector3(-1, -1, 0));
    EXPECT_EQ(hidden.Bounds.Max(), engine::Vector3(3.5f, 1, 0));

    auto& camera = GetEngine().CreateObject("Camera").AddComponent<engine::Camera>();
    camera.GetTransform().SetPosition({0, 0, -10});
    camera.SetOrthographicSize(2);
    camera.SetAspect(1);
    hidden.UpdateBounds(camera);
    // An orthographic size of 2 with aspect 1 shows -2 to 2 on both axes, so a coordinate v maps
    // to (v + 2) / 4. Thus -1 gives 0.25 and 1 gives 0.75, while 3.5 would give 1.375 and is cut
    // to 1.
    EXPECT_FLOAT_EQ(hidden.BoundsInViewport.Min().x, 0.25f);
    EXPECT_FLOAT_EQ(hidden.BoundsInViewport.Max().x, 1.0f);  // 3.5 lies off screen
    EXPECT_FLOAT_EQ(hidden.BoundsInViewport.Min().y, 0.25f);
    EXPECT_FLOAT_EQ(hidden.BoundsInViewport.Max().y, 0.75f);
}

TEST_F(StageLevelTest, LightingGivesEachRendererItsOwnLitMaterial) {
    auto& object = *cup;
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.SetSharedMaterial(std::make_shared<engine::Material>("Unlit", "cup_tex"));
    auto& hidden = object.AddComponent<HiddenObject>();
    hidden.Color = {0.5f, 0.5f, 0.5f, 1};
    hidden.Init();
    // The path must be Cup's identifier below the stage root, or the lookup yields an empty entry.
    // The entry is transparent, which selects the alpha shader, and its 0.3 replaces the colour's
    // own alpha of 1.
    stage->SetLightingInfos({{"/Targets1/Cup3", {2, 3, 4, 5}, "", true, 0.3f}});

    auto& background = root->AddComponent<StageBackground>();
    TarkaAssets::StageCameraInfo info;
    info.exposure = 1.2f;
    info.IsDirectionalLight = true;
    info.lightDirection = {0, -1, 0};
    background.UpdateByCameraInfo(info);

    std::string asked;
    hidden.SetLightingInfo(*stage, background, [&](std::string_view name) {
        // Copies the name, since the view need not outlive the call. Returning no texture shows
        // that the other material values are written without one.
        asked = name;
        return nullptr;
    });
    const auto& material = *renderer.GetMaterial();
    EXPECT_EQ(material.ShaderName(), "Shader Graphs/HiddenObjectAlpha");
    EXPECT_EQ(material.GetColor("BaseColor"), engine::Color(0.5f, 0.5f, 0.5f, 0.3f));
    EXPECT_EQ(material.GetVector("LightMap_Tiling"), engine::Vector4(2, 3, 0, 0));
    EXPECT_EQ(material.GetVector("LightMap_Offset"), engine::Vector4(4, 5, 0, 0));
    EXPECT_EQ(material.GetFloat("Exposure"), 1.2f);
    EXPECT_EQ(material.GetFloat("Intensity"), 0.5f);
    EXPECT_EQ(material.GetFloat("IsDirectionalLight"), 1.0f);
    EXPECT_EQ(material.GetVector("LightDir"), engine::Vector4(0, -1, 0, 0));
    EXPECT_EQ(asked, "cup_tex");
}

}  // namespace
