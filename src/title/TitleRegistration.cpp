/*
 * Joins the title folder to the rest of the game at start-up: it reads the settings, registers the
 * title scene and the window templates, then fills service slots with small adapter objects. The
 * adapters implement interfaces of the folders that call them, so a puzzle or the home screen
 * calls its own interface and control arrives here, to pass on to the ads, the analytics, the web
 * view or a window on the stack. The adapters are file-scope objects and so outlive the call of
 * Register.
 */
#include "title/TitleRegistration.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "app/audio/AudioManager.h"
#include "app/stack/GlobalCanvas.h"
#include "app/stack/PrefabRegister.h"
#include "app/stack/UITemplates.h"
#include "assets/IconManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/AppSettings.h"
#include "engine/world/Sprite.h"
#include "playerdata/PlayerDataServices.h"
#include "progression/ProgressionServices.h"
#include "puzzle/PuzzleServices.h"
#include "progression/event/EventPresenter.h"
#include "progression/menu/MenuPresenter.h"
#include "progression/quest/QuestPresenter.h"
#include "puzzle/result/ResultServices.h"
#include "shop/ShopServices.h"
#include "shop/coupon/CouponPresenter.h"
#include "shop/gacha/GachaPresenter.h"
#include "shop/shop/ShopPresenter.h"
#include "social/friend/FriendMenuPresenter.h"
#include "title/TitleServices.h"
#include "title/ads/AdUnit.h"
#include "title/ads/RewardMoviePlayer.h"
#include "title/ads/TarkaAdManager.h"
#include "title/analytics/SdkManager.h"
#include "title/migration/MigrationCodeDialog.h"
#include "title/migration/MigrationCodeInputDialog.h"
#include "title/migration/MigrationDialog.h"
#include "title/notice/AppNotification.h"
#include "title/notice/NoticeClient.h"
#include "title/screen/TitlePresenter.h"
#include "title/support/OptionPresenter.h"
#include "title/support/SupportMenuPresenter.h"
#include "title/terms/TermsOfUseDialog.h"
#include "title/webview/WebView.h"
#include "title/webview/WebViewSites.h"
#include "town/TownServices.h"

