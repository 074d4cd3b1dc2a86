/*
 * Builds the home scene, joins its model, view and town map, and loads the player's state before
 * the town is uncovered. Taps on the view and the map call into the model, and the model's events
 * go back out to the view and the map. The loading overlay is held on awake, and OnStart then
 * takes one of three ways: the tutorial's town, nothing at all, or the full load. The full load
 * applies queued drops, settles the save with the server, builds the town from it and only then
 * releases the overlay and shows the rewards. Handlers given to global objects are taken back on
 * destroy.
 */
#include "town/home/HomePresenter.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "app/screen/UIBuilder.h"
#include "app/stack/GlobalCanvas.h"
#include "app/stack/UIStack.h"
#include "app/time/DateUtil.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/AppPause.h"
#include "engine/platform/Log.h"
#include "engine/task/Awaitables.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "masterdata/MasterData.h"
#include "masterdata/TutorialMaster.h"
#include "net/ApplicationStatus.h"
#include "net/NetworkClient.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/HomeMessages.h"
#include "net/messages/ProfileMessages.h"
#include "playerdata/ManagedItem.h"
#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"
#include "playerdata/app/SceneTransitionManager.h"
#include "playerdata/app/TransitionParameter.h"
#include "playerdata/title/NotificationSave.h"
#include "puzzle/SpotUtil.h"
#include "store/SaveIfChanged.h"
#include "store/SaveName.h"
#include "town/TownServices.h"
#include "town/home/HomeHeaderPresenter.h"
#include "town/map/TownScene.h"
#include "town/map/TownSceneData.h"

using Nimbel::UI::GlobalCanvas;
using Nimbel::UI::UIBuilder;
using Tarka::Network::ApiName;
using Tarka::Network::ApplicationStatus;
using Tarka::Network::NetworkClient;
using Tarka::Setting::MasterData;
using RequestResult = NetworkClient::RequestResult;

namespace {

// The pointer is followed without a check, so the user manager must hold a save before anything
// here runs.
UserSave& User() {
    return *UserManager::Instance().User;
}

// Over the town's edit canvas, so that the buttons take their taps before the town does.
constexpr int32_t HomeCanvasOrder = 20;

void BuildScene(engine::Scene&) {
    engine::Engine& engine = engine::Engine::Instance();
    // The town comes first because the canvas needs its camera and the view needs its building,
    // ground and pinch observer.
    const TownScene::Built town = TownScene::Build(TownSceneData::Home(), {});

    engine::GameObject& ui = engine.CreateObject("HomeCanvas");
    auto& canvas = ui.AddComponent<engine::Canvas>();
    canvas.SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(town.camera.Get());
    canvas.SetSortingOrder(HomeCanvasOrder);
    auto& scaler = ui.AddComponent<engine::CanvasScaler>();
    scaler.SetScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // The positions and sizes below are in units of this reference resolution and scale with the
    // screen.
    scaler.SetReferenceResolution({1920, 1080});

    HomeView::Parts parts;
    // Every button is 180 wide. Neighbours within either half of the bottom row stand 200 apart,
    // as -840 and -640 do, which leaves a gap of 20.
    const auto button = [&ui](const char* name, const char* textKey, engine::Vector2 at) {
        UIBuilder::ButtonParts made = UIBuilder::MakeButton(ui, name, at, {180, 90});
        UIBuilder::Localize(*made.label, textKey);
        return engine::Ref<engine::Button>(made.button);
    };
    parts.questButton = button("QuestButton", "ui_home_quest", {-840, -460});
    parts.challengeButton = button("ChallengeButton", "ui_home_challenge", {-640, -460});
    parts.shopButton = button("ShopButton", "ui_home_shop", {-440, -460});
    parts.gachaButton = button("GachaButton", "ui_home_gacha", {-240, -460});
    parts.mapEditButton = button("MapEditButton", "ui_home_edit", {240, -460});
    parts.hideUiButton = button("HideUiButton", "ui_home_hide", {440, -460});
    parts.captureScreenButton = button("CaptureScreenButton", "ui_home_capture", {640, -460});
    parts.menuButton = button("MenuButton", "ui_home_menu", {840, -460});
    parts.newsButton = button("NewsButton", "ui_title_news", {840, 300});
    parts.mailBoxButton = button("MailBoxButton", "ui_home_mailbox", {840, 180});
    engine::GameObject& banners = UIBuilder::Panel(ui, "EventBannerList", {360, 200}, {-760, 260});
    parts.bannerList = &banners.AddComponent<HomeEventBannerList>(HomeEventBannerList::Parts{.container = &banners});
    // The home's own header, with the player's strip.
    HomeHeaderPresenter::Attach(ui);
    parts.uiCanvas = &ui;
    parts.mapBuilding = town.building;
    parts.characterGround = town.characterGround;
    parts.pinchObserver = town.pinchObserver;

    engine::GameObject& root = engine.CreateObject(HomePresenter::RootName);
    root.AddComponent<HomeView>(std::move(parts));
    // The map is set only after AddComponent has returned, so nothing that runs while the
    // presenter is being added may count on Map().
    root.AddComponent<HomePresenter>().SetMapPresenter(town.presenter);
}

}  // namespace

