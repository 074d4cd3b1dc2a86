/*
 * Builds the result screen's template and connects its model to its view. Show stores the result
 * and plays the opening animation, and only after that does the view start its sequence.
 * SubscribeEvent carries the view's events to the model, which writes the save, and the OK event
 * to the scene change; in the other direction it fills the view from the model's result. The model
 * publishes that result only once, so the subscriptions have to stand before its Init, and a
 * result has to be set by then for the view to be filled.
 */
#include "puzzle/result/PuzzleResultPresenter.h"

#include <memory>
#include <string>
#include <utility>

#include "app/screen/UIBuilder.h"
#include "app/stack/PrefabRegister.h"
#include "app/text/LocalizeText.h"
#include "app/toolkit/CallbackChain.h"
#include "app/toolkit/ProgressBar.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "puzzle/PuzzleServices.h"
#include "puzzle/result/ExpProgress.h"
#include "puzzle/result/ItemIconList.h"

namespace {

using engine::GameObject;
using Nimbel::UI::UIBuilder;

// The result screen's music and sounds, made when the game's sounds do not hold them yet.
constexpr const char* ResultBgm = "bgm_result";
constexpr const char* ShowItemSe = "se_result_item";
constexpr const char* LevelupSe = "se_result_levelup";
constexpr const char* OpenTreasureSe = "se_result_open_treasure";
constexpr const char* ConfirmTreasureSe = "se_result_confirm_treasure";
constexpr const char* FriendshipSe = "se_result_friendship";
constexpr const char* GaugeSe = "se_result_gauge";

// The clip of that name, made when the game's sounds do not hold it yet.
std::shared_ptr<const engine::AudioClip> Clip(const std::string& name, float length) {
    // The length counts only when the clip has to be made. The gauge sound is asked for by both
    // progress panels under one name, so they can share one clip.
    if (auto clip = engine::AudioClips::Find(name)) return clip;
    return engine::AudioClips::Register(name, length);
}

// Each sound gets a child object and a source of its own, so starting or stopping one leaves the
// others alone. A looping source does not end by itself: whoever starts the gauge or friendship
// sound has to stop it.
engine::AudioSource& Sound(GameObject& parent, const std::string& name, const std::string& clip, bool loop) {
    auto& source = parent.CreateChild(name).AddComponent<engine::AudioSource>();
    source.SetClip(Clip(clip, 1));
    source.SetLoop(loop);
    return source;
}

void Place(GameObject& object, engine::Vector2 position) {
    engine::RectTransform::Ensure(object).SetAnchoredPosition(position);
}

// A filled bar image with its progress component.
ProgressBar& Bar(GameObject& parent, const std::string& name, engine::Vector2 size) {
    engine::Image& image = UIBuilder::ImagePanel(parent, name, size);
    image.SetRaycastTarget(false);
    // The Filled type lets the image show only a part of itself, which a progress value needs.
    image.SetType(engine::Image::Type::Filled);
    auto& bar = image.GetGameObject().AddComponent<ProgressBar>();
    bar.SetProgressImage(&image);
    return bar;
}

ExpProgress& Progress(GameObject& parent, const std::string& name, engine::Vector2 position) {
    GameObject& root = UIBuilder::Panel(parent, name, {1000, 150});
    Place(root, position);
    ExpProgress::Parts parts;
    parts.canvasGroup = &root.AddComponent<engine::CanvasGroup>();
    parts.name = &UIBuilder::Label(root, "Name", {600, 60});
    Place(parts.name->GetGameObject(), {-200, 45});
    parts.progress = &Bar(root, "Bar", {800, 40});
    Place(parts.progress->GetGameObject(), {-100, -20});
    parts.percent = &UIBuilder::Label(root, "Percent", {180, 60});
    Place(parts.percent->GetGameObject(), {400, -20});
    parts.plus = &UIBuilder::Label(root, "Plus", {180, 60});
    Place(parts.plus->GetGameObject(), {400, 45});
    // Only the alpha is zero and the label stays active, so showing it takes a colour change and
    // not SetActive.
    parts.plus->SetColor(parts.plus->GetColor().WithAlpha(0));
    parts.se = &Sound(root, "Se", GaugeSe, true);
    return root.AddComponent<ExpProgress>(std::move(parts));
}

std::unique_ptr<GameObject> BuildResult(const std::string& name) {
    auto root = UIBuilder::DialogRoot(name, {1600, 1000});
    GameObject& window = UIBuilder::Window(*root);
    PuzzleResultView::Parts parts;
    parts.spotTitle = &UIBuilder::Label(window, "SpotTitle", {1200, 90});
    Place(parts.spotTitle->GetGameObject(), {0, 440});
    parts.spotProgress = &Progress(window, "SpotProgress", {0, 300});
    parts.userExpProgress = &Progress(window, "UserExpProgress", {0, 130});

    GameObject& items = UIBuilder::Panel(window, "Items", {1400, 180});
    Place(items, {0, -40});
    // The panel is its own container, and the other settings keep their defaults: counts shown,
    // icons 180 apart. With icons 160 wide, seven span 6 * 180 + 160 = 1240 and fit the panel's
    // 1400; eight would need 1420.
    parts.itemIconList = &items.AddComponent<ItemIconList>(ItemIconList::Parts{&items.GetTransform()});

    GameObject& friendship = UIBuilder::Panel(window, "Friendship", {1400, 220});
    Place(friendship, {0, -250});
    // The group covers portrait, bar and text, so they can be faded as one.
    parts.friendCanvasGroup = &friendship.AddComponent<engine::CanvasGroup>();
    parts.charaImage = &UIBuilder::ImagePanel(friendship, "Portrait", {200, 200});
    parts.charaImage->SetRaycastTarget(false);
    Place(parts.charaImage->GetGameObject(), {-550, 0});
    parts.friendshipProgress = &Bar(friendship, "Bar", {800, 40});
    Place(parts.friendshipProgress->GetGameObject(), {0, -30});
    engine::Text& friendshipLabel = UIBuilder::Label(friendship, "Text", {800, 60});
    Place(friendshipLabel.GetGameObject(), {0, 50});
    parts.friendshipText = &friendshipLabel.GetGameObject().AddComponent<LocalizeText>(
        LocalizeText::Values{.textKey = "ui_result_friendship", .replace = true, .replaceKey = "count"});

    engine::Image& effect = UIBuilder::ImagePanel(window, "PresentEffect", {120, 120});
    effect.SetRaycastTarget(false);
    parts.presentEffect = &effect.GetGameObject();
    GameObject& finish = UIBuilder::Panel(window, "PresentEffectFinish", {300, 300});
    // The same position as the friendship panel, so the two have to be moved together.
    Place(finish, {0, -250});
    parts.presentEffectFinish = &finish;

    UIBuilder::ButtonParts ok = UIBuilder::MakeButton(window, "Ok", {0, -440});
    UIBuilder::Localize(*ok.label, "ui_ok");
    parts.okButton = ok.button;
    parts.okImage = ok.button->GetGameObject().GetComponent<engine::Image>();
    // Hidden until the sequence has ended; it fades in from transparent.
    if (engine::Image* image = parts.okImage.Get()) image->SetColor(image->GetColor().WithAlpha(0));
    // Inactive as well as transparent, because a transparent button could still take a press.
    // Showing it needs both steps, activating the object and raising the alpha.
    ok.button->GetGameObject().SetActive(false);

    // The music is handed over as a bare clip, while the sounds below each come with a source on
    // the window.
    parts.resultBgm = Clip(ResultBgm, 60);
    parts.showItem = &Sound(window, "SeShowItem", ShowItemSe, false);
    parts.levelup = &Sound(window, "SeLevelup", LevelupSe, false);
    parts.openTreasure = &Sound(window, "SeOpenTreasure", OpenTreasureSe, false);
    parts.confirmTreasure = &Sound(window, "SeConfirmTreasure", ConfirmTreasureSe, false);
    parts.friendShip = &Sound(window, "SeFriendship", FriendshipSe, true);

    // The view goes on before the presenter, so it is already on the root when the presenter first
    // needs it.
    root->AddComponent<PuzzleResultView>(std::move(parts));
    root->AddComponent<PuzzleResultPresenter>();
    return root;
}

}  // namespace

