/*
 * Checks the puzzle's visual effects by running them frame by frame in a test engine and comparing
 * positions, scales, sprites and lifetimes with worked-out numbers. The fixture sets up resources,
 * templates, icons and one camera; each of its tests then builds an effect, which has to see a
 * frame at the starting camera size before the camera is changed. Durations are counted in frames
 * at 60 to the second, with small allowances for where a task starts or ends within a frame. The
 * curve has a separate test that needs no engine.
 */
#include "puzzle/effect/PuzzleEffect.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "app/UIServices.h"
#include "app/text/TextManager.h"
#include "assets/IconManager.h"
#include "engine/core/Engine.h"
#include "engine/core/FramePhase.h"
#include "engine/core/Transform.h"
#include "engine/platform/Resources.h"
#include "engine/testing/EngineFixture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "puzzle/effect/PuzzleHintEffect.h"
#include "puzzle/testing/LevelBuilder.h"

namespace {

using engine::Vector2;
using engine::Vector3;

class PuzzleEffectTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Resources::SetRoot(GAME_RESOURCES_DIR);
        TextManager::Instance().LoadFromFile("en");
        PuzzleEffect::RegisterTemplates(GetEngine().GetTemplates());
        IconManager::Pictures pictures;
        pictures.ruby = engine::Sprite::Make("ruby", 64, 64);
        pictures.treasureBox = engine::Sprite::Make("treasure_box", 64, 64);
        GetEngine().CreateObject("Icons").AddComponent<IconManager>(std::move(pictures));
        engine::GameObject& cameraObject = GetEngine().CreateObject("Camera");
        cameraObject.GetTransform().SetPosition({0, 0, -10});
        _camera = engine::Ref<engine::Camera>(cameraObject.AddComponent<engine::Camera>());
        // Size 5 is the reference for the zoom checks: the tests that later set 2.5 expect a
        // factor of 2.5 / 5 = 0.5.
        _camera->SetOrthographicSize(5);
        _camera->SetAspect(0.5625f);
    }
    // The service slots are reached through a static call, so they are reset here to keep one
    // test's services out of the next. This comes after the engine's own teardown, so that objects
    // destroyed there can still use them.
    void TearDown() override {
        EngineFixture::TearDown();
        Nimbel::UI::UIServices::Slots().Reset();
    }

    // The effect on its first frame done, so that it knows the camera's starting size.
    PuzzleEffect& Effect(bool screenSpaceOverlay = false) {
        PuzzleEffect::BuildOptions options;
        options.screenSpaceOverlay = screenSpaceOverlay;
        options.timeParticlePosition = {1, 4, 0};
        engine::GameObject& scene = GetEngine().CreateObject("Scene");
        PuzzleEffect& effect = PuzzleEffect::Build(scene, *_camera, options);
        RunFrames(1);
        return effect;
    }

    // Builds a level whose single item has id 7, which is where the sprite name item_7 comes from.
    // Each call adds another level and leaves the earlier ones in place.
    Tarka::PuzzleItem& Item(engine::Rect rect) {
        auto& level = GetEngine().Instantiate(puzzle::testing::MakeLevel({{7, rect, 0}}));
        return *level.GetComponentInChildren<Tarka::PuzzleItem>();
    }

    std::vector<PuzzleEffectMoveItem*> Movers() { return FindAll<PuzzleEffectMoveItem>(); }

    // Runs frames until the task ends, calling `each` at the end of every frame, before that frame's
    // destroys, so that it sees a mover's last place; the frames it took.
    int RunTask(engine::Task<void>& task, const std::function<void()>& each, int maxFrames = 600) {
        // The handler refers to the caller's function and must not outlive this call, hence the
        // removal after the loop.
        const auto watch = GetEngine().AddPhaseHandler(engine::FramePhase::EndOfFrame, each);
        int frames = 0;
        while (!task.IsCompleted() && frames < maxFrames) {
            RunFrames(1);
            ++frames;
        }
        GetEngine().RemovePhaseHandler(watch);
        // A task that never ends leaves the loop at maxFrames, by default 600 or ten seconds, and
        // fails here instead of hanging the test.
        EXPECT_TRUE(task.IsCompleted());
        return frames;
    }

    engine::Camera& Camera() { return *_camera; }

private:
    engine::Ref<engine::Camera> _camera;
};

