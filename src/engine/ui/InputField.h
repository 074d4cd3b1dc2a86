#pragma once

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

// A one-line text entry. The text never holds more than CharacterLimit characters (UTF-8 code points;
// 0 means no limit); its text label shows it.
class InputField : public Selectable {
public:
    const std::string& GetText() const { return _text; }
    // Cut to the limit; a change is published on OnValueChanged.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);
    // What the player types: appended while the limit allows, ignored when not interactable.
    void Type(std::string_view typed);
    // The player confirms the entry: OnSubmit, then OnEndEdit, each with the text.
    void Submit();

    int32_t CharacterLimit() const { return _characterLimit; }
    // Also cuts the current text to the new limit.
    void SetCharacterLimit(int32_t limit);

    Text* TextComponent() const { return _textComponent.Get(); }
    void SetTextComponent(Text* text);

    Observable<std::string> OnValueChanged() const { return _onValueChanged.AsObservable(); }
    Observable<std::string> OnEndEdit() const { return _onEndEdit.AsObservable(); }
    Observable<std::string> OnSubmit() const { return _onSubmit.AsObservable(); }

private:
    void Set(std::string_view text, bool notify);

    std::string _text;
    int32_t _characterLimit = 0;
    Ref<Text> _textComponent;
    Subject<std::string> _onValueChanged;
    Subject<std::string> _onEndEdit;
    Subject<std::string> _onSubmit;
};

}  // namespace engine
