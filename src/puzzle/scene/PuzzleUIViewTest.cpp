/*
 * Runs the heads-up display inside a whole puzzle scene and checks what reaches the screen: the
 * clock, the progress bar, the opening, the booster buttons and the subject slots. A test enters a
 * stage through EnterRow first, since the display's parts belong to the stage just entered. It
 * then either calls the display, a slot or the view directly, or steps frames and lets the game
 * drive them. Results are read back from the parts, and tests that need the game's own clock or a
 * tap wait for UntilPlaying, which gets past the opening.
 */
#include "puzzle/scene/PuzzleUIView.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "puzzle/testing/LevelBuilder.h"
#include "puzzle/testing/PuzzleSceneFixture.h"

namespace {

using engine::Rect;

// Tests may call EnterRow several times, and each call has to give a fresh display, because a bar
// can be laid out only once. Take references from Parts() or ProgressItems() after the call, not
// before it.
class PuzzleUIViewTest : public puzzle::testing::PuzzleSceneFixture {
protected:
    // Twelve items in a row: enough for any target count the cases ask for.
    void EnterRow(std::int32_t targets, PuzzleModeType mode = PuzzleModeType::Word) {
        UseLevel([] { return puzzle::testing::MakeRowOfItems(12); });
        // The 300 is the stage's time in seconds; the clock test counts on it when it expects 4:59
        // just after the start.
        Enter(Stage(targets, 300, mode));
    }
    const PuzzleUIView::Parts& Parts() { return Hud().GetParts(); }
    std::string TimeText() { return Parts().timeText->GetText(); }
};

TEST_F(PuzzleUIViewTest, TheClockShowsMinutesAndTwoDigitSecondsBehindTheFixedAdvanceTag) {
    EnterRow(4);
    // Seconds are padded to two digits and minutes are not: 605 is 10 times 60 plus 5, shown as
    // 10:05. Minutes do not roll over into hours, so 3600 stays 60:00.
    const std::pair<std::int32_t, const char*> cases[] = {
        {0, "0:00"}, {9, "0:09"}, {59, "0:59"}, {60, "1:00"}, {605, "10:05"}, {3600, "60:00"},
    };
    for (const auto& [seconds, shown] : cases) {
        // No frame runs between the write and the read, so the game's own clock cannot replace the
        // text.
        Hud().UpdateTimeText(seconds);
        EXPECT_EQ(TimeText(), std::string("<mspace=42>") + shown) << seconds;
    }

    // The running clock: 300 s at the start, the alert colours at 30 s and below.
    ASSERT_TRUE(UntilPlaying());
    // One frame into play slightly less than 300 s remain, and 4:59 shows that the fraction is
    // dropped rather than rounded up.
    RunFrames(1);
    EXPECT_EQ(TimeText(), "<mspace=42>4:59");
    EXPECT_EQ(Parts().timeText->GetColor(), engine::Color::Black());
    const engine::AudioSource& alarm = *View().GetParts().puzzleAudio->GetParts().timeAlarm;
    // These calls go through the view rather than the display, because the view holds the
    // threshold and drives the alarm. 31 and 30 sit on either side of it, and 30 itself already
    // counts as alert.
    View().UpdateTime(31);
    EXPECT_FALSE(alarm.IsPlaying());
    View().UpdateTime(30);
    EXPECT_EQ(Parts().timeText->GetColor(), engine::Color::White());
    EXPECT_EQ(Parts().timeBase->GetColor(), engine::Color(1, 0, 0, 1));
    EXPECT_TRUE(alarm.IsPlaying());
    // A pause silences the alarm and the end of the pause brings it back while the alert lasts.
    View().PauseView(true);
    EXPECT_FALSE(alarm.IsPlaying());
    View().PauseView(false);
    EXPECT_TRUE(alarm.IsPlaying());
    // Rising above the threshold has to undo both the colours and the sound, so the alert must
    // react to changes in either direction.
    View().UpdateTime(31);  // an extension
    EXPECT_EQ(Parts().timeBase->GetColor(), engine::Color::White());
    EXPECT_FALSE(alarm.IsPlaying());
}

TEST_F(PuzzleUIViewTest, TheProgressBarHasOneHiddenSegmentPerTargetAndLightsTheFoundOnes) {
    // Two targets give a bar of just its two edges; 4 and 10 add two and eight middle segments
    // between them.
    for (std::int32_t n : {2, 4, 10}) {
        SCOPED_TRACE(n);
        EnterRow(n);
        const float e = 40, l = 30;
        // Two margins of 10, two edges of width e, n - 2 middle segments of width l and n - 1 gaps
        // of 7. For n = 4 that is 20 + 80 + 60 + 21 = 181.
        const float width = 20 + 2 * e + static_cast<float>(n - 2) * l + 7 * static_cast<float>(n - 1);
        EXPECT_FLOAT_EQ(Parts().progressContainer->SizeDelta().x, width);
        const auto& items = Hud().ProgressItems();
        ASSERT_EQ(items.size(), static_cast<std::size_t>(n));
        // Left to right: a margin of 10, the left edge, then a gap of 7 before each further segment.
        float left = 10 - width / 2;
        for (std::int32_t i = 0; i < n; ++i) {
            const float w = i == 0 || i == n - 1 ? e : l;
            if (i > 0) left += 7;
            const auto* rect = engine::RectTransform::Of(*items[static_cast<std::size_t>(i)]);
            // Positions are segment centres measured from the container's middle. For n = 2 the
            // width is 107, so the first segment starts at -43.5 with its centre at -23.5, and the
            // second has its centre at 23.5.
            EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, left + w / 2) << i;
            EXPECT_FALSE(items[static_cast<std::size_t>(i)]->ActiveSelf());
            left += w;
        }
        // The last segment plus the right margin must end exactly at the container's edge, which
        // catches a gap or margin counted twice or left out.
        EXPECT_FLOAT_EQ(left + 10, width / 2);
        // Every lit piece draws above the pieces of the empty bar; the templates are gone.
        const engine::Transform& container = Parts().progressContainer->GetTransform();
        const std::size_t children = container.ChildCount();
        // Later siblings draw on top, so the last lit piece has to be the last child.
        EXPECT_EQ(&container.GetChild(children - 1).GetGameObject(), items.back().Get());
        EXPECT_FALSE(Parts().progressLine);
        EXPECT_FALSE(Parts().progressLineBase);

        // Finds are counted from 1, so n lights the last item, while 0 and n + 1 are the nearest
        // values outside the range.
        Hud().SetProgress(n);
        EXPECT_TRUE(items.back()->ActiveSelf());
        EXPECT_THROW(Hud().SetProgress(0), std::out_of_range);
        EXPECT_THROW(Hud().SetProgress(n + 1), std::out_of_range);
    }
}

