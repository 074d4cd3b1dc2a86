/*
 * Builds the effect test scene in code, presses its seven buttons through the canvas and checks
 * what appears. SetUp prepares templates and pictures first, then the effect and the places it
 * uses, and the button row last, once all parts are known. The test plays everything in one scene
 * and waits for one flight to end before starting the next, because it counts the movers alive at
 * that moment. Time passes by running frames, so durations are checked as frame counts.
 */
#include "title/debug/TestPuzzleEffect.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/stack/GlobalCanvas.h"
#include "assets/IconManager.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Camera.h"
#include "puzzle/effect/PuzzleHintEffect.h"
#include "puzzle/testing/LevelBuilder.h"
#include "title/testing/TitleFixture.h"

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// The effect test scene as a developer lays it out: the effects over a camera, a dummy item at (2, -1),
// a marker, the two flight ends and a row of buttons on the canvas.
class TestPuzzleEffectTest : public title_testing::TitleFixture {
protected:
    void SetUp() override {
        TitleFixture::SetUp();
        // Registered before the effect is built, so that the templates are there for whatever it
        // instantiates.
        PuzzleEffect::RegisterTemplates(GetEngine().GetTemplates());
        IconManager::Pictures pictures;
        pictures.treasureBox = engine::Sprite::Make("treasure_box", 64, 64);
        GetEngine().CreateObject("Icons").AddComponent<IconManager>(std::move(pictures));
        GameObject& cameraObject = GetEngine().CreateObject("StageCamera");
        cameraObject.GetTransform().SetPosition({0, 0, -10});
        auto& camera = cameraObject.AddComponent<engine::Camera>();
        camera.SetOrthographicSize(5);
        GameObject& scene = GetEngine().CreateObject("EffectScene");
        TestPuzzleEffect::Parts parts;
        parts.puzzleEffect = &PuzzleEffect::Build(scene, camera);
        // A rectangle of size 1 with its corner at (1.5, -1.5) has its centre at (2, -1), the
        // point the hint's flight must reach. The id 7 returns in the sprite name item_7.
        auto& level =
            GetEngine().Instantiate(puzzle::testing::MakeLevel({{7, engine::Rect(1.5f, -1.5f, 1, 1), 0}}));
        parts.dummyItem = level.GetComponentInChildren<Tarka::PuzzleItem>();
        parts.target = &scene.CreateChild("Marker").AddComponent<engine::SpriteRenderer>();
        // The test makes no tap on the stage, so the marker stays here, and the miss and the burst
        // are expected at this point. Being off the origin, it tells a real marker position from a
        // default one.
        parts.target->GetTransform().SetPosition({-3, 2, 0});
        parts.subjectTarget = &engine::RectTransform::Ensure(scene.CreateChild("Subject"));
        parts.subjectTarget->GetTransform().SetPosition({4, 4, 0});
        parts.itemTarget = &engine::RectTransform::Ensure(scene.CreateChild("Strip"));
        // The strip and the subject stand on opposite sides, at x -4 and 4, so a flight sent to
        // the wrong one fails the position check.
        parts.itemTarget->GetTransform().SetPosition({-4, 4, 0});

        // The row is put together outside the engine and handed over whole, so the component has
        // its buttons before it can wake.
        auto row = std::make_unique<GameObject>("EffectButtons");
        engine::RectTransform::Ensure(*row).SetSizeDelta({1800, 100});
        // Seven buttons from x -700 to 500 in steps of 200; at a width of 180 they keep a gap of
        // 20.
        float x = -700;
        // Each slot points at a field of parts, so the loop fills parts in place and has to run
        // before parts is moved into the component.
        for (auto [name, slot] : {std::pair{"AddTime", &parts.addTime},
                                  {"Penalty", &parts.penalty},
                                  {"Hint", &parts.hint},
                                  {"Found", &parts.found},
                                  {"ItemFound", &parts.itemFound},
                                  {"HintLoupe", &parts.hintLoupe},
                                  {"MissTap", &parts.missTap}}) {
            GameObject& object = row->CreateChild(name);
            auto& rect = engine::RectTransform::Ensure(object);
            rect.SetSizeDelta({180, 80});
            rect.SetAnchoredPosition({x, 0});
            x += 200;
            object.AddComponent<engine::Image>();
            *slot = &object.AddComponent<engine::Button>();
        }
        row->AddComponent<TestPuzzleEffect>(std::move(parts));
        GetEngine().Instantiate(std::move(row), &Nimbel::UI::GlobalCanvas::Instance()
                                                     ->GetGameObject()
                                                     .GetTransform()
                                                     .Find("Overlay")
                                                     ->GetGameObject()
                                                     .GetTransform());
        RunFrames(1);
        _effect = FindAll<PuzzleEffect>().at(0);
    }
    ::testing::AssertionResult Press(const std::string& button) {
        return _input.ClickButton("GlobalCanvas/Overlay/EffectButtons/" + button);
    }
    std::vector<PuzzleEffectMoveItem*> Movers() { return FindAll<PuzzleEffectMoveItem>(); }

