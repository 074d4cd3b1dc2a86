#pragma once

#include <string_view>

// Whether the text is empty or holds only Unicode white space (UTF-8): ASCII spaces and controls, NEL,
// no-break, ogham, the U+2000 spaces, line and paragraph separators, narrow no-break, medium mathematical
// and ideographic spaces. Typed input and keys from master rows often carry an ideographic space.
bool IsBlankText(std::string_view text);