// The model must already exist here. The result is stored before the animation starts, because the
// callback reads it back from the model once the screen is open.
void PuzzleResultPresenter::Show(std::shared_ptr<PuzzleResult> puzzleResult) {
    Model()->SetResult(std::move(puzzleResult));
    Nimbel::UI::ViewAnimation& animation = ViewAnimation();
    // Chained and not assigned, so that a callback already set on OnPostShow is kept, and done
    // before Show so that the end of the animation cannot be missed. Each call adds another link,
    // so showing the same instance twice would start the sequence twice.
    Nimbel::ChainCallback(animation.OnPostShow, [this] {
        if (PuzzleResultModel* model = Model()) View()->StartResult(model->Result());
    });
    animation.Show();
}

void PuzzleResultPresenter::OnBackKey() {
    if (PuzzleResultView* view = View()) view->OnBackKey();
}

void PuzzleResultPresenter::SubscribeEvent() {
    // Both are dereferenced without a check, so they have to exist before this runs. The handlers
    // below keep references to them, so neither may be destroyed while its subscription lives.
    PuzzleResultModel& model = *Model();
    PuzzleResultView& view = *View();
    // Leaving writes nothing, as the model has saved each step by then. Without a scene service
    // the press has no effect.
    Subscribe(view.OnOk(), [] {
        if (auto* scenes = puzzle::PuzzleServices::Scenes.Get()) scenes->TransitionToHome();
    });
    // Accepting a box and receiving its item are separate events, each with its own save. A box
    // that was accepted counts in the achievements even when the second event never comes, and its
    // item is queued only by that second event.
    Subscribe(view.OnTreasureAccepted(), [&model] { model.CountOpenTreasure(); });
    Subscribe(view.OnOpenTreasure(), [&model](const ItemData& item) { model.OpenTreasure(item); });
    // A model initialised without a result publishes null, and the view is then left unfilled.
    Subscribe(model.OnInit(), [&view](const std::shared_ptr<PuzzleResult>& result) {
        if (result) view.Init(*result);
    });
}

void PuzzleResultPresenter::RegisterTemplate(engine::TemplateRegistry& templates) {
    const std::string name = Nimbel::UI::PrefabRegister().PuzzleResult;
    // The name is captured by value because the factory outlives this call; it serves both as the
    // template's key and as the name of the root.
    templates.Register(name, [name] { return BuildResult(name); });
}
