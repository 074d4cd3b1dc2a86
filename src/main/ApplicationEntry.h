#pragma once

#include <array>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/FolderTable.h"
#include "tutorial/TutorialRegistration.h"

// The program's start-up, and the one place that wires the subsystems together. Nothing calls the
// hooks but the engine's start-up (Install hands them over); tests drive them the same way.
class ApplicationEntry : public engine::Component {
public:
    // The objects that live for the whole run, created from the templates of these names in this order.
    static constexpr std::array<std::string_view, 4> KeptObjects = {"GlobalCanvas", "ScreenTap", "Managers",
                                                                    "AppNotification"};

    // The composition of the game onto the program's start-up: Register, the two hooks (the screen
    // density is read after the scene load too) and the entry scene.
    static void Install(engine::ApplicationOptions& options);

    // The folder table, the program's composition: every folder's registration and reset with its
    // service slots, lowest layer first. Each registration header adds its folder's row to the table of
    // the folder below it (TutorialRegistration::Folders is the table up to the tutorial), so a test takes
    // the table up to the highest folder it needs; a new folder adds its row in its own header and names it
    // here when it is the highest.
    static constexpr auto Folders = TutorialRegistration::Folders;

    // Every folder's registration, lowest layer first; then stand-ins for the kept objects that no
    // subsystem registers yet. Throws when a setting is missing or malformed.
    static void Register();

    // Before the first scene: the screen cap and frame rate, the serializer chain, then the language and
    // its texts; with a player save also the saves, the cached master data and, after an app update,
    // a new fetch of every table.
    static void OnInitializeBeforeSceneLoad();
    // After the first scene has loaded: the kept objects, each kept across scene loads.
    static void OnInitializeAfterSceneLoad();
};
