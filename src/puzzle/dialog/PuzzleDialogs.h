#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "puzzle/PuzzleServices.h"

namespace engine {
class TemplateRegistry;
}

// The puzzle's windows on the global dialog stack, made from the window register's templates: the mode
// introduction, the pause window, the give-up and time-up dialogs, and the result screen.
class PuzzleDialogs final : public puzzle::IPuzzleDialogs {
public:
    // Registers each window's template under the name of its slot in the window register.
    static void RegisterTemplates(engine::TemplateRegistry& templates);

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
