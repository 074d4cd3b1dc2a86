/*
 * Fills a label from a text key: TextManager supplies the text, up to two placeholders are
 * replaced, and the result goes to the Text component. Awake finds the label and Start fills it
 * first. Each setter stores its values and starts again from the keyed text, so placeholders
 * already filled can be filled anew.
 */
#include "app/text/LocalizeText.h"

#include "app/text/NumberFormat.h"
#include "app/text/TextManager.h"
#include "engine/core/GameObject.h"

LocalizeText::LocalizeText(Values values)
    : _textKey(std::move(values.textKey)),
      _replace(values.replace),
      _replaceKey(std::move(values.replaceKey)),
      _replaceString(std::move(values.replaceString)),
      _replaceKey2(std::move(values.replaceKey2)),
      _replaceString2(std::move(values.replaceString2)) {}

void LocalizeText::Awake() {
    _text = GetGameObject().GetComponent<engine::Text>();
    // The game draws its labels tighter than the default spacing; a label already tighter keeps its own.
    if (_text && _text->LineSpacing() >= 1) _text->SetLineSpacing(0.65f);
}

void LocalizeText::Start() {
    UpdateText();
}

void LocalizeText::UpdateText() {
    // Without a label the setters still store their values, but nothing is shown.
    if (!_text) return;
    std::string text = TextManager::Get(_textKey);
    if (_replace) {
        text = TextManager::Replace(text, _replaceKey, _replaceString);
        // Works on the first result: "${remain} of ${limit} left" becomes "2 of ${limit} left",
        // then "2 of 5 left".
        if (!_replaceKey2.empty()) text = TextManager::Replace(text, _replaceKey2, _replaceString2);
    }
    _text->SetText(std::move(text));
}

void LocalizeText::SetReplaceString(const std::string& str) {
    _replaceString = str;
    UpdateText();
}

void LocalizeText::SetReplaceValue(int32_t value) {
    _replaceString = Nimbel::NumberFormat::Decimal(value);
    UpdateText();
}

void LocalizeText::SetReplaceString(const std::string& str1, const std::string& str2) {
    _replaceString = str1;
    _replaceString2 = str2;
    UpdateText();
}
