/*
 * Creates the entry scene's one object, whose Start requests the title scene and logs an error if
 * that fails.
 */
#include "main/EntryScene.h"

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"

void EntryScene::Build(engine::Scene&) {
    engine::Engine::Instance().CreateObject("EntryScene").AddComponent<EntryScene>();
}

void EntryScene::Start() {
    if (!engine::Engine::Instance().GetScenes().LoadScene(TitleSceneName))
        engine::Log::Error(std::string("no scene named ") + TitleSceneName);
}
