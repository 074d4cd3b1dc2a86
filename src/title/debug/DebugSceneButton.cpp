/*
 * Toggles the object by exact comparison of the loaded scene's name with the stored one.
 */
#include "title/debug/DebugSceneButton.h"

#include "engine/core/GameObject.h"

void DebugSceneButton::Awake() {
    GetGameObject().SetActive(false);
}

void DebugSceneButton::OnSceneLoaded(const std::string& sceneName) {
    GetGameObject().SetActive(sceneName == _sceneName);
}
