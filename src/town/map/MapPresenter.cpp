/*
 * Connects the map's view and model and leads the screen in and out of edit mode. Taps and buttons
 * go from the view to the model, and the model's events come back to the view to be drawn, so a
 * button does not change the view directly. Saving and leaving are passed on to outside
 * subscribers, and leaving is reported after the hide animation has run.
 */
#include "town/map/MapPresenter.h"

void MapPresenter::SubscribeEvent() {
    // The handlers keep references to the model and the view, so both must live as long as the
    // subscriptions.
    MapModel& model = *Model();
    MapView& view = *View();
    Subscribe(view.OnPointerUp(), [&model](TileCoordinate tile) { model.PointerUpMap(tile); });
    const MapView::Parts& parts = view.GetParts();
    const auto bind = [this](const engine::Ref<engine::Button>& button, std::function<void()> action) {
        // A button that is absent from the view's parts is left unbound, which lets a map without
        // edit controls use the same code.
        if (button) Subscribe(button->OnClick(), [action = std::move(action)] { action(); });
    };
    bind(parts.fixButton, [&model] { model.PlaceDeco(); });
    bind(parts.cancelButton, [&model] { model.FinishMove(); });
    bind(parts.flipButton, [&model] { model.FlipDeco(); });
    bind(parts.storeButton, [&model] { model.StoreDeco(); });
    bind(parts.storeRoomButton, [&model] { model.OpenStoreRoom(); });
    bind(parts.saveButton, [&model] { model.SaveMap(); });
    bind(parts.exitButton, [&model] { model.ExitMap(); });
    // In edit mode a location's tap picks no skin: the town always shows a location's own picture.
    Subscribe(view.OnTouchLocation(), [this, &model](std::int32_t locationId) {
        if (!model.IsActive) _onTouchLocation.OnNext(locationId);
    });
    Subscribe(model.OnInit(), [&view](MapModel* shown) { view.Init(*shown); });
    Subscribe(model.OnBeginMoveDeco(), [&view](const DecoData& deco) { view.BeginMoveDeco(deco); });
    Subscribe(model.OnBeginPlaceDeco(), [&view](const DecoData& deco) { view.BeginPlaceDeco(deco); });
    Subscribe(model.OnFinishMoveDeco(),
              [&view](const std::optional<DecoData>& deco) { view.FinishMoveDeco(deco); });
    Subscribe(model.OnPlaceDeco(), [&view](const DecoData& deco) { view.PlaceDeco(deco); });
    Subscribe(model.OnStoreDeco(), [&view](const DecoData& deco) { view.RemoveDeco(deco); });
    Subscribe(model.OnUpdateDecoArea(), [&view](bool allowed) { view.UpdateDummyArea(allowed); });
    Subscribe(model.OnMoveDeco(), [&view](TileCoordinate tile) { view.MoveDummy(tile); });
    Subscribe(model.OnFlip(), [&view](bool isFlipped) { view.FlipDummy(isFlipped); });
    Subscribe(model.OnSaveMap(), [this](const MapEditData& layout) { _onSaveMap.OnNext(layout); });
    Subscribe(model.OnExitMap(),
              [this] { engine::Run(Leave(DestroyCancellationToken()), DestroyCancellationToken()); });
    Subscribe(model.OnCleanMap(), [&view] { view.RemoveAll(); });
    Subscribe(model.OnUpdateAvailableArea(), [&view](const MapAreaData& area) { view.SetupGrid(area); });
}

void MapPresenter::Load(const MapEditData& layout) {
    MapModel* model = Model();
    if (!model) return;
    // The area goes in before the layout, so it is known when the decos are published.
    if (_mapArea) model->SetMapArea(_mapArea->Area());
    model->InitMap(layout);
}

void MapPresenter::Show(const MapModel::DecoCounts& owned) {
    MapModel* model = Model();
    if (!model) return;
    View()->SetShowUI(true);
    model->IsActive = true;
    model->UpdateAllDeco(owned);
    ViewAnimation().PlayAnimation(ShowUITrigger);
}

void MapPresenter::Hide() {
    // Starts the leaving directly, without going through the model.
    engine::Run(Leave(DestroyCancellationToken()), DestroyCancellationToken());
}

void MapPresenter::OnBack() {
    if (MapModel* model = Model()) model->OnBackKey();
}

void MapPresenter::AddLocation(const std::vector<std::int32_t>& locationIds) {
    for (std::int32_t id : locationIds) View()->AddLocation(id);
}

engine::Task<void> MapPresenter::Leave(engine::CancellationToken token) {
    co_await ViewAnimation().WaitAnimation(HideUITrigger);
    // The wait takes no token, so destruction during the animation has to be checked here before
    // the view is used or the exit reported.
    if (token.IsCancellationRequested()) co_return;
    View()->SetShowUI(false);
    _onExitMap.OnNext({});
}