void HomePresenter::RegisterScene(engine::SceneManager& scenes) {
    scenes.Register(SceneTransitionManager::GetSceneName(SceneType::Home), BuildScene);
}

void HomePresenter::OnAwake() {
    // This hold must be matched on every way out of OnStart. The two short loads release it
    // themselves; LoadHome does so in FinishLoad, after a failed sync and in its catch block.
    HoldLoading();
    // Pauses go through the presenter's own subject, and only SubscribeEvent's ordinary path
    // connects that to the model. During the tutorial a pause therefore reaches no model.
    _pauseListener = engine::AppPause::AddListener([this](bool paused) { _onApplicationPause.OnNext(paused); });
    if (!TransitionParameter::Instance().IsTutorialTransition) return;
    // If no tutorial service is set the model is not replaced, and OnStart then decides by whether
    // the tutorial is finished.
    if (ITutorialHomeModels* models = TownServices::TutorialHome.Get()) ReplaceModel(models->Create());
}

// The callbacks hold the tutorial model by reference, so it has to outlive these subscriptions.
// The town is looked up again at each event instead, and an event that finds none does nothing.
void HomePresenter::SubscribeTutorial(ITutorialHomeModel& tutorial) {
    HomeView& view = *View();
    Subscribe(view.OnClickMenu(), [&tutorial](HomeMenuType type) { tutorial.OpenMenu(type); });
    Subscribe(tutorial.OnShowGuide(), [&view](HomeMenuType type) { view.ShowGuide(type); });
    Subscribe(tutorial.OnHideGuide(), [this, &view] {
        view.HideGuide();
        if (MapPresenter* town = Map()) town->HideLocationGuide();
    });
    MapPresenter* map = Map();
    // Without a map the menu guides above still work; only the steps that take place in the town
    // are left unconnected.
    if (!map) return;
    Subscribe(map->OnTouchLocation(), [&tutorial](std::int32_t id) { tutorial.OpenLocation(id); });
    Subscribe(tutorial.OnAddDroppedItem(), [this](const DroppedItemEvent& event) {
        if (MapPresenter* town = Map()) town->AddDroppedItem(event);
    });
    Subscribe(tutorial.OnShowLocationGuide(), [this](std::int32_t id) {
        if (MapPresenter* town = Map()) town->ShowLocationGuide(id);
    });
}

