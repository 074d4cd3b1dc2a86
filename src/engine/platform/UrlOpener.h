#pragma once

#include <string>
#include <vector>

namespace engine {

// Opens an address in the system browser. Headless, it records the addresses for tests.
class UrlOpener {
public:
    static void Open(std::string url);
    static const std::vector<std::string>& Opened();
    static void Reset();
};

}  // namespace engine
