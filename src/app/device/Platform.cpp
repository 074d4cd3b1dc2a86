#include "app/device/Platform.h"

#include "engine/platform/Clipboard.h"
#include "engine/platform/StoreReview.h"

namespace Nimbel {

void Platform::CopyToClipboard(const std::string& contents) {
    engine::Clipboard::SetText(contents);
}

void Platform::OpenReview() {
    // The store plugin is a process-wide service here: there is no handle to hold and release, so an
    // exception passes straight to the caller.
    engine::StoreReview::Open();
}

}  // namespace Nimbel
