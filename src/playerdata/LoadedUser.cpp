/*
 * Keeps one process-wide function that supplies the loaded user; Get calls it anew each time
 * instead of caching the user, and throws when none is installed.
 */
#include "playerdata/LoadedUser.h"

#include <stdexcept>
#include <utility>

namespace {

std::function<LoadedUser&()>& Accessor() {
    static std::function<LoadedUser&()> accessor;
    return accessor;
}

}  // namespace

void LoadedUser::Install(std::function<LoadedUser&()> accessor) {
    Accessor() = std::move(accessor);
}

void LoadedUser::Reset() {
    Accessor() = nullptr;
}

LoadedUser& LoadedUser::Get() {
    const auto& accessor = Accessor();
    if (!accessor) throw std::logic_error("no loaded user is installed");
    return accessor();
}
