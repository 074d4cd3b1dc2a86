#pragma once

namespace engine {
class TemplateRegistry;
}

namespace Nimbel::UI {

// The UI kit's shipped templates: the "GlobalCanvas" resource with its stack, blocker and connecting
// indicator, the "ScreenTap" resource, the stack's blocker, and the kit's windows, each through its own
// component's RegisterTemplate (the popups, the messages, the awaited confirmation). A register slot whose
// window comes from another subsystem gets a bare placeholder object of its name unless that subsystem
// registered its template first; registering it later replaces it.
class UITemplates {
public:
    static constexpr const char* GlobalCanvas = "GlobalCanvas";
    // The kept tap-effect layer (ScreenTap).
    static constexpr const char* ScreenTap = "ScreenTap";
    // The kept managers: the audio manager, unless the composition registered a fuller one first.
    static constexpr const char* Managers = "Managers";
    static constexpr const char* Blocker = "UI/UIBlocker";
    static constexpr const char* CommonPopup = "UI/CommonPopup";
    static constexpr const char* CommonPopupSmall = "UI/CommonPopupSmall";
    static constexpr const char* CommonPopupNoTitle = "UI/CommonPopupNoTitle";
    static constexpr const char* CommonPopupSmallNoTitle = "UI/CommonPopupSmallNoTitle";
    static constexpr const char* CommonMessage = "UI/CommonMessage";
    static constexpr const char* CommonMessageSmall = "UI/CommonMessageSmall";

    // How long a request runs before the connecting animation appears, and how long it then stays at
    // least: short exchanges show nothing, and a shown indicator never blinks away.
    static constexpr float ConnectingDelayTime = 0.5f;
    static constexpr float ConnectingGuaranteeTime = 1.0f;

    static void Register(engine::TemplateRegistry& templates);
};

}  // namespace Nimbel::UI
