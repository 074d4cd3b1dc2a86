#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// Shows the text of its key on the label of the same object, with up to two placeholders filled in.
// The label is filled on the first frame and on each change through the setters; it does not follow a
// later language change (the change goes back to the title, which builds the labels again).
class LocalizeText : public engine::Component {
public:
    // What the template sets.
    struct Values {
        std::string textKey;
        bool replace = false;
        std::string replaceKey;
        std::string replaceString;
        std::string replaceKey2;  // empty: no second placeholder
        std::string replaceString2;
    };

    LocalizeText() = default;
    explicit LocalizeText(Values values);

    const std::string& Key() const { return _textKey; }
    void UpdateText();
    // The setters change the values only; placeholders are filled only when the template asks for it.
    void SetReplaceString(const std::string& str);
    void SetReplaceValue(int32_t value);
    void SetReplaceString(const std::string& str1, const std::string& str2);

protected:
    void Awake() override;
    void Start() override;

private:
    std::string _textKey;
    bool _replace = false;
    std::string _replaceKey;
    std::string _replaceString;
    std::string _replaceKey2;
    std::string _replaceString2;
    engine::Ref<engine::Text> _text;
};
