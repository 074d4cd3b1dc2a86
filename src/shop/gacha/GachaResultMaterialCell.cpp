/*
 * Puts a material's amount into the count text, 10 becoming a bold x10.
 */
#include "shop/gacha/GachaResultMaterialCell.h"

#include <string>

void GachaResultMaterialCell::SetData(const Tarka::Response::GachaDrawMaterialItem& materialItem) {
    if (engine::Text* count = _parts.itemCount.Get()) count->SetText("<b>x" + std::to_string(materialItem.amount) + "</b>");
}