void HomePresenter::SubscribeEvent() {
    // The tutorial returns before the back key and window stack handlers at the end are
    // registered, so neither is set by this presenter while a tutorial runs.
    if (ITutorialHomeModel* tutorial = TutorialModel()) {
        SubscribeTutorial(*tutorial);
        return;
    }
    HomeModel& model = *Model();
    HomeView& view = *View();
    Subscribe(_onApplicationPause.AsObservable(), [&model](bool paused) { model.ApplicationPause(paused); });
    Subscribe(view.OnClickMenu(), [&model](HomeMenuType type) { model.OpenMenu(type); });
    Subscribe(model.OnAddCharacter(), [&view](std::int32_t id) { view.AddCharacter(id); });
    Subscribe(model.OnChangeUi(), [&view](bool visible) { view.ChangeVisibleUI(visible); });
    Subscribe(model.OnGetProductionDeco(), [this](std::int32_t id) { ShowGetProductionDeco(id); });
    Subscribe(view.OnClickEventBanner(), [&model](const HomeEventBannerData& data) { model.ClickBanner(data); });
    Subscribe(model.OnUpdateEventData(),
              [&view](const std::vector<HomeEventBannerData>& list) { view.SetEventData(list); });
    // Everything in this block needs the town, including the model events that would have nowhere
    // to go without it.
    if (MapPresenter* map = Map()) {
        Subscribe(model.OnBeginEditMap(), [this] {
            if (MapPresenter* town = Map()) town->Show(User().GetDecoCount());
        });
        // One press of the back key goes round in a loop: the model raises OnBackEdit, the map
        // handles it, and the model leaves EditMap only when the map reports OnExitMap below.
        Subscribe(model.OnBackEdit(), [this] {
            if (MapPresenter* town = Map()) town->OnBack();
        });
        Subscribe(model.OnOpenTrunk(), [this](const DroppedItemEvent& event) {
            if (MapPresenter* town = Map()) town->OpenTrunk(event);
        });
        // Drops from collecting go to the production layer, since their TargetId is a production.
        // Spot rewards in FinishLoad go to the map presenter instead, with a location as their
        // target.
        Subscribe(model.OnAddDroppedItem(), [&view](const DroppedItemEvent& event) {
            if (::MapBuilding* building = view.MapBuilding()) building->AddDroppedItem(event);
        });
        Subscribe(model.OnFocusSpot(), [this](std::int32_t spotId) {
            if (MapPresenter* town = Map()) town->FocusSpot(spotId);
        });
        Subscribe(map->OnExitMap(), [&model] { model.EndEditMap(); });
        Subscribe(map->OnSaveMap(), [&model](const MapEditData& layout) { model.SaveEditMap(layout); });
        Subscribe(map->OnTouchLocation(), [&model](std::int32_t id) { model.OpenLocation(id); });
        Subscribe(map->OnOpenLocationWithMark(), [&model](std::int32_t id) { model.OpenLocationWithMark(id); });
        Subscribe(map->OnTouchTrunk(), [&model] { model.OpenTrunk(); });
        Subscribe(map->OnTouchProduction(), [&model](std::int32_t id) { model.CollectProduction(id); });
        // A tap on the empty town does two things: it can end the hidden UI, and it closes the
        // production popups whatever state the model is in.
        Subscribe(map->OnTouchScreen(), [&model, &view] {
            model.TouchScreen();
            if (::MapBuilding* building = view.MapBuilding()) building->HideAllProductionPopup();
        });
        SpotSave& spots = *User().Spot;
        // A spot just gained may open its location, so both marks are refreshed. When a spot
        // merely stops being new, as below, the location stays open and only the new mark can
        // change.
        Subscribe(spots.OnAddNewSpot(), [this](std::int32_t spotId) {
            UpdateMapNewMark(spotId);
            UpdateMapSpotMark(spotId);
        });
        Subscribe(spots.OnRemoveNewSpot(), [this](std::int32_t spotId) { UpdateMapNewMark(spotId); });
    }
    if (MapPinchObserver* pinch = view.PinchObserver())
        Subscribe(pinch->OnPinchOut(), [&model] { model.PinchMap(); });

    // The handler belongs to the global canvas and captures this presenter, so OnDestroy has to
    // clear it. The model is looked up at each press.
    GlobalCanvas::RegisterOnBackHandler([this] { Model()->OnBackKey(); });
    GlobalCanvas::UIStack().OnStackPopped = [](std::int32_t count, std::type_index) {
        // A due return to the title waits until the last window has closed, and is left alone
        // while a scene change is already under way.
        if (count == 0 && !SceneTransitionManager::Instance().IsTransitioning())
            (void)ApplicationStatus::GotoTitleIfNeed();
    };
}

void HomePresenter::OnDestroy() {
    engine::AppPause::RemoveListener(_pauseListener);
    // At shutdown the canvas may be gone before this object, and then there are no handlers left
    // to clear. The pause listener is removed before this check because it does not depend on the
    // canvas.
    if (!GlobalCanvas::Instance()) return;
    GlobalCanvas::RegisterOnBackHandler(nullptr);
    GlobalCanvas::UIStack().OnStackPopped = nullptr;
}

void HomePresenter::OnStart() {
    // This is asked first because a player inside the tutorial has normally not finished it, and
    // the next check would then end in the empty home.
    if (TutorialModel()) {
        BuildTutorialTown();
        Run(LoadTutorial());
        return;
    }
    if (!UserManager::Instance().IsTutorialFinished()) {
        LoadWithoutTutorial();
        return;
    }
    Run(LoadHome());
}

