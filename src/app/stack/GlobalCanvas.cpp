/*
 * Keeps one registered canvas and routes global UI work to it: opening popups and messages on its
 * dialog stack, blocking input, showing the connecting indicator and handling the back key. Awake
 * registers the instance, and the static operations that need it fetch it through Checked, which
 * throws until then. Blocking, connecting and back-key suppression are nested counts, so every Add
 * needs its matching Remove. The Show functions choose a template, push the dialog and pass the
 * callback on; the web pages all go through one confirmation that opens the address only after OK.
 */
#include "app/stack/GlobalCanvas.h"

#include <stdexcept>

#include "app/UIServices.h"
#include "app/device/Platform.h"
#include "app/dialogs/CommonMessage.h"
#include "app/dialogs/CommonPopup.h"
#include "app/text/Language.h"
#include "app/text/TextManager.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/platform/UrlOpener.h"

namespace Nimbel::UI {

namespace {

engine::Ref<GlobalCanvas> s_instance;

}  // namespace

GlobalCanvas* GlobalCanvas::Instance() {
    return s_instance.Get();
}

GlobalCanvas& GlobalCanvas::Checked() {
    GlobalCanvas* canvas = s_instance.Get();
    if (!canvas) throw std::logic_error("the global canvas is used before it has woken");
    return *canvas;
}

// The newest canvas wins: an older registered one is destroyed before this one takes its place.
// Blocker and indicator start hidden to agree with counts of zero, and the first sample lets Tick
// be read before any fixed step has run.
void GlobalCanvas::Awake() {
    if (auto* blocker = _parts.globalBlocker.Get()) blocker->SetActive(false);
    if (auto* connecting = _parts.connecting.Get()) connecting->GetGameObject().SetActive(false);
    if (GlobalCanvas* older = s_instance.Get(); older && older != this)
        engine::Engine::Instance().Destroy(*older);
    s_instance = this;
    SampleTick();
}

// The key goes to the static handler, which acts on the registered canvas and not necessarily on
// this one.
void GlobalCanvas::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) OnBackKeyPushed();
}

void GlobalCanvas::FixedUpdate() {
    SampleTick();
}

// Tick returns this stored value, so reads between two samples agree with each other.
void GlobalCanvas::SampleTick() {
    _tick = engine::Engine::Instance().GetTime().UtcNowTicks();
}

Nimbel::UI::UIStack& GlobalCanvas::UIStack() {
    return *Checked()._parts.uiStack;
}

PrefabRegister& GlobalCanvas::Prefabs() {
    return *Checked()._parts.prefabRegister;
}

int64_t GlobalCanvas::Tick() {
    return Checked()._tick;
}

// Reads the view's active state and not the count, so it answers false when no indicator is wired
// in.
bool GlobalCanvas::IsConnecting() {
    auto* connecting = Checked()._parts.connecting.Get();
    return connecting && connecting->GetGameObject().ActiveSelf();
}

bool GlobalCanvas::IsBlocking() {
    auto* blocker = Checked()._parts.globalBlocker.Get();
    return (blocker && blocker->ActiveSelf()) || IsConnecting();
}

// The new object is placed under the overlay container, apart from the dialog stack, so the back
// key is not routed to it. An unknown template name throws instead of returning null.
engine::GameObject& GlobalCanvas::AddOverlay(const std::string& templateName) {
    engine::GameObject* overlay =
        engine::Engine::Instance().Instantiate(templateName, Checked()._parts.overlayContainer.Get());
    if (!overlay) throw std::invalid_argument("no overlay template named " + templateName);
    return *overlay;
}

// Also suppresses the back key, which would otherwise still reach the dialogs under the blocker.
// The count is kept even when no blocker object is wired in.
void GlobalCanvas::AddBlocker() {
    GlobalCanvas& self = Checked();
    ++self._blockingCount;
    if (auto* blocker = self._parts.globalBlocker.Get()) blocker->SetActive(true);
    AddIgnoreBackKey();
}

void GlobalCanvas::RemoveBlocker() {
    GlobalCanvas& self = Checked();
    --self._blockingCount;
    // With two blockers added, the first removal leaves a count of 1 and the object active; the
    // second brings it to 0 and hides it.
    if (auto* blocker = self._parts.globalBlocker.Get()) blocker->SetActive(self._blockingCount > 0);
    RemoveIgnoreBackKey();
}

void GlobalCanvas::AddConnecting() {
    GlobalCanvas& self = Checked();
    // Only the step from 0 to 1 shows the indicator, and only the step back to 0 hides it, so
    // overlapping requests do not restart it. A removal without its addition would leave -1, and
    // the next addition would then reach 0 and show nothing.
    if (++self._connectingCount == 1) {
        if (auto* connecting = self._parts.connecting.Get()) connecting->Show();
    }
    AddIgnoreBackKey();
}

