/*
 * Turns what a map model publishes into lines of text, so that a test can compare a run of events
 * with a list of strings. Watch subscribes to the model's events, and every handler appends to the
 * one log, which therefore keeps the order of arrival across different events. Call Watch before
 * acting on the model, then Take after each step to see that step alone.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "town/map/MapModel.h"

namespace town::testing {

// "5@(3,-2)", with "m" after a mirrored deco.
inline std::string Describe(TileCoordinate tile) {
    return "(" + std::to_string(tile.x) + "," + std::to_string(tile.y) + ")";
}
inline std::string Describe(const DecoData& deco) {
    return std::to_string(deco.Id) + "@" + Describe(deco.Coordinate) + (deco.IsFlipped ? "m" : "");
}

// Every publication of a map model, in order, one line each ("place 5@(3,4)", "move (3,4)", "area true").
struct MapModelEvents {
    std::vector<std::string> log;

    void Watch(const MapModel& model) {
        // The handlers hold a copy of this lambda and through it the address of this object, so
        // the recorder must stay in place and alive for as long as the model can publish.
        auto add = [this](std::string line) { log.push_back(std::move(line)); };
        model.OnUpdateAvailableArea().Subscribe(
            [add](const MapAreaData& area) { add("area-set " + std::to_string(area.Id())); });
        model.OnPlaceDeco().Subscribe([add](const DecoData& deco) { add("place " + Describe(deco)); });
        model.OnStoreDeco().Subscribe([add](const DecoData& deco) { add("store " + Describe(deco)); });
        model.OnCleanMap().Subscribe([add] { add("clean"); });
        model.OnBeginPlaceDeco().Subscribe(
            [add](const DecoData& deco) { add("begin-place " + Describe(deco)); });
        model.OnBeginMoveDeco().Subscribe(
            [add](const DecoData& deco) { add("begin-move " + Describe(deco)); });
        model.OnMoveDeco().Subscribe([add](TileCoordinate tile) { add("move " + Describe(tile)); });
        model.OnFlip().Subscribe([add](bool flipped) { add(flipped ? "flip true" : "flip false"); });
        model.OnUpdateDecoArea().Subscribe([add](bool free) { add(free ? "free true" : "free false"); });
        // A move can finish without a deco, which is logged as "finish none" instead of "finish
        // 5@(3,4)".
        model.OnFinishMoveDeco().Subscribe([add](const std::optional<DecoData>& deco) {
            add("finish " + (deco ? Describe(*deco) : std::string("none")));
        });
        // Only the number of placed decos is logged, so two layouts of three decos both give "save
        // 3".
        model.OnSaveMap().Subscribe(
            [add](const MapEditData& layout) { add("save " + std::to_string(layout.GetPlacedDecoCount())); });
        model.OnExitMap().Subscribe([add] { add("exit"); });
        model.OnChangeLocationSkin().Subscribe([add](const MapEditData::Location& location) {
            add("skin " + std::to_string(location.LocationId) + ":" + std::to_string(location.SkinId));
        });
    }
    // The lines logged so far, and a fresh log.
    std::vector<std::string> Take() {
        // The swap leaves the log empty, so a second Take with no event in between returns no
        // lines.
        std::vector<std::string> taken;
        taken.swap(log);
        return taken;
    }
};

}  // namespace town::testing