TEST_F(PuzzleEffectTest, AFoundItemArcsOntoItsSlotIn0_9sTurningAwayFromItsSide) {
    struct Case {
        float itemX;
        Vector3 slot;
        float turn;
    };
    // The slot right of the item turns it by -190 degrees, left of it or straight above by +190; the slot
    // may lie above the top of the arc (the HUD) or below it.
    const Case cases[] = {
        {-2, {3, 4, 0}, -190}, {3, {-2, 4, 0}, 190}, {1, {1, 4, 0}, 190}, {0, {2, -3, 0}, -190}};
    PuzzleEffect& effect = Effect();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.itemX);
        // The item's sprite is drawn at (itemX, -1).
        Tarka::PuzzleItem& item = Item(engine::Rect(c.itemX - 0.5f, -1.5f, 1, 1));
        engine::Task<void> flight = effect.FoundItemAnimation(item, c.slot, {});
        ASSERT_EQ(Movers().size(), 1u);
        // The reference turns false once the mover is destroyed, which the frame handler below
        // relies on.
        engine::Ref<PuzzleEffectMoveItem> mover(Movers()[0]);
        EXPECT_EQ(mover->SpriteRenderer()->GetSprite()->name, "item_7");

        float turned = 0;
        float lastAngle = mover->GetTransform().LocalEulerAngles().z;
        std::vector<Vector3> path;
        int frames = RunTask(flight, [&] {
            if (!mover) return;
            const float angle = mover->GetTransform().LocalEulerAngles().z;
            // Brings each frame's change into -180 to 180, so that passing 0 or 360 does not count
            // as almost a full turn: from 350 to 10 gives (-340 + 540) mod 360 - 180 = 20. The
            // steps are summed because the end angle alone cannot tell -190 from 170.
            turned += std::fmod(angle - lastAngle + 540.0f, 360.0f) - 180.0f;
            lastAngle = angle;
            path.push_back(mover->GetTransform().Position());
        });
        // 0.9 s at 60 frames a second is 54 frames; one more is allowed for the task to finish.
        EXPECT_GE(frames, 54);
        EXPECT_LE(frames, 55);
        EXPECT_NEAR(turned, c.turn, 0.01f);
        ASSERT_GE(path.size(), 54u);
        // Two units above the item at half time, sideways at an even pace, and onto the slot at the end.
        EXPECT_NEAR(path[26].y, 1, 0.01f);
        // Index 26 is the 27th sample, so 27 of 54 frames have passed. For the first case x is -2
        // + 5 * 0.5 = 0.5.
        EXPECT_NEAR(path[26].x, c.itemX + (c.slot.x - c.itemX) * 27 / 54.0f, 0.01f);
        EXPECT_NEAR(path.back().x, c.slot.x, 1e-4f);
        EXPECT_NEAR(path.back().y, c.slot.y, 1e-4f);
        // The path stays between the lowest and highest of the start at -1, the arc's top at 1 and
        // the slot, so it neither overshoots the slot nor dips under the start.
        for (const Vector3& p : path) {
            EXPECT_LE(p.y, std::max(1.0f, c.slot.y) + 1e-4f);
            EXPECT_GE(p.y, std::min(-1.0f, c.slot.y) - 1e-4f);
        }
        RunFrames(1);
        EXPECT_TRUE(Movers().empty());
    }
}

TEST_F(PuzzleEffectTest, ACancelledFoundFlightStopsWhereItIsAndLeavesItsMover) {
    PuzzleEffect& effect = Effect();
    Tarka::PuzzleItem& item = Item(engine::Rect(0, 0, 1, 1));
    engine::CancellationSource lifetime;
    engine::Task<void> flight = effect.FoundItemAnimation(item, {3, 4, 0}, lifetime.Token());
    // Ten of the flight's 54 frames, so the cancel falls well inside it.
    RunFrames(10);
    lifetime.Cancel();
    RunFrames(1);
    ASSERT_TRUE(flight.IsCompleted());
    EXPECT_EQ(flight.Status(), engine::TaskStatus::Canceled);
    ASSERT_EQ(Movers().size(), 1u);
    const Vector3 stopped = Movers()[0]->GetTransform().Position();
    // Thirty more frames show that nothing still moves the mover and that no delayed destroy
    // removes it.
    RunFrames(30);
    ASSERT_EQ(Movers().size(), 1u);
    EXPECT_EQ(Movers()[0]->GetTransform().Position(), stopped);
}

