#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Vector3.h"
#include "town/map/MapAreaData.h"

// What a town scene is made of, as data: the program's home town, the demo's and the tests' are one and
// the same record, and a tiny town serves the tests that need only a few tiles.
struct TownSceneData {
    struct WayPoint {
        engine::Vector3 position;
        float radius = 0;
        bool isOneWay = false;
        bool excludeFromInitial = false;
        // Indices of the points a resident may walk on to from here.
        std::vector<std::size_t> links;
    };
    // A way point that belongs to a location: residents start there after its puzzle.
    struct MapPosition {
        std::int32_t locationId = 0;
        std::size_t wayPoint = 0;
    };
    // The edit UI's show and hide and the edit menu's, in seconds.
    struct AnimationLengths {
        float showUI = 0.3f;
        float hideUI = 0.3f;
        float editMenu = 0.2f;
    };

    std::string name;
    // One isometric cell of the tile map, in world units.
    engine::Vector3 cellSize{1, 0.5f, 0};
    MapAreaData area;
    std::string gridTile = "map_grid";
    std::string gridLargeTile = "map_grid_large";
    // The camera's reach and zoom.
    engine::Vector2 contentMin;
    engine::Vector2 contentMax;
    float minZoomSize = 3;
    float maxZoomSize = 7;
    std::vector<engine::Vector3> trunkPoints;
    std::vector<WayPoint> wayPoints;
    std::size_t primaryWayPoint = 0;
    std::vector<MapPosition> mapPositions;
    // Where the light on the residents' models comes from.
    engine::Vector3 lightDirection{-0.3f, 0.6f, -1.0f};
    AnimationLengths animation;

    static const TownSceneData& Home();
    static const TownSceneData& Tiny();
};
