#pragma once

#include <string>

#include "engine/core/Component.h"

// A developer's button shown only in the scene it belongs to. Hidden from the start; whoever follows the
// scene loads tells it the name of each scene that loaded.
class DebugSceneButton final : public engine::Component {
public:
    explicit DebugSceneButton(std::string sceneName) : _sceneName(std::move(sceneName)) {}

    void OnSceneLoaded(const std::string& sceneName);

protected:
    void Awake() override;

private:
    // The scene's registered name ("Title", "Home", "Puzzle", "Friend").
    std::string _sceneName;
};
