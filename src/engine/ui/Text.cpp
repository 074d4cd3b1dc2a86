#include "engine/ui/Text.h"

namespace engine {

void Text::SetText(std::string text) {
    if (_text == text) return;
    _text = std::move(text);
    SetVerticesDirty();
}

void Text::AssignText(std::string_view text) {
    if (_text == text) return;
    _text.assign(text);
    SetVerticesDirty();
}

}  // namespace engine