TEST_F(PuzzleUIViewTest, WithFewerThanTwoTargetsNoEndOfTheBarIsLitBeforeItsFind) {
    // The edges are authored objects, not built copies, so they are in the scene even when no
    // segment uses them and have to be inactive. With one target the left edge alone is the
    // segment.
    for (std::int32_t n : {0, 1}) {
        SCOPED_TRACE(n);
        EnterRow(n);
        const auto& items = Hud().ProgressItems();
        ASSERT_EQ(items.size(), static_cast<std::size_t>(n));
        // The right end belongs to no segment here, and with no target neither does the left.
        EXPECT_FALSE(Parts().progressLeftEdge->GetGameObject().ActiveSelf());
        EXPECT_FALSE(Parts().progressRightEdge->GetGameObject().ActiveSelf());
        // The empty bar still shows.
        EXPECT_TRUE(Parts().progressLeftEdgeBase->GetGameObject().ActiveSelf());
        // With no targets there is no segment to light, and SetProgress(1) would throw.
        if (n == 0) continue;
        Hud().SetProgress(1);
        EXPECT_TRUE(Parts().progressLeftEdge->GetGameObject().ActiveSelf());
        EXPECT_FALSE(Parts().progressRightEdge->GetGameObject().ActiveSelf());
    }
}

