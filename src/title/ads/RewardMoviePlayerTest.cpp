/*
 * Drives a rewarded-advert player through the control of its advert, checking what it answers, on
 * which thread, and how many input-blocker counts it holds. A test typically makes a loaded and
 * subscribed player, raises SDK events on a separate thread, then runs frames so that the posted
 * completion or the wait for an advert can proceed on the main thread. Answers and completions
 * gather in the fixture, and blocker counts are compared with the one read at the start of the
 * test or case. The last test covers the ad manager component instead.
 */
#include "title/ads/RewardMoviePlayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include "app/audio/AudioManager.h"
#include "app/stack/UITemplates.h"
#include "app/testing/GlobalCanvasFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/MobileAds.h"
#include "title/ads/TarkaAdManager.h"

namespace {

using Control = engine::RewardedAd::Control;
using Nimbel::UI::GlobalCanvas;

class RewardMoviePlayerTest : public Nimbel::UI::testing::GlobalCanvasFixture {
protected:
    void SetUp() override {
        GlobalCanvasFixture::SetUp();
        AdUnit::SetIds({"unit-trunk", "unit-treasure", "unit-daily", "unit-gacha", "unit-test"});
        _mainThread = std::this_thread::get_id();
    }
    // The player goes first, while the canvas is still there to take back a count it may hold. The
    // unit ids are static state, so they are emptied rather than left for the next test.
    void TearDown() override {
        _player.reset();
        AdUnit::SetIds({});
        GlobalCanvasFixture::TearDown();
    }

    // A player for the treasure box, loaded and subscribed as the result screen does it.
    Control& Make(AdUnit::Type type = AdUnit::Type::Treasure) {
        // Assigning here destroys the player of an earlier case, so a looping test starts each
        // case with new flags and an unfinished stream.
        _player = std::make_unique<RewardMoviePlayer>(type);
        _player->Load();
        (void)_player->OnCompleted().Subscribe(
            [this](bool rewarded) {
                _answers.push_back(rewarded);
                // Once false this stays false, so a single answer on a wrong thread fails the
                // check however many good ones follow.
                _onMainThread = _onMainThread && std::this_thread::get_id() == _mainThread;
            },
            [this] { ++_completions; });
        // Has to follow the construction above, because Latest() gives the advert made last.
        _ad = engine::RewardedAd::Latest();
        return *_ad;
    }
    // Raises the SDK's events on a thread of their own, as the SDK does.
    void FromSdk(std::function<void(Control&)> events) {
        // The join ends the events before the test goes on. The flags are then written and a
        // completion is already posted, but it does not run until the test runs frames.
        std::thread([&] { events(*_ad); }).join();
    }
    int32_t Blocking() const { return GlobalCanvas::Instance()->BlockingCount(); }

