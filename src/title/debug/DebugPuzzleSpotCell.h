/*
 * Two small views for the puzzle debug lists, each handing out its label; the spot cell also turns
 * button clicks into a stream of row indices.
 */
#pragma once

#include <cstdint>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListCell.h"
#include "engine/ui/Text.h"

// One spot row of the puzzle page's list; a click names the row's data index.
class DebugPuzzleSpotCell final : public engine::ListCell {
public:
    struct Parts {
        engine::Ref<engine::Text> text;
        engine::Ref<engine::Button> button;
    };

    explicit DebugPuzzleSpotCell(Parts parts) : _parts(std::move(parts)) {}

    engine::Text* Text() const { return _parts.text.Get(); }
    // DataIndex is read at the click, not at subscription, so a cell given another row reports the
    // new index. The button must be set, and the cell must outlive the subscription, which
    // captures this.
    engine::Observable<std::int32_t> OnClick() const {
        return _parts.button->OnClick().Select([this](const engine::Unit&) { return DataIndex(); });
    }

private:
    Parts _parts;
};

// One level button of the chosen spot.
class DebugPuzzleGridButton final : public engine::Component {
public:
    struct Parts {
        engine::Ref<engine::Button> button;
        engine::Ref<engine::Text> text;
    };

    explicit DebugPuzzleGridButton(Parts parts) : _parts(std::move(parts)) {}

    engine::Button* Button() const { return _parts.button.Get(); }
    engine::Text* Text() const { return _parts.text.Get(); }

private:
    Parts _parts;
};