namespace {

// The rewarded video that opens a puzzle's treasure box.
class TreasureMovie final : public puzzle::IRewardMovie {
public:
    // The calls go straight to the player; the class adds only the interface that the puzzle
    // knows.
    void Load() override { _player.Load(); }
    void PlayMovie() override { _player.PlayMovie(); }
    engine::Observable<bool> OnCompleted() const override { return _player.OnCompleted(); }
    void Dispose() override { _player.Dispose(); }

private:
    // The placement is chosen here, so the puzzle can play the video without naming an ad unit.
    RewardMoviePlayer _player{AdUnit::Type::Treasure};
};

// Hands out a new movie on each call, owned by the caller, so two boxes do not share one player.
class TreasureMovies final : public puzzle::ITreasureMovies {
public:
    std::unique_ptr<puzzle::IRewardMovie> CreateTreasureMovie() override {
        return std::make_unique<TreasureMovie>();
    }
};

// The home menu's migration entry: the dialog over the menu.
class MigrationOpener final : public IMenuWindow {
public:
    // The dialog goes on the stack the caller passes, while its prefab comes from the global
    // register. Pushing and showing are two steps: the closing callback is handed over with the
    // push, before the dialog is shown.
    void Open(Nimbel::UI::UIStack& stack, std::function<void()> onClosed) override {
        stack
            .PushPrefab<MigrationDialog>(Nimbel::UI::GlobalCanvas::Prefabs().MigrationDialog,
                                         std::move(onClosed))
            .Show();
    }
};

// The rewarded video that opens a play of the daily event spot.
class DailySpotMovie final : public IDailySpotMovie {
public:
    void Load() override { _player.Load(); }
    void PlayMovie() override { _player.PlayMovie(); }
    engine::Observable<bool> OnCompleted() const override { return _player.OnCompleted(); }
    void Dispose() override { _player.Dispose(); }

private:
    // Beside the interface it serves, this placement is what sets the class apart from
    // TreasureMovie.
    RewardMoviePlayer _player{AdUnit::Type::DailySpot};
};

class DailySpotServices final : public IDailySpotServices {
public:
    std::unique_ptr<IDailySpotMovie> CreateDailySpotMovie() override {
        return std::make_unique<DailySpotMovie>();
    }
    // Fixes the usage type and sends 0 as the parameter, so the caller gives the amount alone.
    void DailyEventRubyUsage(std::int32_t amount) override {
        SdkManager::RubyUsageEvent(SdkManager::GemUsageType::DailyEvent, 0, amount);
    }
};

// The analytics events of the lower folders, through the reporter of the kept managers.
class Analytics final : public puzzle::IStagePlayEvents,
                        public ITutorialSteps,
                        public IRubyUsageEvents,
                        public IDailyStatusEvents {
public:
    // The class holds no pointer to the reporter, so it can be put in its slots before the
    // managers object is made. Seven of the eight arguments are plain 32-bit numbers, and two of
    // them swapped would still compile: keep the order in step with the interface.
    void StagePlayEvent(std::int32_t spotId, std::int32_t stageId, std::int32_t levelId, bool isCleared,
                        std::int32_t timeUsed, std::int32_t hintUsed, std::int32_t lanternUsed,
                        std::int32_t remainedSec) override {
        SdkManager::StagePlayEvent(spotId, stageId, levelId, isCleared, timeUsed, hintUsed, lanternUsed,
                                   remainedSec);
    }
    void ReportStep(std::int32_t tutorialId, bool finished) override {
        SdkManager::TutorialEvent(tutorialId, finished);
    }
    // The cast carries the number over unchanged, so the two enumerations must give equal values
    // to equal meanings; a type added to one needs its twin in the other, or its events go out
    // under a wrong type.
    void RubyUsageEvent(RubyUsageType type, std::int32_t parameter, std::int32_t amount) override {
        SdkManager::RubyUsageEvent(static_cast<SdkManager::GemUsageType>(type), parameter, amount);
    }
    void DailyStatusEvent(const Tarka::Definition::VirtualCurrency& currency) override {
        SdkManager::DailyStatusEvent(currency);
    }
};

// The challenge banner of the kept objects shows the queued notices.
class NoticeBanner final : public INoticeBanner {
public:
    // The banner is looked up at the time of the call; while there is none, the call does nothing.
    void StartObserveQueue() override {
        if (AppNotification* banner = AppNotification::Instance()) banner->StartObserveQueue();
    }
};

// The terms page opens in the web view window, stacked over the terms dialog.
class WebViewPages final : public IPageOpener {
public:
    // The lambda captures both arguments by reference, so it must run before this call returns.
    // The title key is copied into a string of its own for the window.
    void OpenPage(std::string_view titleKey, const std::string& url) override {
        using Nimbel::UI::GlobalCanvas;
        GlobalCanvas::UIStack().Open<WebView>(GlobalCanvas::Prefabs().WebView, [&](WebView& window) {
            window.Open(std::string(titleKey), url);
        });
    }
};

// The windows the home screen opens, each from the folder that owns it.
class HomeWindows final : public IHomeWindows {
public:
    // Keeps only a reference, so the opener must outlive this object; the news page is the one
    // window that goes through it.
    explicit HomeWindows(IPageOpener& pages) : _pages(pages) {}

    void OpenShop(ShopType type) override { ShopPresenter::OpenShop(type); }
    // The callbacks are moved out of this call's parameters inside the lambda, so it may run once
    // only, and before the call returns. OnGetProductionDeco is set ahead of Show, to be in place
    // for whatever Show starts.
    void OpenQuest(std::function<void(std::int32_t productionDecoId)> onGetProductionDeco,
                   std::function<void(std::int32_t spotId)> onSeekSpot) override {
        Stack().Open<QuestPresenter>(Prefabs().QuestWindow, [&](QuestPresenter& window) {
            window.OnGetProductionDeco = std::move(onGetProductionDeco);
            window.Show(std::move(onSeekSpot));
        });
    }
    // The callback carries a number out of the closing menu, from which the home chooses what
    // follows; the friend menu, for one, is reached in this way.
    void OpenMenu(std::function<void(std::int32_t result)> onClosed) override {
        Stack().Open<MenuPresenter>(Prefabs().MenuWindow, std::move(onClosed));
    }
    void OpenFriendMenu(std::function<void()> onPopped) override {
        Stack().PushPrefab<FriendMenuPresenter>(Prefabs().FriendMenu, std::move(onPopped)).Show();
    }
    void OpenGacha() override { Stack().Open<GachaPresenter>(Prefabs().GachaWindow); }
    void OpenCoupon() override { Stack().Open<CouponPresenter>(Prefabs().CouponWindow); }
    void OpenEvent() override { Stack().Open<EventPresenter>(Prefabs().EventWindow); }
    void OpenNews(const std::string& titleKey, const std::string& url) override { _pages.OpenPage(titleKey, url); }

private:
    // Looked up on each call and not kept, so that constructing the file-scope object does not
    // touch the canvas before start-up.
    static Nimbel::UI::UIStack& Stack() { return Nimbel::UI::GlobalCanvas::UIStack(); }
    static const Nimbel::UI::PrefabRegister& Prefabs() { return Nimbel::UI::GlobalCanvas::Prefabs(); }

