#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "app/dialogs/ConnectingView.h"
#include "app/stack/IUIDialog.h"
#include "app/stack/PrefabRegister.h"
#include "app/stack/UIDialogResult.h"
#include "app/stack/UIStack.h"
#include "app/text/Word.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "net/MessagePopupType.h"

class CommonPopup;
class CommonMessage;

namespace Nimbel::UI {

// The persistent canvas over every scene: the global dialog stack and window register, the standard
// popups, the counted input blocker and connecting indicator, back-key routing and the application tick.
// Its static operations act on the one registered instance and must not be used before it has woken.
class GlobalCanvas final : public engine::Component {
public:
    // One enumeration with the server client's, whose failure messages come here.
    using PopupType = Tarka::Network::MessagePopupType;
    using DialogCallback = std::function<void(UIDialogResult)>;

    // What the canvas template wires in; the six dialog templates are names in the template registry.
    struct Parts {
        engine::Ref<Nimbel::UI::UIStack> uiStack;
        engine::Ref<engine::GameObject> globalBlocker;
        engine::Ref<Nimbel::ConnectingView> connecting;
        std::string commonPopupPrefab;
        std::string commonMessagePrefab;
        std::string commonPopupSmallPrefab;
        std::string commonMessageSmallPrefab;
        std::string commonPopupNoTitlePrefab;
        std::string commonPopupSNoTitlePrefab;
        engine::Ref<PrefabRegister> prefabRegister;
        engine::Ref<engine::Transform> overlayContainer;
    };

    GlobalCanvas() = default;
    explicit GlobalCanvas(Parts parts) : _parts(std::move(parts)) {}

    // The registered canvas, or null before one has woken.
    static GlobalCanvas* Instance();

    static Nimbel::UI::UIStack& UIStack();
    static PrefabRegister& Prefabs();
    // Device UTC time in ticks of 100 ns since 0001-01-01, sampled at wake and at every fixed step.
    static int64_t Tick();
    static bool IsBlocking();
    static bool IsConnecting();
    static engine::GameObject& AddOverlay(const std::string& templateName);

    static void AddBlocker();
    static void RemoveBlocker();
    static void AddConnecting();
    static void RemoveConnecting();
    static void AddIgnoreBackKey();
    static void RemoveIgnoreBackKey();

    static CommonPopup& CreatePopup(PopupType type = PopupType::Normal);
    static CommonMessage& CreateMessage(PopupType type = PopupType::Normal);
    static void ShowPopup(const std::string& title, const std::string& body, DialogCallback callback,
                          PopupType type = PopupType::Normal);
    static void ShowPopup(const Word::DialogText& text, DialogCallback callback,
                          PopupType type = PopupType::Normal);
    static void ShowMessage(const std::string& title, const std::string& body, DialogCallback callback,
                            PopupType type = PopupType::Normal);
    static void ShowMessage(const Word::DialogText& text, DialogCallback callback,
                            PopupType type = PopupType::Normal);
    static void ShowPopupWithKey(const std::string& titleKey, const std::string& bodyKey,
                                 DialogCallback callback);
    static void ShowMessageWithKey(const std::string& titleKey, const std::string& bodyKey,
                                   DialogCallback callback, PopupType type = PopupType::Normal);
    static void ShowRubyShortage(DialogCallback callback);

    static void ShowPrivacyPolicy();
    static void ShowHelp();
    static void ShowMigrationGuide();
    static void ShowContact();
    static void OpenReviewPopup();

    // The current scene's back-key action; null removes it.
    static void RegisterOnBackHandler(std::function<void()> onBack);
    static void OnBackKeyPushed();

    const std::string& GetPopUpPrefab(PopupType type) const;
    const std::string& GetMessagePrefab(PopupType type) const;

    int32_t BlockingCount() const { return _blockingCount; }
    int32_t ConnectingCount() const { return _connectingCount; }
    int32_t IgnoreBackKeyCount() const { return _ignoreBackKeyCount; }

    // The support page's query for a user id (-1 when none) and the device's facts, escaped for a URL.
    static std::string ContactQuery(int32_t userId);
    // Percent-escapes everything but letters, digits and "-_.~".
    static std::string EscapeQueryValue(std::string_view value);

protected:
    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

private:
    static GlobalCanvas& Checked();
    static void ShowBrowserConfirm(const std::string& titleKey, std::function<std::string()> address);
    void SampleTick();

    Parts _parts;
    std::function<void()> _onBack;
    int32_t _blockingCount = 0;
    int32_t _connectingCount = 0;
    int32_t _ignoreBackKeyCount = 0;
    int64_t _tick = 0;
};

}  // namespace Nimbel::UI
