/*
 * Builds the title folder's windows in code, as trees of game objects. Each builder makes a root,
 * lays out the content through the shared helpers, and gathers pointers to the widgets that the
 * window class works with. The window's component is added after its widgets, so it receives them
 * complete, and the caller gets ownership of the root. Register ties each builder to the name
 * under which the window is opened.
 */
#include "title/TitleTemplates.h"

#include <memory>
#include <string>

#include "app/screen/UIBuilder.h"
#include "app/stack/PrefabRegister.h"
#include "app/stack/TouchBlocker.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "title/migration/MigrationCodeDialog.h"
#include "title/migration/MigrationCodeInputDialog.h"
#include "title/migration/MigrationDialog.h"
#include "title/support/OptionPresenter.h"
#include "title/support/SupportMenuPresenter.h"
#include "title/support/SupportMenuView.h"
#include "title/webview/WebView.h"

namespace {

using engine::GameObject;
using Nimbel::UI::UIBuilder;

// The label has the button's own size and gets no text here. The returned button belongs to the
// new object under the parent, so the reference is good only while that tree lives.
engine::Button& MakeButton(GameObject& parent, const std::string& name, engine::Vector2 position,
                           engine::Vector2 size = {240, 90}) {
    GameObject& object = UIBuilder::Panel(parent, name, size, position);
    object.AddComponent<engine::Image>();
    auto& button = object.AddComponent<engine::Button>();
    UIBuilder::Label(object, "Label", size, {0, 0});
    return button;
}

// The text child is 20 units narrower and 10 lower than its panel, which leaves a margin for the
// frame. The input has to be told which text it writes to; the child's name alone does not link
// them.
engine::InputField& MakeInput(GameObject& parent, const std::string& name, engine::Vector2 position) {
    GameObject& object = UIBuilder::Panel(parent, name, {600, 90}, position);
    object.AddComponent<engine::Image>();
    auto& input = object.AddComponent<engine::InputField>();
    input.SetTextComponent(&UIBuilder::Label(object, "Text", {580, 80}, {0, 0}));
    return input;
}

// A window covers the screen: the dimmed area around its content is a one-tap blocker when the window
// closes on a tap outside; the content sits under "Container", which the view animation plays.
GameObject& Window(GameObject& root, engine::Vector2 size, Nimbel::UI::TouchBlocker** blocker = nullptr) {
    UIBuilder::Stretch(root);
    // The pointer argument is both a switch and an output: with null no dimmed area is made. The
    // area has to be created before the container, so that the content comes after it among the
    // root's children and lies over it.
    if (blocker) {
        GameObject& area = root.CreateChild("Blocker");
        UIBuilder::Stretch(area);
        area.AddComponent<engine::Image>().SetColor(engine::Color(0, 0, 0, 0.5f));
        *blocker = &area.AddComponent<Nimbel::UI::TouchBlocker>();
    }
    GameObject& container = UIBuilder::Panel(root, "Container", size, {0, 0});
    container.AddComponent<engine::Image>();
    return container;
}

std::unique_ptr<GameObject> BuildWebView(const std::string& name) {
    auto root = std::make_unique<GameObject>(name);
    WebView::Parts parts;
    // Window writes through a pointer to a plain pointer, so the blocker is received in a local
    // and then copied to the part.
    Nimbel::UI::TouchBlocker* blocker = nullptr;
    GameObject& container = Window(*root, {1700, 1000}, &blocker);
    parts.blocker = blocker;
    parts.title = &UIBuilder::Label(container, "Title", {1200, 80}, {0, 450});
    parts.closeButton = &MakeButton(container, "Close", {780, 450}, {100, 80});
    // Counted from the container's centre, the page spans -490 to 390 in height: 10 units above
    // the lower edge at -500, and 20 below the title, which starts at 410.
    UIBuilder::Panel(container, "Page", {1660, 880}, {0, -50});
    // The parts are moved into the component, so nothing may read them after this line.
    root->AddComponent<WebView>(std::move(parts));
    return root;
}

std::unique_ptr<GameObject> BuildSupportMenu(const std::string& name) {
    auto root = std::make_unique<GameObject>(name);
    Nimbel::UI::TouchBlocker* blocker = nullptr;
    GameObject& container = Window(*root, {1000, 1000}, &blocker);
    UIBuilder::Label(container, "Title", {800, 80}, {0, 440});
    SupportMenuView::Parts parts;
    // Two columns of entries, in the order of the menu's types.
    const std::pair<const char*, engine::Ref<engine::Button>*> entries[] = {
        {"News", &parts.news},
        {"DeviceMigration", &parts.deviceMigration},
        {"PrivacyPolicy", &parts.privacyPolicy},
        {"Help", &parts.help},
        {"ClearCache", &parts.clearCache},
        {"Contact", &parts.contact},
        {"Right", &parts.right},
    };
    float index = 0;
    // Each slot points at a field of parts, so the assignment in the loop fills that field; parts
    // can be moved on only after the loop.
    for (const auto& [entryName, slot] : entries) {
        // An even index goes to the left column, an odd one to the right. "Help" has index 3 and
        // so stands at 220; "Right", with index 6, stands at -220, alone in the last row.
        const float column = static_cast<int>(index) % 2 == 0 ? -220.0f : 220.0f;
        // The division must be done on integers, so that both entries of a pair get the same row:
        // indexes 2 and 3 both give 1 and the height 160, and index 6 gives 3 and -120. Rows are
        // 140 apart for buttons 110 high, which leaves 30 between them.
        const float row = 300.0f - 140.0f * static_cast<float>(static_cast<int>(index) / 2);
        *slot = &MakeButton(container, entryName, {column, row}, {400, 110});
        index += 1;
    }
    parts.close = &MakeButton(container, "Close", {0, -420});
    root->AddComponent<SupportMenuView>(std::move(parts));
    // Added after the view, so that the view is already on the object when the presenter joins it.
    root->AddComponent<SupportMenuPresenter>();
    return root;
}

// Takes no name, unlike the other builders, because this window's name is a constant of
// TitleTemplates and not a slot of the window register.
std::unique_ptr<GameObject> BuildOptionWindow() {
    auto root = std::make_unique<GameObject>(TitleTemplates::OptionWindow);
    GameObject& container = Window(*root, {1000, 700});
    root->AddComponent<OptionView>(&MakeButton(container, "Close", {0, -270}));
    root->AddComponent<OptionPresenter>();
    return root;
}

std::unique_ptr<GameObject> BuildMigrationDialog(const std::string& name) {
    auto root = std::make_unique<GameObject>(name);
    // No blocker is asked for, so the dialog has no dimmed area around it and its buttons are the
    // way out.
    GameObject& container = Window(*root, {1200, 700});
    UIBuilder::Label(container, "Body", {1100, 300}, {0, 100});
    MigrationDialog::Parts parts;
    // The two buttons are 240 wide with their centres at -180 and 180, which leaves a gap of 120
    // between them.
    parts.issueCode = &MakeButton(container, "IssueCode", {-180, -150});
    parts.guide = &MakeButton(container, "Guide", {180, -150});
    parts.close = &MakeButton(container, "Close", {0, -280});
    root->AddComponent<MigrationDialog>(std::move(parts));
    return root;
}

std::unique_ptr<GameObject> BuildMigrationCodeDialog(const std::string& name) {
    auto root = std::make_unique<GameObject>(name);
    GameObject& container = Window(*root, {1200, 700});
    MigrationCodeDialog::Parts parts;
    // Both labels are handed to the dialog as parts, since their text is known only when it is
    // shown.
    parts.userId = &UIBuilder::Label(container, "UserId", {1100, 100}, {0, 150});
    parts.code = &UIBuilder::Label(container, "Code", {1100, 100}, {0, 20});
    parts.ok = &MakeButton(container, "Ok", {0, -200});
    root->AddComponent<MigrationCodeDialog>(std::move(parts));
    return root;
}

std::unique_ptr<GameObject> BuildMigrationInputDialog(const std::string& name) {
    auto root = std::make_unique<GameObject>(name);
    GameObject& container = Window(*root, {1200, 800});
    MigrationCodeInputDialog::Parts parts;
    // The inputs are 90 high and 140 apart, so 50 units stay free between them.
    parts.userIdInput = &MakeInput(container, "UserIdInput", {0, 200});
    parts.codeInput = &MakeInput(container, "CodeInput", {0, 60});
    parts.migration = &MakeButton(container, "Migration", {-180, -200});
    parts.close = &MakeButton(container, "Close", {180, -200});
    root->AddComponent<MigrationCodeInputDialog>(std::move(parts));
    return root;
}

}  // namespace

void TitleTemplates::Register(engine::TemplateRegistry& templates) {
    // A register made by default supplies the names. The lambdas below copy the name they need,
    // because this local is gone by the time a window is built; the same name serves as the
    // template's key and as the root object's name.
    const Nimbel::UI::PrefabRegister slots;
    templates.Register(slots.WebView, [name = slots.WebView] { return BuildWebView(name); });
    templates.Register(slots.SupportMenuDialog,
                       [name = slots.SupportMenuDialog] { return BuildSupportMenu(name); });
    // The builder needs no name, so it is registered directly, without a lambda.
    templates.Register(OptionWindow, BuildOptionWindow);
    templates.Register(slots.MigrationDialog,
                       [name = slots.MigrationDialog] { return BuildMigrationDialog(name); });
    templates.Register(slots.MigrationCodeDialog,
                       [name = slots.MigrationCodeDialog] { return BuildMigrationCodeDialog(name); });
    templates.Register(slots.MigrationInputDialog,
                       [name = slots.MigrationInputDialog] { return BuildMigrationInputDialog(name); });
}
