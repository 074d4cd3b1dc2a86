#pragma once

namespace Nimbel::UI {

// One connecting hold on the global canvas for the life of a server exchange: the indicator shows for
// the first hold and the back key is ignored while any is held. Disposed exactly once, by Dispose or at
// the end of its scope, whichever comes first, so every way out of a request gives the hold back.
class ConnectingScope {
public:
    ConnectingScope();
    ~ConnectingScope();
    ConnectingScope(const ConnectingScope&) = delete;
    ConnectingScope& operator=(const ConnectingScope&) = delete;

    void Dispose();

private:
    bool _disposed = false;
};

}  // namespace Nimbel::UI