TEST_F(PuzzleUIViewTest, TheOpeningShowsTheTitleWithTheCountThenFadesInTheSubjectsBeforePlay) {
    EnterRow(6);
    const auto& back = *Parts().openingBack;
    const auto& title = *Parts().subjectTitle;
    const auto& subjects = *Parts().subjectContainer;
    // Moves on by the given seconds at 60 frames each, so the calls add up: 1.2, then 1.7, 3.4 and
    // 4.2 s.
    auto at = [&](float seconds) { RunFrames(static_cast<int>(seconds * 60)); };

    EXPECT_TRUE(back.GetGameObject().ActiveSelf());
    EXPECT_EQ(subjects.Alpha(), 0);
    EXPECT_EQ(title.GetText(), "");
    at(1.2f);
    EXPECT_EQ(title.GetText(), "Find 6 things!");
    at(0.5f);  // 1.7 s: the title is in
    EXPECT_NEAR(title.GetColor().a, 1, 0.01);
    at(1.7f);  // 3.4 s: the title is nearly out; the subjects wait
    EXPECT_LT(title.GetColor().a, 0.1f);
    EXPECT_EQ(subjects.Alpha(), 0);
    EXPECT_EQ(back.Alpha(), 1);
    at(0.8f);  // 4.2 s: the backdrop fades out as the subjects fade in
    EXPECT_GT(subjects.Alpha(), 0.5f);
    EXPECT_LT(back.Alpha(), 0.5f);
    // At 4.2 s the 4.5 s opening is still running, so the game must not have started yet.
    EXPECT_EQ(Model()->State(), PuzzleGameState::NotStart);
    ASSERT_TRUE(UntilPlaying(30));
    EXPECT_FALSE(back.GetGameObject().ActiveSelf());
    EXPECT_FALSE(title.GetGameObject().ActiveSelf());
    EXPECT_EQ(subjects.Alpha(), 1);
}

TEST_F(PuzzleUIViewTest, BoosterButtonsShowTheirCountsAndTheRunningLanternItsSeconds) {
    // Shadow mode, because the lantern button is active only there and the second half of the test
    // taps it.
    EnterRow(4, PuzzleModeType::Shadow);
    struct Case {
        BoosterInfo info;
        bool plus;
        std::string count;
        bool interactable;
        bool time;
    };
    // A count of 0 or less swaps the count badge for the plus, though the label still receives the
    // number. Whether the button can be pressed is independent of that: a hint with none left
    // stays clickable. The second lantern case follows one with 12 s left, so it also checks that
    // the time badge goes away.
    const Case cases[] = {
        {{BoosterType::Hint, 0, true, 0}, true, "0", true, false},
        {{BoosterType::Hint, -1, true, 0}, true, "-1", true, false},
        {{BoosterType::ExtendTime, 3, false, 0}, false, "3", false, false},
        {{BoosterType::Lantern, 2, false, 12}, false, "2", false, true},
        {{BoosterType::Lantern, 1, true, 0}, false, "1", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.info.Type));
        Hud().SetBooster(c.info);
        BoosterButton* button = c.info.Type == BoosterType::Hint         ? Parts().hintButton.Get()
                                : c.info.Type == BoosterType::ExtendTime ? Parts().timeButton.Get()
                                                                         : Parts().lanternButton.Get();
        EXPECT_EQ(button->GetParts().plusBase->ActiveSelf(), c.plus);
        EXPECT_EQ(button->GetParts().countBase->ActiveSelf(), !c.plus);
        EXPECT_EQ(button->GetParts().countLabel->GetText(), c.count);
        EXPECT_EQ(button->Button()->Interactable(), c.interactable);
        EXPECT_EQ(button->GetParts().timeBase->ActiveSelf(), c.time);
        if (c.time) {
            EXPECT_EQ(button->GetParts().timeLabel->GetText(), "12");
        }
    }
    // No button matches this value, and the answer is then the zero vector.
    EXPECT_EQ(Hud().GetBoosterPosition(static_cast<BoosterType>(4)), engine::Vector3{});

    // The game's own lantern: a tap on its button lights the stage and counts its seconds down.
    User().AddItem(ItemType::Booster, static_cast<std::int32_t>(BoosterType::Lantern), 2);
    // Two lanterns were added before play begins; the tap below spends one, which leaves 1 on the
    // label.
    ASSERT_TRUE(UntilPlaying());
    const BoosterButton& lantern = *Parts().lanternButton;
    ASSERT_TRUE(lantern.GetGameObject().ActiveSelf());
    ASSERT_TRUE(_input.ClickButton("PuzzleCanvas/HUD/Boosters/LanternButton"));
    // The mask is the darkness, so a lit stage means it is off.
    EXPECT_FALSE(View().GetParts().cameraController->EnableMask());
    EXPECT_TRUE(lantern.GetParts().timeBase->ActiveSelf());
    EXPECT_FALSE(lantern.Button()->Interactable());
    EXPECT_EQ(lantern.GetParts().countLabel->GetText(), "1");
    const std::int32_t first = std::stoi(lantern.GetParts().timeLabel->GetText());
    // More than 2 s must be left, or the 120 frames below could run the lantern out before its
    // label is read.
    EXPECT_GT(first, 2);
    RunFrames(120);
    EXPECT_EQ(lantern.GetParts().timeLabel->GetText(), std::to_string(Model()->RemainingLanternSec()));
    EXPECT_LE(std::stoi(lantern.GetParts().timeLabel->GetText()), first - 1);
    // The limit is one second more than the label first showed, to cover the fraction the label
    // does not show.
    ASSERT_TRUE(RunUntil([&] { return lantern.Button()->Interactable(); }, 60 * (first + 1)));
    EXPECT_FALSE(lantern.GetParts().timeBase->ActiveSelf());
    EXPECT_TRUE(View().GetParts().cameraController->EnableMask());
}

