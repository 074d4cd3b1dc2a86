/*
 * Builds the scene of a friend's town and connects its map, its header and its buttons to the
 * model. The builder makes the town first, then the canvas that needs the town's camera, and last
 * the root that carries the view and the presenter. On waking, the presenter holds the loading
 * overlay and takes the friend from the transition's parameter; a frame after the start it loads
 * the map, adds the trunk and lets the overlay go.
 */
#include "social/friend/FriendPresenter.h"

#include <memory>
#include <string>

#include "app/screen/UIBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/task/Awaitables.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "playerdata/UserManager.h"
#include "playerdata/app/TransitionParameter.h"
#include "playerdata/town/MapEditData.h"
#include "town/map/TownScene.h"
#include "town/map/TownSceneData.h"

using engine::GameObject;
using Nimbel::UI::UIBuilder;

namespace {

// Over the map's touch surface, below the global canvas.
constexpr std::int32_t FriendCanvasOrder = 20;

void BuildScene(engine::Scene&) {
    // Built before the UI, because the canvas draws through this town's camera and the presenter
    // below is given its map presenter.
    const TownScene::Built town = TownScene::Build(
        TownSceneData::Home(), {.editable = false, .productions = false, .residents = false});
    engine::Engine& engine = engine::Engine::Instance();
    GameObject& canvasObject = engine.CreateObject("FriendCanvas");
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvas.SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(town.camera.Get());
    canvas.SetSortingOrder(FriendCanvasOrder);
    UIBuilder::Stretch(canvasObject);

    FriendView::Parts parts;
    ProfileHeader& header = ProfileHeader::Create(canvasObject, "Header", true);
    engine::RectTransform::Ensure(header.GetGameObject()).SetAnchoredPosition({-560, 440});
    parts.header = &header;
    UIBuilder::ButtonParts back = UIBuilder::MakeButton(canvasObject, "Back", {-800, -440}, {200, 110});
    UIBuilder::Localize(*back.label, "ui_back");
    UIBuilder::ButtonParts previous = UIBuilder::MakeButton(canvasObject, "Previous", {-860, 0}, {140, 200});
    UIBuilder::Localize(*previous.label, "ui_friend_previous");
    UIBuilder::ButtonParts next = UIBuilder::MakeButton(canvasObject, "Next", {860, 0}, {140, 200});
    UIBuilder::Localize(*next.label, "ui_friend_next");
    parts.back = back.button;
    parts.goPrevious = previous.button;
    parts.goNext = next.button;

    GameObject& root = engine.CreateObject(FriendPresenter::RootName);
    root.AddComponent<FriendView>(std::move(parts));
    root.AddComponent<FriendPresenter>(town.presenter);
}

}  // namespace

void FriendPresenter::RegisterScene(engine::SceneManager& scenes) {
    scenes.Register(SceneName, BuildScene);
}

void FriendPresenter::OnAwake() {
    // Paired with ReleaseLoading at the end of Load; without that release this hold would keep the
    // overlay up.
    HoldLoading();
    const auto& passed = TransitionParameter::Instance().FriendData;
    // Without a passed friend the model keeps a null one: the header is then not filled and no
    // trunk is added.
    if (FriendModel* model = Model(); model && passed) model->FriendData = passed->FriendData;
}

void FriendPresenter::SubscribeEvent() {
    // The handlers hold these two by reference, so the subscriptions must not outlive the model or
    // the view.
    FriendModel& model = *Model();
    FriendView& view = *View();
    Subscribe(view.OnClickBack(), [&model] { model.BackToHome(); });
    Subscribe(view.OnClickNext(), [&model] { model.GoToNextMap(); });
    Subscribe(view.OnClickPrev(), [&model] { model.GoToPreviousMap(); });
    Subscribe(model.OnInit(), [&view](const std::shared_ptr<FriendData>& data) {
        if (data) view.SetProfile(*data);
    });
    // A trunk tap makes a round trip: the map reports it, the model gets the opening approved, and
    // the event goes back to the map to be played.
    if (MapPresenter* map = Map()) {
        Subscribe(map->OnTouchTrunk(), [&model] { model.OpenTrunk(); });
        Subscribe(model.OnOpenTrunk(), [this](const DroppedItemEvent& event) {
            // The map is looked up again, since the reply arrives well after the subscription and
            // the map may be gone by then.
            if (MapPresenter* shown = Map()) shown->OpenTrunk(event);
        });
    }
}

void FriendPresenter::OnStart() {
    Run(Load());
}

engine::Task<void> FriendPresenter::Load() {
    co_await engine::NextFrame();
    if (MapPresenter* map = Map()) {
        // The layout comes from the friend manager, not from the visited friend, so each visit
        // draws the same town; what differs is the trunk and the header.
        map->Load(MapEditData::FromBase64(UserManager::Instance().Friend().MapDataString()));
        const std::shared_ptr<FriendData>& visited = Model()->FriendData;
        if (visited && visited->HasTrunk) map->AddTrunk();
    }
    // Outside the map check, so that the overlay is released even when there is no map to load.
    ReleaseLoading();
}
