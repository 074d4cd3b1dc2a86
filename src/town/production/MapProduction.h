#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "app/screen/ScreenComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/task/Task.h"
#include "engine/world/SpriteRenderer.h"
#include "town/production/ProductionPopup.h"

// A production building on the town map: its picture follows its group, grade and whether it is full;
// a ready bubble with the product's icon stands over it while full, and an information popup shows
// what it makes and the time left.
class MapProduction : public ScreenComponent {
public:
    static constexpr const char* Template = "MapProduction";
    static constexpr const char* PopupTemplate = "ProductionPopup";
    static constexpr const char* SmokeTemplate = "ProductionSmoke";
    static constexpr const char* SmokeBigTemplate = "ProductionSmokeBig";
    // What a building shows from its creation until the first timer event: not full.
    static constexpr std::int32_t NotYetTimed = 9999;
    static constexpr float SmokeSeconds = 2.0f;
    static constexpr float GrowSeconds = 0.7f;

    struct Parts {
        engine::Ref<engine::SpriteRenderer> image;
        engine::Ref<engine::GameObject> popup;  // the ready bubble
        engine::Ref<engine::SpriteRenderer> popupIcon;
        std::string popupPrefab = PopupTemplate;
        std::string smokePrefab = SmokeTemplate;
        std::string smokeBigPrefab = SmokeBigTemplate;
    };

    explicit MapProduction(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    std::int32_t ProductionId = 0;
    bool IsFull = false;

    void Init();
    // Without the production's output row at this grade, or its product's item row, the building has no
    // product: it stays not full, so that a tap never asks to collect nothing.
    void SetData(std::int32_t productionId, std::int32_t grade);
    void UpdateStatus(std::int32_t remainingSeconds);
    void ShowProductionPopup(bool show);
    // Runs on by itself, ended with the building.
    void ShowBuildEffect();

    std::int32_t Grade() const { return _grade; }
    std::int32_t Group() const { return _group; }
    bool HasProduct() const { return _hasProduct; }
    ProductionPopup* InformationPopup() const { return _productionPopup.Get(); }

    // The building, its information popup and the two smokes.
    static void RegisterTemplate(engine::TemplateRegistry& templates);

private:
    engine::Task<void> BuildEffect(engine::CancellationToken token);

    Parts _parts;
    std::int32_t _grade = 0;
    std::int32_t _group = 0;
    bool _hasProduct = false;
    engine::Ref<ProductionPopup> _productionPopup;
};