TEST_F(PuzzleEffectTest, TheDropsOfAFindRestInTurnThenFlyToTheStripIn0_65s) {
    PuzzleEffect& effect = Effect();
    const std::vector<DroppedItemData> drops = {
        {ItemData(ItemType::Ruby, 1, 5), false},
        {ItemData(ItemType::Ruby, 1, 3), false},
        {ItemData(ItemType::Ruby, 1, 1), false},
        DroppedItemData::Treasure(),
    };
    const Vector3 start{1, -2, 0};
    const Vector3 strip{-3, 6, 0};
    // What the frame handler gathers about one drop: the length of its longest pause, counted in
    // frames, and how many frames it moves from the end of that pause on. The last place and scale
    // outlive the mover, which is gone when they are checked.
    struct Track {
        engine::Ref<PuzzleEffectMoveItem> mover;
        Vector3 last;
        int still = 0;
        int longestStill = 0;
        int movingAfterRest = 0;
        float lastScale = 0;
    };
    std::vector<Track> tracks;
    std::vector<engine::Task<void>> flights;
    // The flights are started together and differ in their index k alone, which sets how long each
    // waits before it leaves.
    for (size_t k = 0; k < drops.size(); ++k) {
        PuzzleEffectMoveItem* mover = effect.CreateDroppedItemAnimation(drops[k]);
        ASSERT_NE(mover, nullptr);
        EXPECT_EQ(mover->SpriteRenderer()->GetSprite()->name, k == 3 ? "treasure_box" : "ruby");
        tracks.push_back({engine::Ref<PuzzleEffectMoveItem>(mover), mover->GetTransform().Position()});
        flights.push_back(effect.DropAnimation(*mover, start, strip, static_cast<int32_t>(k), {}));
    }
    const auto watch = GetEngine().AddPhaseHandler(engine::FramePhase::EndOfFrame, [&] {
        for (Track& t : tracks) {
            if (!t.mover) continue;
            const Vector3 now = t.mover->GetTransform().Position();
            // Exact comparison is meant: a resting drop is not written to or gets the same value
            // again, so any difference is movement.
            if (now == t.last) {
                ++t.still;
            } else {
                // A pause is recorded when movement ends it. The order matters: the longest pause
                // is updated before the next line tests it, so that the first frame of the flight
                // is already counted. Pauses of ten frames or fewer do not count as the rest,
                // which keeps the spawn's own movement out of the flight.
                if (t.still > t.longestStill) t.longestStill = t.still;
                if (t.longestStill > 10) ++t.movingAfterRest;
                t.still = 0;
            }
            t.last = now;
            t.lastScale = t.mover->GetTransform().LocalScale().x;
        }
    });
    // The last drop needs 84 frames of rest and 39 of flight besides its spawn, so 400 frames
    // leave ample room for all four.
    RunFrames(400);
    GetEngine().RemovePhaseHandler(watch);
    for (size_t k = 0; k < tracks.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(flights[k].IsCompleted());
        EXPECT_FALSE(tracks[k].mover);
        // The spawn's own 0.3 s of rest, then 0.2 s + 0.3 s per earlier drop: 0.5, 0.8, 1.1 and 1.4 s.
        const int expectedRest = static_cast<int>(std::lround((0.5 + 0.3 * static_cast<double>(k)) * 60));
        // In frames the expected rests are 30, 48, 66 and 84; for k = 3 that is (0.5 + 0.9) * 60 =
        // 84.
        EXPECT_NEAR(tracks[k].longestStill, expectedRest, 2);
        // The flight's 0.65 s are 39 frames.
        EXPECT_NEAR(tracks[k].movingAfterRest, 39, 1);
        EXPECT_NEAR(tracks[k].last.x, strip.x, 1e-3f);
        EXPECT_NEAR(tracks[k].last.y, strip.y, 1e-3f);
        EXPECT_NEAR(tracks[k].lastScale, 0.35f, 1e-3f);
    }
}