    IPageOpener& _pages;
};

// None of these objects holds the state of a play or an open window, so Register can put the same
// ones in the slots again after a reset.
TreasureMovies g_treasureMovies;
MigrationOpener g_migration;
DailySpotServices g_dailySpot;
Analytics g_analytics;
NoticeBanner g_noticeBanner;
WebViewPages g_webViewPages;
// Must stay below g_webViewPages: objects in one file are constructed from top to bottom and
// destroyed in reverse, so the reference is good for this object's whole life.
HomeWindows g_homeWindows{g_webViewPages};

// The icon manager's fixed pictures; the kept managers carry them for every scene.
IconManager::Pictures IconPictures() {
    // The initialisers below name their fields, and C++ wants them in the order in which Pictures
    // declares them.
    auto picture = [](const char* name) { return engine::Sprite::Make(name, 128, 128); };
    return {.heart = picture("heart"),
            .ruby = picture("ruby"),
            .ticket = picture("ticket"),
            .boosterLoupe = picture("booster_loupe"),
            .boosterClock = picture("booster_clock"),
            .boosterLantern = picture("booster_lantern"),
            .present = picture("present"),
            .treasureBox = picture("treasure_box"),
            .characterProfile = picture("character_profile"),
            .emptySpriteRelease = picture("empty")};
}

}  // namespace

// The settings come first, so a missing ad unit id throws before a template is registered or a
// slot is filled.
void TitleRegistration::Register() {
    NoticeClient::LoadFromSettings();
    WebViewSites::LoadFromSettings();
    AdUnit::LoadFromSettings();
    engine::TemplateRegistry& templates = engine::Engine::Instance().GetTemplates();
    // The kept "Managers" object: the audio, the icons, the analytics and attribution reporter and the
    // ads' start-up.
    templates.Register(
        Nimbel::UI::UITemplates::Managers, [key = engine::AppSettings::GetString("attribution_key")] {
            // Each build makes a new root and hands over its ownership. The key was copied when
            // the template was registered, so a later change of the settings does not reach the
            // reporter.
            auto root = std::make_unique<engine::GameObject>(Nimbel::UI::UITemplates::Managers);
            Nimbel::AudioManager::AddTo(*root);
            root->AddComponent<IconManager>(IconPictures());
            root->AddComponent<SdkManager>(key);
            root->AddComponent<TarkaAdManager>();
            return root;
        });
    // Each class registers its own scene or template, which keeps the layout of the windows out of
    // this function.
    TitlePresenter::RegisterScene(engine::Engine::Instance().GetScenes());
    AppNotification::RegisterTemplate(templates);
    TermsOfUseDialog::RegisterTemplate(templates);
    WebView::RegisterTemplate(templates);
    SupportMenuPresenter::RegisterTemplate(templates);
    OptionPresenter::RegisterTemplate(templates);
    MigrationDialog::RegisterTemplate(templates);
    MigrationCodeDialog::RegisterTemplate(templates);
    MigrationCodeInputDialog::RegisterTemplate(templates);
    // The slots let lower folders call up into this one without including its headers. One
    // analytics object fills four of them, for the tutorial steps, the stage play, the ruby usage
    // and the daily status, each slot seeing just its own interface.
    TitleServices::TermsPage.Set(g_webViewPages);
    PlayerDataServices::NoticeBanner.Set(g_noticeBanner);
    PlayerDataServices::TutorialSteps.Set(g_analytics);
    puzzle::PuzzleServices::StagePlay.Set(g_analytics);
    puzzle::PuzzleServices::TreasureMovies.Set(g_treasureMovies);
    ProgressionServices::MigrationDialog.Set(g_migration);
    ShopServices::RubyUsage.Set(g_analytics);
    ProgressionServices::DailySpot.Set(g_dailySpot);
    TownServices::HomeWindows.Set(g_homeWindows);
    TownServices::DailyStatus.Set(g_analytics);
}

// Of the slots that Register fills, this empties the folder's own; those that belong to lower
// folders are not touched here.
void TitleRegistration::Reset() {
    NoticeClient::Shutdown();
    // An empty list takes away the sites that the settings had allowed.
    WebViewSites::SetAllowedSites({});
    TitleServices::Slots().Reset();
}
