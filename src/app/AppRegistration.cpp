/*
 * Connects this folder to the engine and the server client at start-up, and undoes its
 * process-wide state for tests. Two small adapters do the linking: one forwards page requests to
 * the server environment, the other turns the client's failure messages into text lookups and
 * canvas popups. Register puts both into service slots after the UI templates, and Reset clears
 * the slots along with the cached device, clock, language and text state.
 */
#include "app/AppRegistration.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "app/UIServices.h"
#include "app/device/Device.h"
#include "app/device/PerformanceSettings.h"
#include "app/stack/GlobalCanvas.h"
#include "app/stack/UIDialogResult.h"
#include "app/stack/UITemplates.h"
#include "app/text/Language.h"
#include "app/text/TextManager.h"
#include "app/time/DateUtil.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "net/AppEnvironment.h"
#include "net/ClientHooks.h"

namespace {

using Tarka::Network::AppEnvironment;

// The pages of the server environment, which AppEnvironment builds from the settings.
class EnvironmentPages final : public Nimbel::UI::IPageAddresses {
public:
    std::string LocalizedHelp(const std::string& language) const override {
        return AppEnvironment::LocalizedHelp(language);
    }
    std::string LocalizedCustomerSupport(const std::string& language) const override {
        return AppEnvironment::LocalizedCustomerSupport(language);
    }
    std::string LocalizedDeviceChangeGuide(const std::string& language) const override {
        return AppEnvironment::LocalizedDeviceChangeGuide(language);
    }
    std::string LocalizePrivacyPolicy(const std::string& language) const override {
        return AppEnvironment::LocalizePrivacyPolicy(language);
    }
};

// Built on first use and kept until the process ends, so the object in the slot outlives every
// scene.
EnvironmentPages& Pages() {
    static EnvironmentPages pages;
    return pages;
}

// The server client's failure messages: the texts, and the canvas's message popup.
class ServerMessages final : public Tarka::Network::IClientMessages {
public:
    // Follows the text lookup's rules: an unknown key comes back as itself, and a blank one gives
    // an empty string.
    std::string Text(std::string_view key) override { return TextManager::Get(std::string(key)); }
    void ShowMessage(const std::string& title, const std::string& body, std::function<void()> onClosed,
                     Tarka::Network::MessagePopupType type) override {
        // A request fails before the canvas exists only outside the game's scenes (a tool, a test).
        if (!Nimbel::UI::GlobalCanvas::Instance()) {
            // The warning carries the body alone, and onClosed is not called on this path, so a
            // caller cannot rely on it without a canvas.
            engine::Log::Warning("a server message has no canvas to show on: " + body);
            return;
        }
        // The client's callback takes no argument, so the lambda drops the dialog result.
        Nimbel::UI::GlobalCanvas::ShowMessage(
            title, body,
            [onClosed = std::move(onClosed)](UIDialogResult) {
                // Calling an empty std::function throws, and a caller may pass none.
                if (onClosed) onClosed();
            },
            type);
    }
};

ServerMessages& Messages() {
    static ServerMessages messages;
    return messages;
}

}  // namespace

void AppRegistration::Register() {
    Nimbel::UI::UITemplates::Register(engine::Engine::Instance().GetTemplates());
    Nimbel::UI::UIServices::Pages.Set(Pages());
    Tarka::Network::ClientHooks::Messages.Set(Messages());
}

void AppRegistration::Reset() {
    Nimbel::UI::UIServices::Slots().Reset();
    Nimbel::PerformanceSettings::Reset();
    Nimbel::Common::Device::Reset();
    Nimbel::DateUtil::SetIsServerTimeUpdated(false);
    // Sets the suffix without loading its texts. The dictionary is emptied next, so lookups return
    // their keys until a language is loaded.
    Tarka::DataType::Language::Current = std::string(Tarka::DataType::Language::Suffix::Japanese);
    TextManager::Reset();
}