TEST_F(PuzzleEffectTest, TheHintFliesFromItsButtonToTheItemInOneSecondAndBurstsThere) {
    PuzzleEffect& effect = Effect();
    const Vector3 target{3, -2, -0.5f};
    const Vector2 button{-4, 7};
    engine::Task<void> flight = effect.PlayMoveHintEffect(target, button, 1.0f);
    std::vector<PuzzleHintEffect*> hints = FindAll<PuzzleHintEffect>();
    ASSERT_EQ(hints.size(), 1u);
    engine::Ref<PuzzleHintEffect> hint(hints[0]);
    // The hint starts at the button's x and y but already at the target's depth, so z stays at
    // -0.5 during the flight.
    EXPECT_EQ(hint->GetTransform().Position(), Vector3(-4, 7, -0.5f));

    RunFrames(30);
    // Quartic out: fifteen sixteenths of the way at half time.
    const Vector3 half = hint->GetTransform().Position();
    // 1 - (1 - 0.5)^4 = 0.9375, which puts the hint at x = 2.5625 and y = -1.4375 after 30 of 60
    // frames.
    EXPECT_NEAR(half.x, -4 + 7 * 0.9375f, 0.01f);
    EXPECT_NEAR(half.y, 7 - 9 * 0.9375f, 0.01f);
    ASSERT_NE(hint->Trail(), nullptr);
    EXPECT_TRUE(hint->Trail()->IsPlaying());
    EXPECT_FALSE(hint->Explosion()->IsPlaying());

    RunTask(flight, [] {});
    const Vector3 end = hint->GetTransform().Position();
    EXPECT_NEAR(end.x, target.x, 1e-4f);
    EXPECT_NEAR(end.y, target.y, 1e-4f);
    EXPECT_EQ(end.z, target.z);
    // Arrival hides the sprite and stops the trail from emitting, but the object has to stay for
    // the burst to play.
    EXPECT_FALSE(hint->Sprite()->Enabled());
    EXPECT_FALSE(hint->Trail()->IsEmitting());
    EXPECT_TRUE(hint->Explosion()->IsPlaying());
    // Gone two seconds later, not before.
    RunFrames(115);
    // Two seconds are 120 frames: after 115 the effect must still be there, after 125 it must be
    // gone.
    EXPECT_TRUE(hint);
    RunFrames(10);
    EXPECT_FALSE(hint);
}

TEST_F(PuzzleEffectTest, ThePenaltyPopupStands40UnitsAboveTheTapAndExtensionsReplay) {
    PuzzleEffect& effect = Effect();
    PuzzleTimeEffect& penalty = *effect.GetParts().penaltyEffect;
    PuzzleTimeEffect& extend = *effect.GetParts().extendTimeEffect;
    EXPECT_FALSE(penalty.GetGameObject().ActiveSelf());
    EXPECT_FALSE(extend.GetGameObject().ActiveSelf());

    effect.ShowPenalty({100, 200}, 5);
    EXPECT_TRUE(penalty.GetGameObject().ActiveSelf());
    // The tap's y of 200 plus 40 gives 240; x is unchanged.
    EXPECT_EQ(engine::RectTransform::Of(penalty.GetGameObject())->AnchoredPosition(), Vector2(100, 240));
    const auto* penaltyText = penalty.GetGameObject().GetComponent<engine::Text>();
    EXPECT_EQ(penaltyText->GetText(), "-5 sec");
    const auto& triggers = penalty.GetParts().animator->TriggerLog();
    ASSERT_FALSE(triggers.empty());
    EXPECT_EQ(triggers.back(), "Show");

    engine::ParticleSystem& particle = *effect.GetParts().timeParticle;
    // Taken before the camera moves, as the fixed screen point that the particles are compared
    // with in both rounds.
    const Vector3 screenPoint = Camera().WorldToScreenPoint({1, 4, 0});
    for (int32_t seconds : {30, 15}) {
        SCOPED_TRACE(seconds);
        // The log keeps growing over both rounds, so the check compares with the count before the
        // call; the second round shows that a popup already active plays again.
        const size_t shows = extend.GetParts().animator->TriggerLog().size();
        effect.PlayTimeExtendEffect(seconds);
        EXPECT_EQ(extend.GetGameObject().GetComponent<engine::Text>()->GetText(),
                  "+" + std::to_string(seconds) + " sec");
        EXPECT_EQ(extend.GetParts().animator->TriggerLog().size(), shows + 1);
        EXPECT_TRUE(particle.GetGameObject().ActiveSelf());
        EXPECT_TRUE(particle.IsPlaying());
        EXPECT_TRUE(effect.GetParts().timeParticle2->IsPlaying());
        // The particles keep their screen point and their size on screen while the camera pans and zooms.
        Camera().GetTransform().SetPosition({2, -1, -10});
        Camera().SetOrthographicSize(2.5f);
        RunFrames(1);
        const Vector3 seen = Camera().WorldToScreenPoint(particle.GetTransform().Position());
        EXPECT_NEAR(seen.x, screenPoint.x, 0.01f);
        EXPECT_NEAR(seen.y, screenPoint.y, 0.01f);
        // Half the orthographic size makes the world look twice as large, so a scale of 0.5 keeps
        // the particles the same size on screen.
        EXPECT_FLOAT_EQ(particle.GetTransform().LocalScale().x, 0.5f);
        EXPECT_FLOAT_EQ(effect.GetParts().timeParticle2->GetTransform().LocalScale().x, 0.5f);
        // Puts the camera back so that the second round starts from the same view as the first.
        Camera().GetTransform().SetPosition({0, 0, -10});
        Camera().SetOrthographicSize(5);
        RunFrames(120);
    }
}

