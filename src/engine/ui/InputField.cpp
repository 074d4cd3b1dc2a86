/*
 * Keeps the text of an entry field within its limit. Every change of the text goes through Set,
 * which cuts it, stores it, shows it on the label and then notifies, in that order, so subscribers
 * find the field up to date.
 */
#include "engine/ui/InputField.h"

namespace engine {

namespace {

// The byte length of the first limit code points of text; continuation bytes are never split.
size_t PrefixBytes(std::string_view text, int32_t limit) {
    if (limit <= 0) return text.size();
    int32_t count = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            // Cuts where the next character starts: with a limit of 4, "abc" and two three-byte
            // characters are cut at byte 6.
            if (count == limit) return i;
            ++count;
        }
    }
    return text.size();
}

}  // namespace

void InputField::Set(std::string_view text, bool notify) {
    std::string_view cut = text.substr(0, PrefixBytes(text, _characterLimit));
    // Typing at the limit ends here and publishes nothing.
    if (cut == _text) return;
    _text.assign(cut);
    if (Text* label = _textComponent.Get()) label->SetText(_text);
    if (notify) _onValueChanged.OnNext(_text);
}

void InputField::SetText(std::string_view text) {
    Set(text, true);
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    Set(text, false);
}

void InputField::Type(std::string_view typed) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    Set(_text + std::string(typed), true);
}

void InputField::Submit() {
    // A copy, so both events carry the same text even if a subscriber changes the field.
    std::string text = _text;
    _onSubmit.OnNext(text);
    _onEndEdit.OnNext(text);
}

void InputField::SetCharacterLimit(int32_t limit) {
    _characterLimit = limit < 0 ? 0 : limit;
    // A copy, so that Set doesn't read from the string it assigns to.
    Set(std::string(_text), true);
}

void InputField::SetTextComponent(Text* text) {
    _textComponent = text;
    if (text) text->SetText(_text);
}

}  // namespace engine
