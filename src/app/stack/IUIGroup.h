#pragma once

namespace Nimbel::UI {

class UIStack;

// Anything that can stand on a UI stack. Implemented by scene components.
class IUIGroup {
public:
    virtual ~IUIGroup() = default;
    // The stack the group was pushed onto; null before its first push.
    virtual UIStack* BelongingStack() const = 0;
    virtual void SetBelongingStack(UIStack* stack) = 0;
    // The back key while this group is the top of the global stack; as a rule the same as its close button.
    virtual void OnBackKey() = 0;
};

// A group that may be hidden while others stand above it, and is told when it is the top again.
class IUIGroupTop : public IUIGroup {
public:
    virtual void OnShow() = 0;
};

}  // namespace Nimbel::UI
