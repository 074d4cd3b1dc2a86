/*
 * Fits an image into a box by giving it its native size, reading that back and scaling it by its
 * aspect ratio.
 */
#include "app/widgets/IconExtension.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void IconExtension::SetPreferredSize(engine::Image& image, engine::Vector2 preferred) {
    image.SetNativeSize();
    engine::RectTransform& rect = engine::RectTransform::Ensure(image.GetGameObject());
    const engine::Vector2 native = rect.Size();
    const float w = native.x;
    const float h = native.y;
    if (w <= 0 || h <= 0) return;
    // In a 100 x 100 box, a 200 x 100 sprite would need a width of 200, so it becomes 100 x 50; a
    // 100 x 200 one becomes 50 x 100.
    const float widthAtFullHeight = preferred.y * w / h;
    if (widthAtFullHeight > preferred.x) {
        rect.SetSizeDelta({preferred.x, preferred.x * h / w});
    } else {
        rect.SetSizeDelta({widthAtFullHeight, preferred.y});
    }
}
