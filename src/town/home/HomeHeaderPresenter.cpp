/*
 * Keeps the home header in step with the player's save and builds the header's template.
 * SubscribeEvent ties rubies, experience, profile and the animation switch to the view, and the
 * two shop buttons to the model. Hearts are polled instead: Update reads them again at a fixed
 * interval of frames. Attach creates a header from the template, so RegisterTemplate has to run
 * first.
 */
#include "town/home/HomeHeaderPresenter.h"

#include <memory>
#include <string>
#include <utility>

#include "app/screen/UIBuilder.h"
#include "app/stack/GlobalCanvas.h"
#include "app/stack/PrefabRegister.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"
#include "town/TownServices.h"

namespace {

// The user manager must already hold a user when the header starts to subscribe or to count
// frames.
UserSave& User() {
    return *UserManager::Instance().User;
}

}  // namespace

void HomeHeaderPresenter::SubscribeEvent() {
    // The callbacks below hold plain references to the view and the model, so the subscriptions
    // must end before either of them does.
    HomeHeaderView& view = *View();
    HomeHeaderModel& model = *Model();
    UserSave& user = User();
    const ProfileSave& profile = *user.Profile;
    // The total replays at once: the first display needs no call of its own.
    Subscribe(user.Ruby.Total(), [&view](std::int32_t total) { view.UpdateRuby(total); });
    Subscribe(profile.XpObservable(), [&view](const ExpData& exp) { view.UpdateXp(exp); });
    Subscribe(profile.OnUpdateProfile(), [&view](const ProfileSave* changed) { view.UpdateProfile(*changed); });
    Subscribe(user.HeaderAnimation(), [&view](bool animation) { view.SetAnimationText(animation); });
    // Experience and profile get their first display by hand from what the save holds now; the
    // subscriptions above bring the later changes.
    view.UpdateXp(profile.GetExpData());
    view.UpdateProfile(profile);
    Subscribe(view.OnClickHeartButton(), [&model] { model.OpenHeartShop(); });
    Subscribe(view.OnClickRubyButton(), [&model] { model.OpenRubyShop(); });
    // Without this call the hearts would stay unfilled until Update's count first reaches
    // HeartFrames.
    UpdateHeart();
}

void HomeHeaderPresenter::Update() {
    if (++_frames < HeartFrames) return;
    _frames = 0;
    UpdateHeart();
}

void HomeHeaderPresenter::UpdateHeart() {
    // The heart record comes with the user save's initialisation; a home shown before it has none to read.
    const auto& hearts = User().Heart;
    if (!hearts) return;
    View()->UpdateHeart(hearts->GetHeartData());
}

// Looks the template up by the name in GlobalCanvas's prefabs, while RegisterTemplate takes it
// from a default PrefabRegister; the two must agree for the header to be found.
HomeHeaderPresenter* HomeHeaderPresenter::Attach(engine::GameObject& parent) {
    return engine::Engine::Instance().Instantiate<HomeHeaderPresenter>(
        Nimbel::UI::GlobalCanvas::Prefabs().HomeHeader, &parent.GetTransform());
}

void HomeHeaderPresenter::RegisterTemplate(engine::TemplateRegistry& templates) {
    const std::string name = Nimbel::UI::PrefabRegister().HomeHeader;
    // The factory can run after this function has returned, so it holds its own copy of the name.
    templates.Register(name, [name] {
        using engine::GameObject;
        using Nimbel::UI::UIBuilder;
        const auto place = [](GameObject& object, engine::Vector2 position) {
            engine::RectTransform::Ensure(object).SetAnchoredPosition(position);
        };
        auto root = std::make_unique<GameObject>(name);
        engine::RectTransform& frame = engine::RectTransform::Ensure(*root);
        // Anchors and pivot share the top centre, so the 1600 by 140 strip hangs from the middle
        // of its parent's top edge, 10 units below it.
        frame.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        frame.SetPivot({0.5f, 1.0f});
        frame.SetSizeDelta({1600, 140});
        frame.SetAnchoredPosition({0, -10});

        HomeHeaderView::Parts parts;
        UIBuilder::ButtonParts heart = UIBuilder::MakeButton(*root, "HeartButton", {-700, 0}, {100, 100});
        heart.label->SetText("+");
        parts.heartButton = heart.button;
        parts.heartCount = &UIBuilder::Label(*root, "HeartCount", {200, 60}, {-530, 25});
        engine::Image& backing = UIBuilder::ImagePanel(*root, "HeartBase", {200, 50});
        // With the raycast target off, the backing does not catch taps.
        backing.SetRaycastTarget(false);
        GameObject& base = backing.GetGameObject();
        place(base, {-530, -35});
        parts.heartBase = &base;
        engine::Text& timer = UIBuilder::Label(base, "HeartRecoverTime", {200, 50});
        parts.heartRecoverTime = &timer;

        UIBuilder::ButtonParts ruby = UIBuilder::MakeButton(*root, "RubyButton", {-340, 0}, {100, 100});
        ruby.label->SetText("+");
        parts.rubyButton = ruby.button;
        engine::Text& total = UIBuilder::Label(*root, "Ruby", {240, 70}, {-160, 0});
        // The view is given the counting component on the label's object, not the label itself, so
        // a new total goes through it.
        parts.ruby = &total.GetGameObject().AddComponent<CountUpText>();

        // The slot is read inside the factory, so it need only be filled before a header is built,
        // not before this registration. An empty slot leaves the header without a strip.
        if (IHomeHeaderProfile* profiles = TownServices::HomeHeaderProfile.Get()) {
            IProfileStrip& strip = profiles->CreateProfile(*root);
            // The strip comes back as an interface; only an implementation that is also an engine
            // component can be placed and given to the view.
            if (auto* component = dynamic_cast<engine::Component*>(&strip)) {
                place(component->GetGameObject(), {400, 0});
                parts.profile = component;
            }
        }
        root->AddComponent<HomeHeaderView>(std::move(parts));
        root->AddComponent<HomeHeaderPresenter>();
        return root;
    });
}
