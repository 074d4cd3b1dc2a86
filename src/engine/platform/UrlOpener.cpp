/*
 * Appends each opened address to a process-wide list, keeping call order and duplicates, until
 * Reset empties it.
 */
#include "engine/platform/UrlOpener.h"

#include <utility>

namespace engine {
namespace {

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

}  // namespace

void UrlOpener::Open(std::string url) {
    Calls().push_back(std::move(url));
}
const std::vector<std::string>& UrlOpener::Opened() {
    return Calls();
}
void UrlOpener::Reset() {
    Calls().clear();
}

}  // namespace engine
