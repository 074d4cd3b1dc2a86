#pragma once

#include "engine/core/TemplateRegistry.h"

// The result screen's templates under their slots of the global canvas's register: the screen, the
// treasure box question, the level-up popups and the tutorial's present dialog, with the icon of the
// screen's item row.
class PuzzleResultTemplates {
public:
    static constexpr const char* ResultBgm = "bgm_result";
    static constexpr const char* ShowItemSe = "se_result_item";
    static constexpr const char* LevelupSe = "se_result_levelup";
    static constexpr const char* OpenTreasureSe = "se_result_open_treasure";
    static constexpr const char* ConfirmTreasureSe = "se_result_confirm_treasure";
    static constexpr const char* FriendshipSe = "se_result_friendship";
    static constexpr const char* GaugeSe = "se_result_gauge";

    static void Register(engine::TemplateRegistry& templates);
};