TEST_F(PuzzleEffectTest, TapBurstsKeepTheirSizeOnScreenAndTheMissMarkDoesNot) {
    PuzzleEffect& effect = Effect();
    // Zoomed in to half the starting size before the tap, so the bursts are expected at scale 0.5
    // and the miss mark at 1.
    Camera().SetOrthographicSize(2.5f);
    effect.AddTapEffect({1.5f, -2});
    for (engine::ParticleSystem* burst :
         {effect.GetParts().tapEffect.Get(), effect.GetParts().tapEffect2.Get()}) {
        EXPECT_TRUE(burst->GetGameObject().ActiveSelf());
        EXPECT_TRUE(burst->IsPlaying());
        EXPECT_EQ(burst->GetTransform().Position(), Vector3(1.5f, -2, 0));
        EXPECT_EQ(burst->GetTransform().LocalScale(), Vector3(0.5f, 0.5f, 0.5f));
    }
    effect.ShowMissTap({-1, 2, 0.25f});
    engine::ParticleSystem& miss = *effect.GetParts().missTap;
    EXPECT_TRUE(miss.IsPlaying());
    EXPECT_EQ(miss.GetTransform().Position(), Vector3(-1, 2, 0.25f));
    EXPECT_EQ(miss.GetTransform().LocalScale(), Vector3(1, 1, 1));
}

TEST_F(PuzzleEffectTest, WithScreenPositionsAFlightFollowsItsHudTargetWhileTheCameraPans) {
    PuzzleEffect& effect = Effect(true);
    Tarka::PuzzleItem& item = Item(engine::Rect(-0.5f, -0.5f, 1, 1));
    const Vector2 slot{500, 900};
    engine::Task<void> flight = effect.FoundItemAnimation(item, {slot.x, slot.y, 0}, {});
    engine::Ref<PuzzleEffectMoveItem> mover(Movers().at(0));
    RunFrames(20);
    // The camera moves while the flight is under way, so a target worked out once at the start
    // would miss.
    Camera().GetTransform().SetPosition({3, 1, -10});
    Vector3 last;
    RunTask(flight, [&] {
        if (mover) last = mover->GetTransform().Position();
    });
    // Computed with the moved camera: the mover has to end where the slot appears now, not where
    // it appeared at the start.
    const Vector3 expected = Camera().ScreenToWorldPoint({slot.x, slot.y, 0});
    EXPECT_NEAR(last.x, expected.x, 1e-3f);
    EXPECT_NEAR(last.y, expected.y, 1e-3f);
    // Without the overlay a screen position is taken as the world point itself.
    EXPECT_EQ(Effect(false).ScreenToWorld(slot), Vector3(slot.x, slot.y, 0));
}