void HomePresenter::BuildTutorialTown() {
    MapPresenter* map = Map();
    const auto& steps = MasterData::Instance().Master().Tutorial;
    if (!map || !steps) return;
    // The new-location guides point at the town as well: a guide at a location the town lacks could
    // never be followed.
    std::vector<std::int32_t> locationIds;
    for (const auto& row : steps->Array()) {
        const auto type = static_cast<TutorialType>(row->tutorial_type);
        // Only for these two step types is tutorial_type_value a location id; for other types it
        // must not be read as one.
        if (type != TutorialType::GuideLocation && type != TutorialType::GuideNewLocation) continue;
        // Several steps may point at the same location, which is added once, in the order of first
        // mention: values 1, 2, 1 give 1, 2.
        if (std::find(locationIds.begin(), locationIds.end(), row->tutorial_type_value) == locationIds.end())
            locationIds.push_back(row->tutorial_type_value);
    }
    map->AddLocation(locationIds);
    // The marks are switched on without asking whether the player has opened the location, unlike
    // in BuildTown, because the guides need something to tap.
    for (const std::int32_t id : locationIds) map->UpdateSpotMark(id, true);
}

engine::Task<void> HomePresenter::LoadTutorial() {
    ReleaseLoading();
    co_await engine::Delay(TutorialStepDelaySeconds);
    // The model is looked up again after the delay rather than kept across it, since the wait lets
    // other code run in between.
    if (ITutorialHomeModel* tutorial = TutorialModel()) tutorial->ProcessTutorial();
}

void HomePresenter::LoadWithoutTutorial() {
    // No step can run without the tutorial's model: the home asks the server nothing and lets the
    // overlay go.
    ReleaseLoading();
}

void HomePresenter::Update() {
    // Frames are counted only while there is a model. If TimerFrames were 3, two calls would
    // return here and the third would update the model and start the count again.
    if (!Model() || ++_frames < TimerFrames) return;
    _frames = 0;
    Model()->Update();
}

// Empties the queue of earned items into the save and returns the list for the reward animation.
// The list itself grants nothing; the AddItem calls do that.
std::vector<ItemData> HomePresenter::ApplyDroppedItem() {
    UserSave& user = User();
    std::vector<ItemData> items;
    for (const DroppedItem& item : user.DroppedItem->Item()) {
        items.emplace_back(static_cast<ItemType>(item.ItemType), item.ItemId, item.ItemCount);
        // Rubies are the server's to grant: they go with the queued ruby record instead.
        if (item.ItemType != static_cast<std::int32_t>(ItemType::Ruby))
            user.AddItem(item.ItemType, item.ItemId, item.ItemCount);
    }
    // The queue is cleared before the save is written, so the granted items and the emptied queue
    // reach the file together. Writing between the two steps could grant the same items again
    // after a restart.
    user.DroppedItem->Clear();
    // Most loads find the queue empty: a record that the file already holds is not written again.
    (void)Nimbel::SaveIfChanged(user, SaveName::UserSave);
    return items;
}

engine::Task<void> HomePresenter::LoadHome() {
    try {
        // The header's animation is off while the load changes the player's amounts; FinishLoad
        // turns it on again.
        User().SetIsHeaderAnimation(false);
        co_await engine::NextFrame();
        // The drops are applied before the sync, so SyncAndReport already works on a save that
        // contains them.
        std::vector<ItemData> droppedItems = ApplyDroppedItem();
        std::int32_t droppedRubies = 0;
        // On failure the town is not built and no reward is shown, but the overlay still has to
        // go.
        if (!co_await SyncAndReport(droppedItems, droppedRubies)) {
            ReleaseLoading();
            co_return;
        }
        BuildTown();
        FinishLoad(std::move(droppedItems), droppedRubies);
    } catch (...) {
        // The overlay must not wait for a load that has ended; the failure goes on to the reporter.
        ReleaseLoading();
        throw;
    }
}

