#pragma once

#include <cstdint>
#include <utility>

#include "app/grid/SelectableCell.h"
#include "app/guide/UIGuide.h"
#include "app/screen/ScreenComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/ui/Text.h"
#include "town/location/LocationCellData.h"

// One spot of the location list: its name and level, or "???" while it is locked, its new mark and the
// selection frame. A guide arrow can point at it.
class LocationCell final : public ScreenComponentOn<SelectableCell> {
public:
    static constexpr const char* GuideSortingLayer = "PuzzleEffect";
    static constexpr const char* LockedTitle = "???";
    static constexpr float Width = 560;

    struct Parts {
        engine::Ref<engine::Text> title;
        engine::Ref<engine::Text> lv;
        engine::Ref<engine::GameObject> normalBase;
        engine::Ref<engine::GameObject> lockedBase;
        engine::Ref<engine::GameObject> newMark;
        engine::Ref<engine::GameObject> markPos;
    };

    explicit LocationCell(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    void SetData(const LocationCellData& data);
    // The selection of this cell also hides its new mark.
    void SelectCell(std::int32_t index) override;
    // The arrow at the title (made under the cell the first time), or hidden.
    void ShowGuide(bool show);
    bool HasUIGuide() const { return static_cast<bool>(_uiGuide); }
    UIGuide* Guide() const { return _uiGuide.Get(); }
    engine::GameObject* MarkPos() const { return _parts.markPos.Get(); }

    // The cell's template under its slot of the window register.
    static void RegisterTemplate(engine::TemplateRegistry& templates);

private:
    Parts _parts;
    engine::Ref<UIGuide> _uiGuide;
};
