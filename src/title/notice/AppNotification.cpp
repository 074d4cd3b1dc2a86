/*
 * Builds the notice banner and plays queued notices through it. The registry gets BuildBanner,
 * Awake publishes the finished component in a static slot, and StartObserveQueue launches
 * ObserveQueue, which pops one notice at a time from the save record and awaits ShowNotification
 * before taking the next. The _showing flag, held up by a guard for the length of the loop, keeps
 * StartObserveQueue from launching a second one.
 */
#include "title/notice/AppNotification.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include "app/text/TextManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/task/Awaitables.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "playerdata/UserManager.h"

namespace {

// Handed out by reference so that Awake and OnDestroy can assign through it; the pointer does not
// own the banner.
AppNotification*& InstanceSlot() {
    static AppNotification* instance = nullptr;
    return instance;
}

// Gives null for a type outside the three cases, and ShowNotification then leaves the title text
// as it is.
const char* TitleKey(std::int32_t type) {
    switch (static_cast<AppNotificationType>(type)) {
        case AppNotificationType::Challenge:
            return "ui_challenge_total";
        case AppNotificationType::ChallengeDaily:
            return "ui_challenge_daily";
        case AppNotificationType::ChallengeWeekly:
            return "ui_challenge_weekly";
    }
    return nullptr;
}

// Clears the loop's running flag however the loop ends; the banner may be gone by then.
class ShowingGuard {
public:
    explicit ShowingGuard(AppNotification& banner, bool& showing) : _banner(banner), _showing(&showing) {
        *_showing = true;
    }
    ShowingGuard(const ShowingGuard&) = delete;
    ShowingGuard& operator=(const ShowingGuard&) = delete;
    ~ShowingGuard() {
        // The flag is a member of the banner, so the raw pointer may be written through only while
        // the Ref still resolves.
        if (_banner.Get()) *_showing = false;
    }

private:
    engine::Ref<AppNotification> _banner;
    bool* _showing;
};

std::unique_ptr<engine::GameObject> BuildBanner() {
    auto root = std::make_unique<engine::GameObject>(AppNotification::TemplateName);
    auto& rootRect = engine::RectTransform::Ensure(*root);
    // Anchors on opposite corners with no size delta make the root fill its parent.
    rootRect.SetAnchors({0, 0}, {1, 1});
    rootRect.SetSizeDelta({0, 0});
    // Above the global canvas and its dialogs: a banner never waits behind a window.
    auto& canvas = root->AddComponent<engine::Canvas>();
    canvas.SetSortingOrder(200);

    engine::GameObject& panel = root->CreateChild("Container");
    auto& panelRect = engine::RectTransform::Ensure(panel);
    // Anchored to the top edge, so that y HiddenY is above the screen and y ShownY inside it.
    panelRect.SetAnchors({0.5f, 1}, {0.5f, 1});
    // Half the height is 75, so with a centred pivot ShownY -75 puts the panel's upper edge on the
    // screen's top, and HiddenY 100 leaves its lower edge 25 above it.
    panelRect.SetSizeDelta({1200, 150});
    panelRect.SetAnchoredPosition({0, AppNotification::HiddenY});
    panel.AddComponent<engine::Image>().SetRaycastTarget(false);
    AppNotification::Parts parts;
    parts.container = &panel.AddComponent<engine::CanvasGroup>();
    auto label = [&panel](const char* name, engine::Vector2 position) {
        engine::GameObject& child = panel.CreateChild(name);
        auto& rect = engine::RectTransform::Ensure(child);
        rect.SetSizeDelta({1160, 60});
        rect.SetAnchoredPosition(position);
        auto& text = child.AddComponent<engine::Text>();
        text.SetRaycastTarget(false);
        return &text;
    };
    // Each label is 60 high: around their centres the title covers 5 to 65 and the body -60 to 0,
    // so they do not overlap.
    parts.title = label("Title", {0, 35});
    parts.body = label("Body", {0, -30});
    // Added last, since the constructor takes the finished parts.
    root->AddComponent<AppNotification>(std::move(parts));
    return root;
}

}  // namespace

AppNotification* AppNotification::Instance() {
    return InstanceSlot();
}

void AppNotification::RegisterTemplate(engine::TemplateRegistry& templates) {
    templates.Register(TemplateName, BuildBanner);
}

