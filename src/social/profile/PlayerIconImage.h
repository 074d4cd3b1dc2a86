#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "app/screen/ScreenComponent.h"
#include "assets/AssetBundleSpriteLoader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

class IconMaster;

// A player icon's picture by its icon id, from the player icon bundle. It holds that bundle while it
// shows a picture from it and gives it back when its object goes.
class PlayerIconImage final : public ScreenComponent {
public:
    struct Parts {
        engine::Ref<engine::Image> icon;
        engine::Ref<engine::Image> frame;
    };

    PlayerIconImage() = default;
    explicit PlayerIconImage(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    // The icon of the icon table's row of that id; an id the table does not hold shows the blank picture.
    void SetIcon(std::int32_t iconId);
    void SetIcon(const IconMaster& row);

    // The picture and its frame under the parent, filling a square of that size.
    static PlayerIconImage& Create(engine::GameObject& parent, const std::string& name, float size);

protected:
    void OnDestroy() override { _loader.Dispose(); }

private:
    Parts _parts;
    Nimbel::AssetBundleSpriteLoader _loader;
};