void GlobalCanvas::RemoveConnecting() {
    GlobalCanvas& self = Checked();
    if (--self._connectingCount == 0) {
        if (auto* connecting = self._parts.connecting.Get()) connecting->Hide();
    }
    RemoveIgnoreBackKey();
}

// A count of its own, raised by blockers and the indicator too, so the key stays ignored until all
// of them have been released.
void GlobalCanvas::AddIgnoreBackKey() {
    ++Checked()._ignoreBackKeyCount;
}

void GlobalCanvas::RemoveIgnoreBackKey() {
    --Checked()._ignoreBackKeyCount;
}

const std::string& GlobalCanvas::GetPopUpPrefab(PopupType type) const {
    switch (type) {
        case PopupType::Small:
            return _parts.commonPopupSmallPrefab;
        case PopupType::NoTitle:
            return _parts.commonPopupNoTitlePrefab;
        case PopupType::SmallNoTitle:
            return _parts.commonPopupSNoTitlePrefab;
        case PopupType::Normal:
        // A value outside the enumeration also gets the normal template.
        default:
            return _parts.commonPopupPrefab;
    }
}

// NoTitle and SmallNoTitle therefore get the small template too; a caller that wants no title
// passes an empty one.
const std::string& GlobalCanvas::GetMessagePrefab(PopupType type) const {
    // Messages come in two sizes only.
    return type == PopupType::Normal ? _parts.commonMessagePrefab : _parts.commonMessageSmallPrefab;
}

// The popup is pushed but not yet given its texts or callback; the caller must still call Show on
// it, as ShowPopup does.
CommonPopup& GlobalCanvas::CreatePopup(PopupType type) {
    GlobalCanvas& self = Checked();
    return self._parts.uiStack->PushDialogPrefab<CommonPopup>(self.GetPopUpPrefab(type));
}

CommonMessage& GlobalCanvas::CreateMessage(PopupType type) {
    GlobalCanvas& self = Checked();
    return self._parts.uiStack->PushDialogPrefab<CommonMessage>(self.GetMessagePrefab(type));
}

void GlobalCanvas::ShowPopup(const std::string& title, const std::string& body, DialogCallback callback,
                             PopupType type) {
    CreatePopup(type).Show(title, body, TextManager::Get("ui_ok"), TextManager::Get("ui_cancel"),
                           std::move(callback));
}

// A text that is absent becomes an empty string; unlike the overload above, no standard OK or
// cancel caption is filled in.
void GlobalCanvas::ShowPopup(const Word::DialogText& text, DialogCallback callback, PopupType type) {
    CreatePopup(type).Show(text.Title.value_or(""), text.Body.value_or(""), text.Ok.value_or(""),
                           text.Cancel.value_or(""), std::move(callback));
}

void GlobalCanvas::ShowMessage(const std::string& title, const std::string& body, DialogCallback callback,
                               PopupType type) {
    CreateMessage(type).Show(title, body, TextManager::Get("ui_ok"), std::move(callback));
}

void GlobalCanvas::ShowMessage(const Word::DialogText& text, DialogCallback callback, PopupType type) {
    CreateMessage(type).Show(text.Title.value_or(""), text.Body.value_or(""), text.Ok.value_or(""),
                             std::move(callback));
}

void GlobalCanvas::ShowPopupWithKey(const std::string& titleKey, const std::string& bodyKey,
                                    DialogCallback callback) {
    ShowPopup(TextManager::Get(titleKey), TextManager::Get(bodyKey), std::move(callback), PopupType::Normal);
}

void GlobalCanvas::ShowMessageWithKey(const std::string& titleKey, const std::string& bodyKey,
                                      DialogCallback callback, PopupType type) {
    ShowMessage(TextManager::Get(titleKey), TextManager::Get(bodyKey), std::move(callback), type);
}

void GlobalCanvas::ShowRubyShortage(DialogCallback callback) {
    // Copied out at once: the builder's result is shared with every later call.
    Word::DialogText text = Word::GetDialogText("ui_ruby_shortage", "ui_ruby_shortage_ok", "ui_cancel");
    ShowPopup(text, std::move(callback), PopupType::Small);
}

// The address is a function so that it is worked out only after OK, with the language and player
// of that moment. An empty result opens nothing, which is how the callers report that no page
// provider is there.
void GlobalCanvas::ShowBrowserConfirm(const std::string& titleKey, std::function<std::string()> address) {
    ShowPopup(
        TextManager::Get(titleKey), TextManager::Get("ui_browser_confirm"),
        [address = std::move(address)](UIDialogResult result) {
            if (result != UIDialogResult::Ok) return;
            std::string url = address();
            if (!url.empty()) engine::UrlOpener::Open(std::move(url));
        },
        PopupType::Small);
}