TEST_F(PuzzleUIViewTest, TheSubjectSlotsShowNamesOrPicturesByModeAndTheLanternOnlyInTheDark) {
    struct Case {
        PuzzleModeType mode;
        bool text;
        bool lantern;
    };
    for (const Case c :
         {Case{PuzzleModeType::Word, true, false}, Case{PuzzleModeType::Silhouette, false, false},
          Case{PuzzleModeType::Shadow, true, true}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Two targets: the last two slots stay empty.
        EnterRow(2, c.mode);
        EXPECT_EQ(Parts().lanternButton->GetGameObject().ActiveSelf(), c.lantern);
        EXPECT_EQ(View().GetParts().cameraController->EnableMask(), c.mode == PuzzleModeType::Shadow);
        const auto& subjects = Model()->SubjectList();
        for (std::size_t i = 0; i < PuzzleUIView::SubjectCount; ++i) {
            SCOPED_TRACE(i);
            const PuzzleSubject::Parts& slot = Parts().subjectNames[i]->GetParts();
            const std::int32_t id = subjects[i];
            // An id of 0 marks an empty slot. The list still has an entry for each of the four
            // slots, so it can be indexed by slot.
            EXPECT_EQ(id == 0, i >= 2);
            // In the text modes an empty slot keeps its label active with an empty text, whereas
            // an empty picture slot hides its image.
            EXPECT_EQ(slot.label->GetGameObject().ActiveSelf(), c.text);
            if (c.text) {
                EXPECT_EQ(slot.label->GetText(), PuzzleView::GetItemName(id));
                EXPECT_EQ(slot.label->GetText().empty(), id == 0);
            } else {
                // A picture of the item, none for an empty slot.
                EXPECT_EQ(slot.image->GetGameObject().ActiveSelf(), id != 0);
                if (id != 0) {
                    EXPECT_EQ(slot.image->GetSprite(),
                              View().GetPuzzleItem(id)->SpriteRenderer()->GetSprite());
                }
            }
        }
    }
}

TEST_F(PuzzleUIViewTest, AFoundItemsSlotHidesBeforeItShowsTheNextAndANewerFindCancelsTheOlder) {
    EnterRow(6);
    ASSERT_TRUE(UntilPlaying());
    PuzzleSubject& slot = *Parts().subjectNames[0];
    InFrame([&] {
        slot.SetText("first");
        slot.ReplaceText("second");
    });
    // Two frames are too few for the first replacement to write its text, so the next one must
    // cancel it and "second" must not appear.
    RunFrames(2);
    InFrame([&] { slot.ReplaceText("third\nline"); });  // the same slot, before the first has written
    std::vector<std::string> shown{slot.GetParts().label->GetText()};
    // Each change of the label is recorded frame by frame, so even a single frame of "second"
    // would show up in the list.
    for (int frame = 0; frame < 120; ++frame) {
        RunFrames(1);
        if (slot.GetParts().label->GetText() != shown.back())
            shown.push_back(slot.GetParts().label->GetText());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"first", "third\nline"}));
    // A name with a line break is set at 32, a single line at 40, as the last check shows.
    EXPECT_EQ(slot.GetParts().label->FontSize(), 32);
    InFrame([&] { slot.ReplaceText("fourth"); });
    RunFrames(5);
    EXPECT_EQ(slot.GetParts().label->GetText(), "third\nline");  // still hiding
    RunFrames(60);
    EXPECT_EQ(slot.GetParts().label->GetText(), "fourth");
    EXPECT_EQ(slot.GetParts().label->FontSize(), 40);
}

}  // namespace
