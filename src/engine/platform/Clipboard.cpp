/*
 * Holds the current text and a history of all copies in one process-wide state; Reset clears both.
 */
#include "engine/platform/Clipboard.h"

namespace engine {
namespace {

struct ClipboardState {
    std::string text;
    std::vector<std::string> copies;
};

ClipboardState& State() {
    static ClipboardState state;
    return state;
}

}  // namespace

void Clipboard::SetText(std::string text) {
    // The history takes its copy first, because the next line moves the text away.
    State().copies.push_back(text);
    State().text = std::move(text);
}

const std::string& Clipboard::Text() {
    return State().text;
}
const std::vector<std::string>& Clipboard::Copies() {
    return State().copies;
}
void Clipboard::Reset() {
    State() = ClipboardState{};
}

}  // namespace engine
