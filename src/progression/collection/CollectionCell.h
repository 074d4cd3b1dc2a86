#pragma once

#include <utility>

#include "app/grid/SelectableCell.h"
#include "app/screen/ScreenComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRegistry.h"
#include "progression/collection/CollectionCellData.h"
#include "progression/collection/CollectionImage.h"

// One picture of the collection book's grid: in colour when the player has the entry, else a silhouette
// (residents always in colour, over their own base), with the selection frame of the chosen cell.
class CollectionCell final : public ScreenComponentOn<SelectableCell> {
public:
    static constexpr float Size = 247;

    struct Parts {
        engine::Ref<CollectionImage> image;
        engine::Ref<engine::GameObject> baseCharacter;
        engine::Ref<engine::GameObject> mark;
        engine::Ref<engine::GameObject> markOn;
    };

    explicit CollectionCell(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    void SetPuzzleItem(const CollectionCellData::PuzzleItem& data);
    void SetDeco(const CollectionCellData::Deco& data);
    void SetLocation(const CollectionCellData::Location& data);
    void SetCharacter(const CollectionCellData::Character& data);
    void SetMark(bool show, bool isOn);

    // The cell's template under its slot of the window register.
    static void RegisterTemplate(engine::TemplateRegistry& templates);

private:
    Parts _parts;
};
