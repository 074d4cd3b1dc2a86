/*
 * Frees a scene's root objects while its other members still exist.
 */
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"

namespace engine {

Scene::~Scene() {
    _roots.clear();
}

}  // namespace engine