void AppNotification::Awake() {
    InstanceSlot() = this;
}

void AppNotification::Start() {
    // Hidden until the first notice (the panel's object stays on, transparent, after each one).
    if (engine::CanvasGroup* container = _parts.container.Get()) container->GetGameObject().SetActive(false);
}

void AppNotification::OnDestroy() {
    // Another banner may have taken the slot in its own Awake; destroying this one must not clear
    // that entry.
    if (InstanceSlot() == this) InstanceSlot() = nullptr;
}

void AppNotification::StartObserveQueue() {
    if (_showing) return;
    // Owned by the banner: it ends, with the banner it shows, when the banner goes.
    engine::Run(ObserveQueue(), DestroyCancellationToken());
}

engine::Task<void> AppNotification::ObserveQueue() {
    // Lives in the coroutine's frame, so its destructor runs on the break, on a throw and when the
    // task is cut short.
    ShowingGuard guard(*this, _showing);
    while (true) {
        // The record in use now: a reset of the saves replaces it.
        const std::shared_ptr<NotificationSave> notification = UserManager::Instance().Notification;
        if (!notification) throw std::logic_error("the notice record is not loaded");
        if (!notification->HasNotification()) break;
        // Checked before the pop, so a held-back notice stays in the queue. The checks fall at 0,
        // 5 and 10 s: a puzzle left at 9 s is noticed at 10 s. A banner already sliding is not cut
        // short by this test.
        if (engine::Engine::Instance().GetScenes().ActiveSceneName() == PuzzleSceneName) {
            // No banner over a puzzle being played.
            co_await engine::Delay(PuzzleWaitSeconds);
            continue;
        }
        // Taken off the queue before it is shown, so a notice whose banner is interrupted does not
        // come up again.
        std::optional<NotificationSave::NotificationData> notice = notification->PopNotification();
        if (!notice) continue;
        co_await ShowNotification(std::move(*notice));
    }
}

engine::Task<void> AppNotification::ShowNotification(NotificationSave::NotificationData notice) {
    engine::CanvasGroup* container = _parts.container.Get();
    if (!container) throw std::logic_error("the banner has no panel");
    if (const char* titleKey = TitleKey(notice.Type); titleKey && _parts.title)
        _parts.title->SetText(TextManager::Get(titleKey));
    // A notice without a body fills the placeholder with an empty string.
    if (_parts.body)
        _parts.body->SetText(
            TextManager::ReplaceWithKey("ui_challenge_achieved", "challenge", notice.Body.value_or("")));

    engine::GameObject& panel = container->GetGameObject();
    panel.SetActive(true);
    // The previous fade left the alpha at 0; without this the next banner would slide in unseen.
    container->SetAlpha(1);
    // The tween callbacks keep copies of these Refs and may run after the panel is gone; they then
    // read HiddenY and write nothing.
    engine::Ref<engine::RectTransform> rect(engine::RectTransform::Ensure(panel));
    engine::Ref<engine::CanvasGroup> group(container);
    // Must precede the first tween, which gets its starting y from getY.
    rect->SetAnchoredPosition({0, HiddenY});
    auto getY = [rect] { return rect ? rect->AnchoredPosition().y : HiddenY; };
    auto setY = [rect](float y) {
        if (rect) rect->SetAnchoredPosition({0, y});
    };

    // The target ties the tweens to this banner, so that they can be killed together through it.
    co_await engine::Tween::To<float>(getY, setY, ShownY, SlideSeconds).SetTarget(this);
    co_await engine::Delay(HoldSeconds);
    // Both tweens are made before either is awaited, so slide and fade share the same 0.5 s. A
    // notice thus takes 0.5 + 3 + 0.5 = 4 s; awaiting the slide before making the fade would add
    // another half second.
    const engine::Tween slideOut =
        engine::Tween::To<float>(getY, setY, HiddenY, SlideSeconds).SetTarget(this);
    const engine::Tween fadeOut =
        engine::Tween::FromTo<float>(1.0f, 0.0f, SlideSeconds, [group](float alpha) {
            if (group) group->SetAlpha(alpha);
        }).SetTarget(this);
    co_await slideOut;
    co_await fadeOut;
}
