#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "puzzle/PuzzleServices.h"

// The puzzle's windows on the global dialog stack, opened from the window register's templates: the mode
// introduction, the pause window, the give-up and time-up dialogs, and the result screen. Each window
// registers its own template from the puzzle's registration.
class PuzzleDialogs final : public puzzle::IPuzzleDialogs {
public:
    void OpenModeIntroduction(const std::string& titleKey, const std::vector<std::string>& pageKeys,
                              std::function<void(UIDialogResult)> onClosed) override;
    void OpenPauseWindow(std::function<void(bool restart)> onResume) override;
    void OpenGiveUpDialog(const std::vector<ItemData>& droppedItems, std::int32_t continuousClearId,
                          std::function<void(UIDialogResult)> onAnswer) override;
    void OpenTimeUpDialog(const std::vector<ItemData>& droppedItems, std::int32_t extendTimeCount,
                          std::int32_t continuousClearId,
                          std::function<void(UIDialogResult)> onAnswer) override;
    void OpenResult(std::shared_ptr<PuzzleResult> result) override;
};
