#pragma once

#include <string>
#include <vector>

namespace engine {

// The system copy buffer. Headless, it holds the text and records every copy.
class Clipboard {
public:
    static void SetText(std::string text);
    static const std::string& Text();
    static const std::vector<std::string>& Copies();
    static void Reset();
};

}  // namespace engine