// Runs the exchanges with the server strictly one after another and returns false at the first
// that fails, which ends the load. The backup at the end is the exception. The rubies granted on
// the way come back through droppedRubies.
engine::Task<bool> HomePresenter::SyncAndReport(std::vector<ItemData>&, std::int32_t& droppedRubies) {
    UserSave& user = User();
    UserManager& manager = UserManager::Instance();
    if (!co_await user.ManagedItem->Sync()) co_return false;
    // An upload follows only if the items are still marked as modified after the sync, so an
    // unchanged set costs one exchange instead of two.
    if (user.ManagedItem->Modified && !co_await user.ManagedItem->UploadSync()) co_return false;

    manager.UpdateAchievementStatus();
    manager.UpdateQuestNotification();
    manager.Notification->UpdateChallengeNotification(*user.Challenge, *user.ChallengeDaily);
    // The productions are copied from the item set, so this has to follow the sync. BuildTown
    // later places what is stored here.
    user.ProductionDeco->SetProductionDeco(user.ManagedItem->DecoProduction.Contents());
    // Unless the server's item set or the notices changed the record, the file holds it already.
    (void)Nimbel::SaveIfChanged(user, SaveName::UserSave);

    droppedRubies = 0;
    if (user.DroppedRuby->HasItem()) {
        droppedRubies = co_await user.DroppedRuby->Send();
        // A negative result means that sending failed. Zero or more is the number of rubies, which
        // FinishLoad animates.
        if (droppedRubies < 0) co_return false;
        (void)user.Save();
    }

    const std::unique_ptr<NetworkClient> home = NetworkClient::CreateGet(ApiName::HomeGet);
    if (co_await home->Send() != RequestResult::Success) co_return false;
    const auto reply = home->DeserializeResponse<Tarka::Response::HomeGet>();
    // A successful request whose body cannot be read also ends the load, since everything below
    // depends on the reply.
    if (!reply) co_return false;
    manager.UpdateByHomeResponse(*reply);
    // The clock is set from the reply before the news check in FinishLoad and the timers in the
    // town come to use the time.
    Nimbel::DateUtil::SetServerTime(reply->now);
    manager.Notification->SetCoupon(reply->available_coupon_count > 0);
    // A reply without a profile counts as level 0, so any other local level is then reported.
    const std::int32_t serverLevel = reply->profile ? reply->profile->user_level : 0;

    // Any difference is reported, not just a higher level: with 7 on the device and 5 on the
    // server, 7 is sent. The items in the reply are then merged into the save.
    if (user.Profile->Level != serverLevel) {
        auto request = std::make_shared<Tarka::Request::ProfileLevelUp>();
        request->user_level = user.Profile->Level;
        const std::unique_ptr<NetworkClient> levelUp = NetworkClient::CreatePost(ApiName::ProfileLevelUp, request);
        if (co_await levelUp->Send() != RequestResult::Success) co_return false;
        const auto levels = levelUp->DeserializeResponse<Tarka::Response::ProfileLevelUp>();
        user.ManagedItem->UpdateFromResponse(levels ? levels->item : nullptr);
        (void)user.Save();
    }

    // The backup comes last so that it contains the results of all the steps above.
    if (user.Profile->IsNeedBackup()) {
        auto request = std::make_shared<Tarka::Request::AccountBackup>();
        request->client_record = user.ToBackup();
        const std::unique_ptr<NetworkClient> backup = NetworkClient::CreatePost(ApiName::AccountBackup, request);
        // A failed backup is tried again at the next home load, without a word to the player.
        backup->SetPreventErrorDialog(true);
        // Only a success moves the backup time. Either way the function goes on to return true, so
        // a failed backup does not stop the town from being built.
        if (co_await backup->Send() == RequestResult::Success) user.Profile->UpdateLastBackupTime();
    }
    co_return true;
}

void HomePresenter::BuildTown() {
    MapPresenter* map = Map();
    HomeView& view = *View();
    UserSave& user = User();
    UserManager& manager = UserManager::Instance();
    if (!map) return;
    std::vector<std::int32_t> locationIds;
    // Every location of the master data is added, open or not; the spot marks further down show
    // which ones are open.
    if (const auto& locations = MasterData::Instance().Master().Location)
        for (const auto& row : locations->Array()) locationIds.push_back(row->id);
    map->AddLocation(locationIds);
    map->Load(user.MapSave->MapEditData());
    if (manager.MapTrunk().CanOpen()) map->AddTrunk();
    if (::MapBuilding* building = view.MapBuilding()) {
        // The productions are placed before the timer subscription, so the layer already knows
        // them when the first time arrives.
        for (const auto& [id, production] : user.ProductionDeco->Productions()) building->AddProduction(*production);
        // For the life of the production layer.
        engine::Ref<::MapBuilding> layer(building);
        // This subscription ends with the layer's destroy token instead of with the presenter. The
        // Ref adds a second check, as it yields null once the layer is gone.
        Model()
            ->OnUpdateProductionData()
            .Subscribe([layer](const HomeModel::ProductionData& data) {
                if (::MapBuilding* target = layer.Get()) target->UpdateProduction(data.ProductionId, data.RemainingTime);
            })
            .AddTo(building->DestroyCancellationToken());
    }
    // This goes by spot although the mark belongs to a location. Two spots in one location update
    // it twice with the same answer, which does no harm.
    for (const auto& [spotId, progress] : user.Spot->AllProgress()) UpdateMapNewMark(spotId);
    for (const std::int32_t id : locationIds) map->UpdateSpotMark(id, manager.IsLocationOpen(id));
    // The pinch is observed only until the achievement is recorded, so later loads leave the
    // observer off.
    if (!user.Achievement->MapPinchOut)
        if (MapPinchObserver* pinch = view.PinchObserver()) pinch->StartObserve();
}