TEST_F(PuzzleEffectTest, TheSuggestionLightsTheHalfOfTheStageThatHoldsTheItem) {
    PuzzleEffect& effect = Effect();
    engine::SpriteRenderer& highlight = *effect.GetParts().suggestionEffect;
    EXPECT_FALSE(highlight.GetGameObject().ActiveSelf());
    // The stage is 20.48 wide around x = 0, so each half is 10.24 wide with its centre at -5.12 or
    // 5.12.
    const engine::Bounds stage({0, 0.5f, 0}, {20.48f, 15.36f, 0});
    struct Case {
        float itemX;
        float x;
    };
    // The third case fixes the tie: an item exactly on the middle line counts as left.
    for (const Case& c : {Case{4, 5.12f}, Case{-4, -5.12f}, Case{0, -5.12f}}) {
        SCOPED_TRACE(c.itemX);
        Tarka::PuzzleItem& item = Item(engine::Rect(c.itemX - 0.5f, 1, 1, 1));
        effect.PlaySuggestEffect(item, stage);
        EXPECT_TRUE(highlight.GetGameObject().ActiveSelf());
        const engine::Bounds drawn = highlight.WorldBounds();
        EXPECT_NEAR(drawn.center.x, c.x, 1e-4f);
        EXPECT_NEAR(drawn.center.y, 0.5f, 1e-4f);
        EXPECT_NEAR(drawn.Size().x, 10.24f, 1e-3f);
        EXPECT_NEAR(drawn.Size().y, 15.36f, 1e-3f);
        effect.FinishSuggestEffect();
        EXPECT_FALSE(highlight.GetGameObject().ActiveSelf());
    }
    // The alpha follows the curve; the colour stays.
    highlight.SetColor({0.2f, 0.4f, 0.6f, 1});
    for (float progress : {0.0f, 0.1f, 0.5f, 0.9f, 1.0f}) {
        // Only the alpha may change, so green is checked as well to catch a colour that is
        // overwritten whole.
        effect.UpdateSuggestEffect(progress);
        EXPECT_FLOAT_EQ(highlight.GetColor().a, effect.GetParts().suggestionCurve.Evaluate(progress));
        EXPECT_FLOAT_EQ(highlight.GetColor().g, 0.4f);
    }
    EXPECT_GT(effect.GetParts().suggestionCurve.Evaluate(0.5f),
              effect.GetParts().suggestionCurve.Evaluate(0));

    // The burst's children stand at 1.3 times the zoom factor while it plays, and it goes 0.4 s after.
    Camera().SetOrthographicSize(2.5f);
    engine::Task<void> burst = effect.PlaySuggestionEffect(0.8f);
    engine::GameObject* copy =
        effect.GetTransform().Find(PuzzleEffect::SuggestionTemplate) != nullptr
            ? &effect.GetTransform().Find(PuzzleEffect::SuggestionTemplate)->GetGameObject()
            : nullptr;
    ASSERT_NE(copy, nullptr);
    // Taken while the copy is alive, so that its later destruction can be seen without touching
    // the raw pointer.
    engine::Ref<engine::GameObject> burstObject(copy);
    ASSERT_GT(copy->GetTransform().ChildCount(), 0u);
    RunFrames(10);
    // 1.3 times the zoom factor of 0.5 is 0.65.
    EXPECT_FLOAT_EQ(copy->GetTransform().GetChild(0).LocalScale().x, 0.65f);
    int frames = RunTask(burst, [] {});
    // 0.8 s are 48 frames, ten of which have already run before RunTask starts counting.
    EXPECT_NEAR(frames + 10, 48, 1);
    RunFrames(22);
    // The 0.4 s after the burst are 24 frames: 22 frames on the copy still stands, and after 26 it
    // is gone.
    EXPECT_TRUE(burstObject);
    RunFrames(4);
    EXPECT_FALSE(burstObject);
}

TEST(PuzzleEffectCurveTest, TheCurveIsStraightBetweenItsKeysAndFlatPastThem) {
    EXPECT_EQ(PuzzleEffectCurve().Evaluate(0.5f), 0);
    // The keys are given out of order on purpose; sorted they are 0 to 1, 0.5 to 0.25 and 1 to 0.
    const PuzzleEffectCurve curve({{1, 0}, {0, 1}, {0.5f, 0.25f}});
    EXPECT_FLOAT_EQ(curve.Evaluate(-1), 1);
    // Halfway between the first two keys: 1 + (0.25 - 1) * 0.5 = 0.625. The next check does the
    // same for the last two: 0.25 - 0.25 * 0.5 = 0.125.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 0.625f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.75f), 0.125f);
    EXPECT_FLOAT_EQ(curve.Evaluate(2), 0);
}

}  // namespace
