/*
 * Holds two ready-made towns, each filled in on its first call and kept until the program ends, so
 * the references handed out stay valid. Fields not set here keep the header's defaults. Links, the
 * primary point and the map positions refer to way points by their place in the list, so inserting
 * or moving one means renumbering them.
 */
#include "town/map/TownSceneData.h"

const TownSceneData& TownSceneData::Home() {
    static const TownSceneData data = [] {
        TownSceneData town;
        town.name = "Home";
        town.area = MapAreaData(1, {{-12, -12}, 24, 24});
        town.contentMin = {-14, -2};
        town.contentMax = {14, 14};
        town.trunkPoints = {{-4, 3, 0}, {5, 4, 0}, {0, 8, 0}};
        // A loop round the square with a one-way lane past the well, and a quiet corner residents walk
        // into but are never placed at.
        town.wayPoints = {
            {{0, 2, 0}, 0.6f, false, false, {1, 3}},    {{4, 4, 0}, 0.8f, false, false, {0, 2, 4}},
            {{0, 6, 0}, 0.6f, false, false, {1, 3, 5}}, {{-4, 4, 0}, 0.8f, false, false, {0, 2}},
            {{7, 6, 0}, 0.4f, true, false, {2}},        {{-2, 9, 0}, 0.5f, false, true, {2}},
        };
        town.primaryWayPoint = 0;
        // Location 1 has two starting points here, way points 0 and 3.
        town.mapPositions = {{1, 0}, {1, 3}};
        return town;
    }();
    return data;
}

const TownSceneData& TownSceneData::Tiny() {
    static const TownSceneData data = [] {
        TownSceneData town;
        town.name = "Tiny";
        town.area = MapAreaData(1, {{-3, -2}, 6, 4});
        town.contentMin = {-8, -4};
        town.contentMax = {8, 6};
        town.trunkPoints = {{3, 2, 0}};
        town.wayPoints = {
            {{-1, 1, 0}, 0, false, false, {1}},
            {{1, 1, 0}, 0, false, false, {0}},
        };
        // The primary point is left at its default of 0, the first of the two.
        town.mapPositions = {{1, 0}};
        return town;
    }();
    return data;
}