    std::unique_ptr<RewardMoviePlayer> _player;
    // Held here as well, so a test can read the control and raise events on it after the player is
    // gone.
    std::shared_ptr<Control> _ad;
    std::vector<bool> _answers;
    int _completions = 0;
    bool _onMainThread = true;
    std::thread::id _mainThread;
};

// The value 4 is the test placement itself, while -1 names no placement and must fall back to the
// same unit.
TEST_F(RewardMoviePlayerTest, ThePlacementPicksItsAdUnitAndAnUnknownOneTheTestUnit) {
    const std::pair<int32_t, const char*> cases[] = {{0, "unit-trunk"}, {1, "unit-treasure"},
                                                     {2, "unit-daily"}, {3, "unit-gacha"},
                                                     {4, "unit-test"},  {-1, "unit-test"}};
    for (const auto& [value, unit] : cases) {
        SCOPED_TRACE(value);
        RewardMoviePlayer player(static_cast<AdUnit::Type>(value));
        EXPECT_EQ(engine::RewardedAd::Latest()->AdUnitId(), unit);
        EXPECT_EQ(engine::RewardedAd::Latest()->LoadCount(), 0) << "made, not loaded";
        EXPECT_EQ(player.Timeout(), 10);
        EXPECT_EQ(player.PlayStatus(), RewardMoviePlayer::PlayMovieStatus::NotPlayed);
        EXPECT_FALSE(player.IsPlaying());
    }
}

// A close only posts the completion, and the answer is read from the play status when that runs:
// the reward has set Succeeded, so the first case gives true, while a bare close finds Playing and
// gives false. The third case posts two completions; the first one ends the stream, so the second
// adds neither an answer nor a completion.
TEST_F(RewardMoviePlayerTest, EachEndingAnswersOnceOnTheMainThreadAndGivesTheBlockerBack) {
    struct Case {
        const char* name;
        std::function<void(Control&)> events;
        bool rewarded;
    };
    const Case cases[] = {
        {"reward then close",
         [](Control& ad) { ad.RaiseOpening(), ad.RaiseUserEarnedReward(), ad.RaiseClosed(); }, true},
        {"close without reward", [](Control& ad) { ad.RaiseOpening(), ad.RaiseClosed(); }, false},
        {"failed to show, then closed", [](Control& ad) { ad.RaiseFailedToShow(), ad.RaiseClosed(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's records outlive a case, so they are emptied before the next player
        // subscribes.
        _answers.clear();
        _completions = 0;
        const int32_t before = Blocking();
        Control& ad = Make();
        FromSdk([](Control& sdk) { sdk.RaiseLoaded(); });
        ASSERT_TRUE(_player->IsPrepared());

        _player->PlayMovie();
        EXPECT_EQ(ad.ShowCount(), 1) << "a prepared advert shows at once";
        EXPECT_EQ(_player->PlayStatus(), RewardMoviePlayer::PlayMovieStatus::Playing);
        EXPECT_TRUE(_player->IsPlaying());
        EXPECT_EQ(Blocking(), before + 1);
        EXPECT_TRUE(GlobalCanvas::IsBlocking());

        FromSdk(c.events);
        EXPECT_TRUE(_answers.empty()) << "the completion waits for the main thread";
        RunFrames(2);
        EXPECT_EQ(_answers, std::vector<bool>{c.rewarded});
        EXPECT_EQ(_completions, 1);
        EXPECT_TRUE(_onMainThread);
        EXPECT_EQ(Blocking(), before);
        EXPECT_TRUE(_player->IsPlaying()) << "still true after the end";
    }
}

// No load event is raised, so the play goes through the wait. That path leaves the status at
// NotPlayed until the timeout sets Failed, and it never calls Show.
TEST_F(RewardMoviePlayerTest, AMissingAdvertIsAwaitedForTenSecondsOfGameTimeThenAnswersFalse) {
    const int32_t before = Blocking();
    Control& ad = Make();
    _player->PlayMovie();
    EXPECT_EQ(Blocking(), before + 1) << "the wait holds the blocker";
    EXPECT_FALSE(_player->IsPlaying()) << "waiting is not playing";

    // With 60 frames to the second this is 9 s, still short of the default timeout of 10.
    RunFrames(9 * 60);
    EXPECT_TRUE(_answers.empty());
    // 540 + 62 = 602 frames, just past the 600 that make 10 s, which leaves a little room for the
    // frame on which the wait is polled.
    RunFrames(62);
    EXPECT_EQ(_answers, std::vector<bool>{false});
    EXPECT_EQ(_player->PlayStatus(), RewardMoviePlayer::PlayMovieStatus::Failed);
    EXPECT_EQ(ad.ShowCount(), 0);
    EXPECT_EQ(Blocking(), before);

    // A late advert changes nothing.
    FromSdk([](Control& sdk) { sdk.RaiseLoaded(), sdk.RaiseClosed(); });
    // The late close does post another completion and it does run, but the stream has already
    // completed and the blocker is already returned.
    RunFrames(2);
    EXPECT_EQ(_answers, std::vector<bool>{false});
    EXPECT_EQ(_completions, 1);
}

// The failed load only sets a flag; nothing loads again until the play starts its wait. The wait
// begins inside PlayMovie itself, so the second load is counted before any frame has run.
TEST_F(RewardMoviePlayerTest, AFailedLoadIsRetriedAtTheTapAndAnAdvertWithinTheWaitIsShown) {
    const int32_t before = Blocking();
    Control& ad = Make();
    FromSdk([](Control& sdk) { sdk.RaiseFailedToLoad(); });
    EXPECT_EQ(ad.LoadCount(), 1);

    _player->PlayMovie();
    EXPECT_EQ(ad.LoadCount(), 2) << "the tap loads again";
    RunFrames(5 * 60);
    FromSdk([](Control& sdk) { sdk.RaiseLoaded(); });
    // One frame is enough for the poll to see the prepared flag, end the wait and show the advert.
    RunFrames(1);
    EXPECT_EQ(ad.ShowCount(), 1);
    // The wait returns its count before it calls PlayMovie again, and the show takes a new one.
    // Without that return the show would merely keep the old count, so the total is one either way
    // and never two.
    EXPECT_EQ(Blocking(), before + 1) << "one count, taken again for the show";

    FromSdk([](Control& sdk) { sdk.RaiseUserEarnedReward(), sdk.RaiseClosed(); });
    RunFrames(1);
    EXPECT_EQ(_answers, std::vector<bool>{true});
    EXPECT_EQ(Blocking(), before);
}

// The music is paused on the path that shows the advert and resumed by the completion. The
// failed-to-show case raises no close, so it proves that the failure alone brings the music back.
TEST_F(RewardMoviePlayerTest, TheMusicIsPausedWhileTheAdvertShowsAndPlaysAgainAfterIt) {
    auto* audio = GetEngine().Instantiate<Nimbel::AudioManager>(Nimbel::UI::UITemplates::Managers);
    ASSERT_NE(audio, nullptr);
    audio->ChangeBgm(engine::AudioClips::Register("bgm_result", 60));
    engine::AudioSource& music = *audio->BgmSource(0);
    ASSERT_TRUE(music.IsPlaying());

    struct Case {
        const char* name;
        bool loadedBeforeTheTap;
        std::function<void(Control&)> ending;
    };
    const Case cases[] = {
        {"rewarded", true, [](Control& ad) { ad.RaiseUserEarnedReward(), ad.RaiseClosed(); }},
        {"closed early", true, [](Control& ad) { ad.RaiseClosed(); }},
        {"failed to show", true, [](Control& ad) { ad.RaiseFailedToShow(); }},
        {"loaded during the wait", false, [](Control& ad) { ad.RaiseUserEarnedReward(), ad.RaiseClosed(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make();
        if (c.loadedBeforeTheTap) FromSdk([](Control& sdk) { sdk.RaiseLoaded(); });
        _player->PlayMovie();
        if (!c.loadedBeforeTheTap) {
            RunFrames(3);
            EXPECT_TRUE(music.IsPlaying()) << "the wait for an advert leaves the music on";
            FromSdk([](Control& sdk) { sdk.RaiseLoaded(); });
            // These frames let the wait notice the advert and show it, which is the moment the
            // music pauses.
            RunFrames(2);
        }
        EXPECT_TRUE(music.IsPaused());
        FromSdk(c.ending);
        RunFrames(2);
        EXPECT_FALSE(music.IsPaused());
        EXPECT_TRUE(music.IsPlaying());
    }
}

// Disposing returns the blocker but leaves the subscription and the posted completion alone. The
// completion then tries to release the blocker again and finds nothing held, so the count does not
// fall below where it began.
TEST_F(RewardMoviePlayerTest, DisposingDuringAPlayReleasesTheBlockerOnceAndTheAnswerStillComes) {
    const int32_t before = Blocking();
    Make();
    FromSdk([](Control& sdk) { sdk.RaiseLoaded(); });
    _player->PlayMovie();
    _player->AddBlocker();
    EXPECT_EQ(Blocking(), before + 1) << "one player holds one count however often it adds it";
    _player->Dispose();
    _player->Dispose();
    EXPECT_EQ(Blocking(), before);
    EXPECT_FALSE(_player->IsBlocking());

    FromSdk([](Control& sdk) { sdk.RaiseUserEarnedReward(), sdk.RaiseClosed(); });
    RunFrames(1);
    EXPECT_EQ(_answers, std::vector<bool>{true});
    EXPECT_EQ(Blocking(), before);
}

// Completions hold the player's state weakly, so one posted after the player is destroyed finds
// nothing to complete.
TEST_F(RewardMoviePlayerTest, APlayerDestroyedBeforeItsCompletionIsNeverReached) {
    const int32_t before = Blocking();
    Make();
    FromSdk([](Control& sdk) { sdk.RaiseLoaded(); });
    _player->PlayMovie();
    _player.reset();
    EXPECT_EQ(Blocking(), before);
    EXPECT_TRUE(_ad->Destroyed());
    // The handlers are still called here, which is why they own the flags themselves and do not
    // reach them through the player.
    FromSdk([](Control& sdk) { sdk.RaiseClosed(); });
    RunFrames(1);
    EXPECT_TRUE(_answers.empty());

    // Destroyed while waiting for an advert: the wait ends without holding anything.
    Make();
    _player->PlayMovie();
    EXPECT_EQ(Blocking(), before + 1);
    _player.reset();
    // Eleven seconds go past the 10 s timeout, so a wait that had outlived its player would have
    // answered false by now.
    RunFrames(11 * 60);
    EXPECT_EQ(Blocking(), before);
    EXPECT_TRUE(_answers.empty());
}

// Waking registers the component at once, while the SDK is initialised in Start, which comes with
// the first frame.
TEST_F(RewardMoviePlayerTest, TheAdManagerRegistersItselfAndStartsTheSdkOnce) {
    auto& first = GetEngine().CreateObject("Ads").AddComponent<TarkaAdManager>();
    EXPECT_EQ(TarkaAdManager::Instance(), &first);
    EXPECT_EQ(engine::MobileAds::InitializeCount(), 0) << "the SDK starts on the first frame";
    RunFrames(1);
    EXPECT_EQ(engine::MobileAds::InitializeCount(), 1);
    // Delivers an adapter's status to the callback given at initialisation, which must accept it
    // and do nothing.
    engine::MobileAds::CompleteInitialization({{"adapter", engine::AdapterStatus{}}});

    auto& second = GetEngine().CreateObject("Ads2").AddComponent<TarkaAdManager>();
    EXPECT_EQ(TarkaAdManager::Instance(), &second);
    RunFrames(1);
    EXPECT_NE(Find("Ads"), nullptr) << "the older one is not destroyed";
}

}  // namespace
