#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/screen/ScreenComponent.h"
#include "app/stack/StackedDialog.h"
#include "app/stack/UIDialogResult.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

// The paged introduction of a puzzle mode, shown the first time the player meets it: a title, one page
// at a time and one button, "Next" until the last page and "OK" on it. It answers no choice: its result
// stays None.
class PuzzleTutorialDialog : public ScreenComponent, public StackedDialog<UIDialogResult> {
public:
    struct Parts {
        engine::Ref<engine::Text> titleText;
        engine::Ref<engine::Text> bodyText;
        engine::Ref<engine::Button> ok;
        engine::Ref<engine::Text> okText;
    };

    explicit PuzzleTutorialDialog(Parts parts) : _parts(std::move(parts)) {}

    // The texts of the keys, in the current language, taken at once.
    void SetTitleKey(const std::string& key);
    void SetContentKeys(const std::vector<std::string>& keys);

    void Show();
    // The next page, or the close on the last one.
    void Next();
    bool IsLast() const;
    void UpdateText();
    void OnBackKey() override { Next(); }

    std::int32_t Index() const { return _index; }
    const Parts& GetParts() const { return _parts; }

    // The template under its slot of the window register.
    static void RegisterTemplate(engine::TemplateRegistry& templates);

protected:
    void Awake() override;

private:
    Parts _parts;
    std::int32_t _index = 0;
    std::vector<std::string> _contents;
};