void GlobalCanvas::ShowPrivacyPolicy() {
    ShowBrowserConfirm("ui_menu_privacy_policy", [] {
        auto* pages = UIServices::Pages.Get();
        return pages ? pages->LocalizePrivacyPolicy(Tarka::DataType::Language::Current) : std::string();
    });
}

void GlobalCanvas::ShowHelp() {
    ShowBrowserConfirm("ui_menu_help", [] {
        auto* pages = UIServices::Pages.Get();
        return pages ? pages->LocalizedHelp(Tarka::DataType::Language::Current) : std::string();
    });
}

void GlobalCanvas::ShowMigrationGuide() {
    ShowBrowserConfirm("ui_migration", [] {
        auto* pages = UIServices::Pages.Get();
        return pages ? pages->LocalizedDeviceChangeGuide(Tarka::DataType::Language::Current) : std::string();
    });
}

void GlobalCanvas::ShowContact() {
    ShowBrowserConfirm("ui_title_contact", [] {
        auto* pages = UIServices::Pages.Get();
        // Must return before the query is added: the query is never empty, so it would pass the
        // check for an empty address.
        if (!pages) return std::string();
        // The default language and id -1 stand unless the player has a valid id; only then do the
        // current language and the real id replace them, both together.
        std::string language = Tarka::DataType::Language::GetDefaultSuffix();
        int32_t userId = -1;
        if (auto* player = UIServices::Player.Get()) {
            if (std::optional<int32_t> id = player->ValidUserId()) {
                language = Tarka::DataType::Language::Current;
                userId = *id;
            }
        }
        return pages->LocalizedCustomerSupport(language) + ContactQuery(userId);
    });
}

// Begins with a question mark, so it must follow an address that has no query yet. The id is only
// digits and perhaps a minus sign, so it needs no escaping, unlike the device's texts.
std::string GlobalCanvas::ContactQuery(int32_t userId) {
    // os_type 2 names the platform the client runs on.
    return "?user_id=" + std::to_string(userId) +
           "&terminal_model_name=" + EscapeQueryValue(engine::Device::Model()) + "&os_type=2" +
           "&os_version=" + EscapeQueryValue(engine::Device::OperatingSystem()) +
           "&app_version=" + EscapeQueryValue(engine::Device::AppVersion());
}

std::string GlobalCanvas::EscapeQueryValue(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (char ch : value) {
        // A plain char may be signed, and a negative value would give a wrong index after the
        // shift below.
        const auto byte = static_cast<unsigned char>(ch);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' || byte == '.' ||
                                byte == '~';
        if (unreserved) {
            out.push_back(ch);
        } else {
            // Each escaped byte becomes three characters, high half first: a space, 0x20, gives
            // %20, and a two-byte UTF-8 letter such as C3 A9 gives %C3%A9.
            out.push_back('%');
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 0x0F]);
        }
    }
    return out;
}

void GlobalCanvas::OpenReviewPopup() {
    GlobalCanvas& self = Checked();
    // Shown with the template's own texts.
    self._parts.uiStack->Open<CommonPopup>(
        self._parts.prefabRegister->ReviewDialog, [](UIDialogResult result) {
            // Both answers lead to a second message, and any other result ends here. After OK, the
            // review page opens once that message is answered, whatever its result.
            if (result == UIDialogResult::Ok) {
                ShowMessage(
                    "", TextManager::Get("ui_review_res_ok"),
                    [](UIDialogResult) { Nimbel::Platform::OpenReview(); }, PopupType::SmallNoTitle);
            } else if (result == UIDialogResult::Cancel) {
                ShowMessage("", TextManager::Get("ui_review_res_no"), nullptr, PopupType::SmallNoTitle);
            }
        });
}

// There is one slot, so a new handler replaces the previous one.
void GlobalCanvas::RegisterOnBackHandler(std::function<void()> onBack) {
    Checked()._onBack = std::move(onBack);
}

void GlobalCanvas::OnBackKeyPushed() {
    GlobalCanvas& self = Checked();
    // The order decides who gets the key: suppression drops it, then an open dialog takes it, and
    // the scene's handler runs only when the stack is empty. A non-empty stack consumes the key
    // even if it yields no top group, so the scene never reacts beneath a dialog.
    if (self._ignoreBackKeyCount > 0) return;
    Nimbel::UI::UIStack& stack = *self._parts.uiStack;
    if (!stack.Empty()) {
        if (IUIGroup* top = stack.Top()) top->OnBackKey();
        return;
    }
    if (self._onBack) self._onBack();
}

}  // namespace Nimbel::UI
