#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "app/camera/TouchData.h"
#include "assets/AssetBundleSpriteLoader.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/ui/Text.h"
#include "engine/world/SpriteRenderer.h"

// A location's icon on the town map: its picture (the location's own or a skin), its name, shown while
// a finger is on the town, and its marks: playable or locked, a new spot, the tutorial's guide.
class MapLocation : public engine::Component {
public:
    static constexpr const char* Template = "MapLocation";
    static constexpr const char* NameSortingLayer = "MapIcon";
    static constexpr std::int32_t PictureSortOffset = -500;
    static constexpr float NameShowDelaySeconds = 0.2f;
    static constexpr float NameShowSeconds = 0.5f;
    static constexpr float NameHideSeconds = 0.2f;

    struct Parts {
        engine::Ref<engine::Text> name;  // in a world-space canvas of its own
        engine::Ref<engine::SpriteRenderer> image;
        engine::Ref<engine::SpriteRenderer> spotMark;
        engine::Ref<engine::SpriteRenderer> spotLock;
        engine::Ref<engine::GameObject> editMark;
        engine::Ref<engine::GameObject> newMark;
        engine::Ref<engine::GameObject> guideMark;
    };

    explicit MapLocation(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    std::int32_t LocationId() const { return _locationId; }
    void SetLocationId(std::int32_t id);
    // The playable mark when open, the lock when not.
    void ShowSpotMark(bool open);
    // Skin 0 is the location's own picture.
    void SetSkin(std::int32_t skinId);
    void ShowNewMark(bool show);
    void ShowGuideMark(bool show);
    void PointerDownScreen(const TouchData& touch);
    void PointerUpScreen(const TouchData& touch);

    // The icon with its collider, on the tap layer.
    static void RegisterTemplate(engine::TemplateRegistry& templates);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void FadeName(float to, float seconds, float delay);

    Parts _parts;
    std::int32_t _locationId = 0;
    std::unique_ptr<Nimbel::AssetBundleSpriteLoader> _spriteLoader =
        std::make_unique<Nimbel::AssetBundleSpriteLoader>();
};
