#pragma once

#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/world/Sprite.h"

namespace engine {

// A UI element showing a sprite: whole (simple), nine-sliced by the sprite's border, or filled part way.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical };

    // None when the sprite set was unloaded with its bundle.
    const std::shared_ptr<const Sprite>& GetSprite() const {
        return _sprite && _sprite->IsUnloaded() ? Sprite::None() : _sprite;
    }
    void SetSprite(std::shared_ptr<const Sprite> sprite);
    Type GetType() const { return _type; }
    void SetType(Type type);
    // Simple images draw the sprite at its aspect ratio, centred in the rectangle.
    bool PreserveAspect() const { return _preserveAspect; }
    void SetPreserveAspect(bool preserve);
    // Sliced images leave the centre out when false.
    bool FillCenter() const { return _fillCenter; }
    void SetFillCenter(bool fill);
    FillMethod GetFillMethod() const { return _fillMethod; }
    void SetFillMethod(FillMethod method);
    // 0 fills from the left (or bottom), 1 from the right (or top).
    int32_t FillOrigin() const { return _fillOrigin; }
    void SetFillOrigin(int32_t origin);
    // Always within 0..1; values outside are clamped.
    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount);

    // Sprite pixels per canvas unit.
    float PixelsPerUnit() const;
    // Makes the rectangle the sprite's pixel size in canvas units; the anchors collapse onto the minimum
    // anchor so that the size holds whatever the parent's size. Nothing happens without a sprite.
    void SetNativeSize();

protected:
    void OnPopulateMesh(VertexHelper& mesh) override;

private:
    void Sliced(VertexHelper& mesh, Rect r) const;
    void Filled(VertexHelper& mesh, Rect r) const;

    std::shared_ptr<const Sprite> _sprite;
    Type _type = Type::Simple;
    bool _preserveAspect = false;
    bool _fillCenter = true;
    FillMethod _fillMethod = FillMethod::Horizontal;
    int32_t _fillOrigin = 0;
    float _fillAmount = 1;
};

}  // namespace engine
