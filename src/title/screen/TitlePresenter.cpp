/*
 * Builds the title scene in code and wires its view to its model. The scene builder puts the view
 * and then the presenter on one root object; the subscriptions carry data from the model to the
 * view and taps from the view to the model. The back key takes another way, through a handler
 * registered with the global canvas at the start and cleared at destruction.
 */
#include "title/screen/TitlePresenter.h"

#include <memory>
#include <string>

#include "app/screen/UIBuilder.h"
#include "app/stack/GlobalCanvas.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "playerdata/app/SceneTransitionManager.h"

using Nimbel::UI::GlobalCanvas;
using Nimbel::UI::UIBuilder;

void TitlePresenter::SubscribeEvent() {
    TitleView& view = *View();
    // The model is shared with the routines it starts, which may outlive this presenter.
    std::shared_ptr<TitleModel> model = std::dynamic_pointer_cast<TitleModel>(_baseModel);
    // Without a model of this type nothing is subscribed: the view gets no data and its taps lead
    // nowhere.
    if (!model) return;
    Subscribe(model->OnInit(), [&view](const TitleModel::TitleData& data) {
        view.ShowUserId(data.UserId);
        view.ShowVersion(data.Version);
    });
    // The model takes the tap first, then the start sound plays (on every tap, also while loading).
    Subscribe(view.OnTapScreen(), [&view, model] {
        model->OnTouchScreen();
        view.PlayStartSe();
    });
    // The stream is named for the cache, but its button opens the support menu; nothing is cleared
    // here.
    Subscribe(view.OnClearCache(), [model] { model->OpenSupport(); });
}

void TitlePresenter::OnStart() {
    // Held weakly, as the handler sits with the global canvas and must not keep the model of a
    // finished title alive.
    std::weak_ptr<TitleModel> model = std::dynamic_pointer_cast<TitleModel>(_baseModel);
    GlobalCanvas::RegisterOnBackHandler([model] {
        if (auto self = model.lock()) self->OnBackKey();
    });
}

void TitlePresenter::OnDestroy() {
    // Guarded for the case that the global canvas is gone before the title is destroyed.
    if (GlobalCanvas::Instance()) GlobalCanvas::RegisterOnBackHandler(nullptr);
}

void TitlePresenter::RegisterScene(engine::SceneManager& scenes) {
    scenes.Register(SceneTransitionManager::GetSceneName(SceneType::Title), [](engine::Scene&) {
        engine::Engine& engine = engine::Engine::Instance();
        auto& camera = engine.CreateObject("Main Camera").AddComponent<engine::Camera>();
        camera.MakeMain();

        // Drawn through the scene camera, below the global canvas and its dialogs.
        engine::GameObject& root = engine.CreateObject("Title");
        auto& canvas = root.AddComponent<engine::Canvas>();
        canvas.SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceCamera);
        canvas.SetWorldCamera(&camera);
        auto& scaler = root.AddComponent<engine::CanvasScaler>();
        scaler.SetScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        // Positions and sizes below are in units of this 1920 by 1080 layout, so the labels at x
        // -700 and 700 scale with the screen.
        scaler.SetReferenceResolution({1920, 1080});

        // Collects pointers to the components made below, so that the view receives them all at
        // once.
        TitleView::Parts parts;
        engine::GameObject& tapScreen = root.CreateChild("TapScreen");
        UIBuilder::AddTouchCatcher(tapScreen);
        parts.tapScreen = &tapScreen.AddComponent<Nimbel::UI::TouchBlocker>();
        parts.userId = &UIBuilder::Label(root, "UserId", {400, 60});
        parts.userId->GetGameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition(
            {-700, -480});
        parts.version = &UIBuilder::Label(root, "Version", {400, 60});
        parts.version->GetGameObject().GetComponent<engine::RectTransform>()->SetAnchoredPosition(
            {700, -480});
        UIBuilder::ButtonParts support = UIBuilder::MakeButton(root, "ClearCache", {800, 450}, {200, 90});
        UIBuilder::Localize(*support.label, "ui_title_support");
        parts.clearCache = support.button;
        parts.startSe = engine::AudioClips::Register(StartSeName, 0.8f);
        // The view goes on first, since the presenter added next works through it.
        root.AddComponent<TitleView>(std::move(parts));
        root.AddComponent<TitlePresenter>().SetBgmClip(engine::AudioClips::Register(BgmName, 60.0f));
    });
}
