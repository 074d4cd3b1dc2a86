#pragma once

#include <string>
#include <vector>

#include "engine/core/CancellationToken.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/task/Task.h"
#include "store/ItemData.h"

class MapAudio;

// The received items' icons thrown out of a place of the town: one drop sound, then every icon at once
// springs out of the origin, waits and fades away. Shared by the map view and the production layer.
class MapDropAnimation {
public:
    static constexpr float HoldSeconds = 0.2f;
    static constexpr float FadeSeconds = 0.5f;
    // The flying icon's template: a sprite.
    static constexpr const char* IconTemplate = "MapDroppedItem";

    // Ends when every icon has gone; the token ends it early, and the icons with their parent.
    static engine::Task<void> Play(engine::Vector3 origin, std::vector<ItemData> items,
                                   std::string iconTemplate, engine::Transform& parent, MapAudio* audio,
                                   engine::CancellationToken token);
    static void RegisterTemplate();
};