    engine::Ref<PuzzleEffect> _effect;
};

TEST_F(TestPuzzleEffectTest, EachButtonPlaysItsEffectAtTheMarkerOrOnTheDummyItem) {
    const PuzzleEffect::Parts& parts = _effect->GetParts();

    ASSERT_TRUE(Press("AddTime"));
    // Both texts show TestSeconds, 15, with a plus for added time and a minus for the penalty.
    EXPECT_EQ(parts.extendTimeEffect->GetGameObject().GetComponent<engine::Text>()->GetText(), "+15 sec");
    EXPECT_TRUE(parts.timeParticle->IsPlaying());
    ASSERT_TRUE(Press("Penalty"));
    EXPECT_EQ(parts.penaltyEffect->GetGameObject().GetComponent<engine::Text>()->GetText(), "-15 sec");
    EXPECT_EQ(engine::RectTransform::Of(parts.penaltyEffect->GetGameObject())->AnchoredPosition(),
              Vector2(0, 40))
        << "no tap yet: above the screen's origin";

    ASSERT_TRUE(Press("MissTap"));
    EXPECT_TRUE(parts.missTap->IsPlaying());
    EXPECT_EQ(parts.missTap->GetTransform().Position(), Vector3(-3, 2, 0));

    // Found: the tap burst at the marker, the dummy's flight onto the subject's place.
    ASSERT_TRUE(Press("Found"));
    EXPECT_TRUE(parts.tapEffect->IsPlaying());
    EXPECT_EQ(parts.tapEffect->GetTransform().Position(), Vector3(-3, 2, 0));
    ASSERT_EQ(Movers().size(), 1u);
    // Held as a Ref because the mover is destroyed when it arrives; a plain pointer would be left
    // dangling.
    engine::Ref<PuzzleEffectMoveItem> found(Movers()[0]);
    EXPECT_EQ(found->SpriteRenderer()->GetSprite()->name, "item_7");
    RunFrames(60);
    EXPECT_TRUE(Movers().empty()) << "the flight has landed";

    // A heart drops from the marker and flies to the strip's place.
    ASSERT_TRUE(Press("ItemFound"));
    ASSERT_EQ(Movers().size(), 1u);
    engine::Ref<PuzzleEffectMoveItem> drop(Movers()[0]);
    Vector3 last;
    // The position is noted before each frame, and the loop stops once the Ref is empty, so last
    // holds the place just before the final frame. That is why the check allows 0.05. The limit of
    // 240 frames ends the loop if the drop does not arrive.
    for (int i = 0; i < 240 && drop; ++i) {
        last = drop->GetTransform().Position();
        RunFrames(1);
    }
    EXPECT_FALSE(drop) << "destroyed once it has arrived";
    EXPECT_NEAR(last.x, -4, 0.05f);
    EXPECT_NEAR(last.y, 4, 0.05f);

    // The hint's flight, from the subject's place to the dummy item.
    ASSERT_TRUE(Press("HintLoupe"));
    ASSERT_EQ(FindAll<PuzzleHintEffect>().size(), 1u);
    engine::Ref<PuzzleHintEffect> hint(FindAll<PuzzleHintEffect>()[0]);
    // The flight takes 1 s, which is 60 frames at 60 frames a second, so 70 leaves a small margin.
    RunFrames(70);
    // Unlike the movers, the hint is still alive after its flight, so its end position can be read
    // directly.
    ASSERT_TRUE(hint);
    EXPECT_NEAR(hint->GetTransform().Position().x, 2, 1e-3f);
    EXPECT_NEAR(hint->GetTransform().Position().y, -1, 1e-3f);

    // The suggestion: the highlight over the dummy's half of the stage for 3 s, then gone.
    engine::SpriteRenderer& highlight = *parts.suggestionEffect;
    ASSERT_TRUE(Press("Hint"));
    EXPECT_TRUE(highlight.GetGameObject().ActiveSelf());
    EXPECT_GT(highlight.WorldBounds().center.x, 0) << "the dummy item stands right of the middle";
    // The two checks enclose the 3 s of the highlight: it must still show after 150 frames and be
    // gone after 210, which at 60 frames a second is 2.5 s and 3.5 s.
    RunFrames(150);
    EXPECT_TRUE(highlight.GetGameObject().ActiveSelf());
    RunFrames(60);
    EXPECT_FALSE(highlight.GetGameObject().ActiveSelf());
}

}  // namespace
