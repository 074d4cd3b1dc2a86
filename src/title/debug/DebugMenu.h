#pragma once

#include <optional>
#include <string>

#include "app/dialogs/CommonPopup.h"
#include "app/stack/UIStack.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/rx/Subject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "title/debug/DebugValueEdit.h"

// The developer menu: an information panel about the player, the server and the build, and pages of
// tools. Its action buttons do what the template binds them to; the menu binds none itself.
class DebugMenu final : public engine::Component {
public:
    // What the build service wrote about the build; absent from local builds.
    struct CloudBuildManifest {
        std::string scmCommitId;
        std::string scmBranch;
        std::string buildNumber;
        std::string buildStartTime;
        std::string projectId;
        std::string bundleId;
        std::string engineVersion;
        std::string xcodeVersion;
        std::string cloudBuildTargetName;
    };

    struct Parts {
        engine::Ref<engine::Button> close;
        engine::Ref<engine::Button> top;
        engine::Ref<engine::GameObject> infoView;
        engine::Ref<engine::GameObject> dataView;
        engine::Ref<engine::GameObject> testView;
        engine::Ref<engine::GameObject> puzzleView;
        engine::Ref<engine::Text> topInfo;
        engine::Ref<engine::Text> buildInfo;
        engine::Ref<engine::Text> info;
        engine::Ref<engine::Text> remoteItemInfo;
        engine::Ref<Nimbel::UI::UIStack> uiStack;
        // The alert's template, a CommonPopup.
        std::string popup;
        engine::Ref<DebugValueEdit> characterLevel;
        std::optional<CloudBuildManifest> buildManifest;
    };

    // The page last chosen, kept across menus.
    static std::string currentTab;

    explicit DebugMenu(Parts parts) : _parts(std::move(parts)) {}

    // Shows the one page of that object name and hides the other three.
    void SetActiveView(const std::string& pageName);
    CommonPopup& CreateAlert();
    void UpdateInfo();
    // Back to the title scene; nothing is reset.
    static void ResetUser();
    // Raises a general error, to try the error reporting.
    [[noreturn]] static void ThrowException();

    const Parts& GetParts() const { return _parts; }

protected:
    void OnEnable() override { UpdateInfo(); }

private:
    Parts _parts;
    // Made with the menu; nothing feeds it yet.
    engine::Subject<engine::Unit> _onUpdateStatus;
};
