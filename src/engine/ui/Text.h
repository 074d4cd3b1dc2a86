#pragma once

#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"

namespace engine {

// A text label. Nothing is laid out or drawn: the text and its settings are what tests read.
class Text : public Graphic {
public:
    const std::string& GetText() const { return _text; }
    void SetText(std::string text);
    // The same, copied into the storage the text holds: a label that changes often at much the same
    // length (a clock) changes without allocating.
    void AssignText(std::string_view text);
    int32_t FontSize() const { return _fontSize; }
    void SetFontSize(int32_t size) { _fontSize = size; }
    // The width the text asks for on one line per line break, headless: every character of the Latin
    // range advances half the font size, every other character (kana, kanji) the whole of it; the
    // longest line counts.
    float PreferredWidth() const;
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing) { _lineSpacing = spacing; }

private:
    std::string _text;
    int32_t _fontSize = 14;
    float _lineSpacing = 1;
};

}  // namespace engine