void HomePresenter::FinishLoad(std::vector<ItemData> droppedItems, std::int32_t droppedRubies) {
    ReleaseLoading();
    User().SetIsHeaderAnimation(true);
    // If a return to the title is due, the rewards are not animated and no entry notices are
    // started. The items themselves were granted earlier.
    if (ApplicationStatus::GotoTitleIfNeed()) return;

    const std::int32_t last = ApplicationStatus::LastPlayedLocation();
    // The rewards fly out of the location last played, so a value below 1 leaves nowhere to show
    // them and they are skipped without being lost.
    if (last >= 1) {
        // The rubies the server granted join the other drops as one entry: 5 of them become {Ruby,
        // 0, 5}. This comes before the empty check, so rubies alone are enough for an animation.
        if (droppedRubies >= 1) droppedItems.emplace_back(ItemType::Ruby, 0, droppedRubies);
        if (!droppedItems.empty() && Map()) {
            DroppedItemEvent event;
            event.IsSpotReward = true;
            event.TargetId = last;
            event.ItemList = std::move(droppedItems);
            Map()->AddDroppedItem(event);
        }
    }
    if (HomeCharacterGround* ground = View()->CharacterNavigation()) ground->StartNavigation(last);
    // The news must be queued before StartProcessEntryNotification, which begins to work through
    // the entries.
    if (UserManager::Instance().Notification->News().IsNeedShowNews(Nimbel::DateUtil::UnixTimeNow()))
        Model()->AddEntryNotification(HomeNotificationType::News);
    Model()->StartProcessEntryNotification();
}

// Returns null both when there is no spot table and when it has no such row. The callers test for
// that and leave the mark as it was.
std::shared_ptr<const SpotMaster> HomePresenter::SpotRow(std::int32_t spotId) {
    const auto& spots = MasterData::Instance().Master().Spot;
    auto row = spots ? spots->ByID(spotId) : nullptr;
    if (!row) engine::Log::Info("home: no spot row " + std::to_string(spotId) + " for a town mark");
    return row;
}

void HomePresenter::UpdateMapNewMark(std::int32_t spotId) {
    const auto row = SpotRow(spotId);
    // The mark stands for the whole location, so it is worked out from all of its spots. Viewing
    // one new spot keeps it lit while another there is still new.
    if (row && Map()) Map()->UpdateNewMark(row->location_id, SpotUtil::HasNewSpotInLocation(*User().Spot, row->location_id));
}

void HomePresenter::UpdateMapSpotMark(std::int32_t spotId) {
    const auto row = SpotRow(spotId);
    // True is passed without a check because this is only called for a spot that has just been
    // added, which means its location is open.
    if (row && Map()) Map()->UpdateSpotMark(row->location_id, true);
}

void HomePresenter::ShowGetProductionDeco(std::int32_t productionDecoId) {
    const auto& rows = MasterData::Instance().Master().DecoProduction;
    const auto row = rows ? rows->ByID(productionDecoId) : nullptr;
    const auto record = User().ProductionDeco->Get(productionDecoId);
    // The row gives the position and the record gives what to show, so both are needed along with
    // the map. If any of them is absent the request is logged and dropped.
    if (!row || !record || !Map()) {
        engine::Log::Info("home: production deco " + std::to_string(productionDecoId) +
                          " has no row or record to show");
        return;
    }
    // The master data stores positions in hundredths of a unit, so an x of 250 becomes 2.5.
    const engine::Vector3 at{static_cast<float>(row->x) / 100.0f, static_cast<float>(row->y) / 100.0f, 0};
    // The callback runs once the camera has arrived, and the layer may be gone by then. The Ref
    // detects that, whereas a plain pointer would dangle.
    engine::Ref<::MapBuilding> building(View()->MapBuilding());
    Map()->Centering(at, 1.0f, [building, record] {
        if (::MapBuilding* layer = building.Get()) layer->ShowProductionDeco(*record);
    }, true);
}
