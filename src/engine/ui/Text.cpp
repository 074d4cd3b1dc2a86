#include "engine/ui/Text.h"

#include <algorithm>

namespace engine {

void Text::SetText(std::string text) {
    if (_text == text) return;
    _text = std::move(text);
    SetVerticesDirty();
}

float Text::PreferredWidth() const {
    const float em = static_cast<float>(_fontSize);
    float longest = 0;
    float line = 0;
    for (unsigned char byte : _text) {
        if (byte == '\n') {
            longest = std::max(longest, line);
            line = 0;
        } else if (byte < 0x80) {
            line += em / 2;
        } else if (byte >= 0xC0) {
            // The lead byte of a character beyond the Latin range; its continuation bytes add nothing.
            line += byte < 0xE0 ? em / 2 : em;
        }
    }
    return std::max(longest, line);
}

void Text::AssignText(std::string_view text) {
    if (_text == text) return;
    _text.assign(text);
    SetVerticesDirty();
}

}  // namespace engine
