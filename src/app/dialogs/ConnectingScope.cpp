#include "app/dialogs/ConnectingScope.h"

#include "app/stack/GlobalCanvas.h"

namespace Nimbel::UI {

ConnectingScope::ConnectingScope() {
    GlobalCanvas::AddConnecting();
}

ConnectingScope::~ConnectingScope() {
    Dispose();
}

void ConnectingScope::Dispose() {
    if (_disposed) return;
    _disposed = true;
    // The canvas may be gone when a scope outlives it at shutdown; there is nothing left to release.
    if (GlobalCanvas::Instance()) GlobalCanvas::RemoveConnecting();
}

}  // namespace Nimbel::UI
