/*
 * Shows what a draw brought on two pages, first the prizes and then the materials. SetData gives
 * the entries cells in fixed places through Place and opens on the prize page; the next button
 * switches to the materials and the ok button closes the dialog. The pages lie on top of each
 * other, so SetData and ShowMaterials hide one whenever they show the other. RegisterTemplate
 * registers the two cell templates under the names SetData later asks for, and builds both pages
 * with BuildPage.
 */
#include "shop/gacha/GachaResultDialog.h"

#include <memory>
#include <string>

#include "app/screen/UIBuilder.h"
#include "app/stack/PrefabRegister.h"
#include "app/stack/ViewAnimation.h"
#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "shop/gacha/GachaResultItemCell.h"
#include "shop/gacha/GachaResultMaterialCell.h"

namespace {

// Each entry in its place: the single place for a lone entry, else the entry's own place in order. The
// server decides how many entries a draw brings; those beyond the places are left out and logged.
template <class Cell, class Entry>
void Place(const std::optional<std::vector<std::shared_ptr<Entry>>>& entries, const engine::Ref<engine::GameObject>& once,
           const std::vector<engine::Ref<engine::GameObject>>& multiple, const char* cellTemplate, const char* what) {
    // A reply may come without this list; no cells are made for its page then.
    if (!entries) return;
    const std::size_t count = entries->size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::shared_ptr<Entry>& entry = (*entries)[i];
        // A null entry leaves its place empty: i moves on, so later entries keep their own places.
        // It is still part of count.
        if (!entry) continue;
        // A lone entry takes the single place, two or more take the row. With 6 places and 8
        // entries, 0 to 5 get cells; at 6 the place is null, and one warning ends the loop.
        engine::GameObject* place = count == 1 ? once.Get() : i < multiple.size() ? multiple[i].Get() : nullptr;
        if (!place) {
            engine::Log::Warning(std::string("a draw brought ") + std::to_string(count) + " " + what + ", more than the " +
                                 std::to_string(multiple.size()) + " places; the rest is not shown");
            return;
        }
        if (Cell* cell = engine::Engine::Instance().Instantiate<Cell>(cellTemplate, &place->GetTransform()))
            cell->SetData(*entry);
    }
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* target = object.Get()) target->SetActive(active);
}

}  // namespace

void GachaResultDialog::Awake() {
    BindViewAnimation(GetGameObject().AddComponent<Nimbel::UI::ViewAnimation>());
    if (engine::Button* ok = _parts.okButton.Get()) Subscribe(ok->OnClick(), [this] { Hide(); });
    if (engine::Button* next = _parts.nextButton.Get()) Subscribe(next->OnClick(), [this] { ShowMaterials(); });
}

// Cells are added and none removed, so one dialog takes one reply. Both pages are filled here,
// which leaves ShowMaterials only the switch.
void GachaResultDialog::SetData(const Tarka::Response::GachaDraw& reply) {
    Place<GachaResultItemCell>(reply.result, _parts.onceItemRoot, _parts.multipleItemRoots, ItemCellTemplate, "prizes");
    Place<GachaResultMaterialCell>(reply.material, _parts.onceMaterialRoot, _parts.multipleMaterialRoots,
                                   MaterialCellTemplate, "materials");
    SetActive(_parts.material, false);
    SetActive(_parts.gachaItem, true);
}

// Goes one way: a second press on the next button changes nothing.
void GachaResultDialog::ShowMaterials() {
    SetActive(_parts.gachaItem, false);
    SetActive(_parts.material, true);
}

void GachaResultDialog::Show() {
    if (Nimbel::UI::ViewAnimation* animation = BoundAnimation()) animation->Show();
}

namespace {

// Builds either kind of cell; both have an icon and a count, and only the prize cell gets a rarity
// label.
std::unique_ptr<engine::GameObject> BuildCell(const std::string& name, bool rarity) {
    using Nimbel::UI::UIBuilder;
    auto root = std::make_unique<engine::GameObject>(name);
    engine::RectTransform::Ensure(*root).SetSizeDelta({200, 260});
    engine::Image& icon = UIBuilder::ImagePanel(*root, "ItemIcon", {160, 160});
    icon.SetRaycastTarget(false);
    engine::RectTransform::Ensure(icon.GetGameObject()).SetAnchoredPosition({0, 30});
    engine::Text& count = UIBuilder::Label(*root, "ItemCount", {200, 50}, {0, -80});
    if (rarity) {
        // Filled by position, so icon, count and rarity must keep the order of the fields in
        // Parts.
        GachaResultItemCell::Parts parts{&icon, &count, &UIBuilder::Label(*root, "Rarity", {200, 50}, {0, 110})};
        root->AddComponent<GachaResultItemCell>(std::move(parts));
    } else {
        root->AddComponent<GachaResultMaterialCell>(GachaResultMaterialCell::Parts{&icon, &count});
    }
    return root;
}

// A page of places: the single one in the middle and the row of places of a multiple draw.
void BuildPage(engine::GameObject& page, engine::Ref<engine::GameObject>& once,
               std::vector<engine::Ref<engine::GameObject>>& multiple) {
    using Nimbel::UI::UIBuilder;
    once = &UIBuilder::Panel(page, "Once", {200, 260}, {0, 0});
    // Added from left to right, since Place picks them by index.
    for (std::size_t i = 0; i < GachaResultDialog::MultiplePlaces; ++i) {
        // A step of 230 leaves 30 between places 200 wide. Six of them run from -575 to 575,
        // centred on 0; another number of places would need another start.
        const float x = -575.0f + 230.0f * static_cast<float>(i);
        multiple.emplace_back(&UIBuilder::Panel(page, "Place" + std::to_string(i), {200, 260}, {x, 0}));
    }
}

}  // namespace

void GachaResultDialog::RegisterTemplate(engine::TemplateRegistry& templates) {
    templates.Register(ItemCellTemplate, [] { return BuildCell(ItemCellTemplate, true); });
    templates.Register(MaterialCellTemplate, [] { return BuildCell(MaterialCellTemplate, false); });
    const std::string name = Nimbel::UI::PrefabRegister().GachaResultDialog;
    Nimbel::UI::UIBuilder::RegisterDialog(
        templates, name, {1500, 900}, [](engine::GameObject& root, engine::GameObject& window) {
            using Nimbel::UI::UIBuilder;
            Parts parts;
            // Same size and position as the material page below, so the switch happens in place.
            engine::GameObject& prizes = UIBuilder::Panel(window, "GachaItem", {1500, 600}, {0, 60});
            UIBuilder::LocalizedLabel(prizes, "Title", {800, 80}, "ui_gacha_result_title");
            BuildPage(prizes, parts.onceItemRoot, parts.multipleItemRoots);
            parts.gachaItem = &prizes;
            engine::GameObject& materials = UIBuilder::Panel(window, "Material", {1500, 600}, {0, 60});
            UIBuilder::LocalizedLabel(materials, "Title", {800, 80}, "ui_gacha_result_materials");
            BuildPage(materials, parts.onceMaterialRoot, parts.multipleMaterialRoots);
            parts.material = &materials;
            // Both buttons belong to the window and not to a page, so they stay when the page
            // changes.
            UIBuilder::ButtonParts ok = UIBuilder::MakeButton(window, "Ok", UIBuilder::OkPosition + engine::Vector2{0, -200});
            UIBuilder::Localize(*ok.label, "ui_ok");
            parts.okButton = ok.button;
            UIBuilder::ButtonParts next = UIBuilder::MakeButton(window, "Next", UIBuilder::CancelPosition + engine::Vector2{0, -200});
            UIBuilder::Localize(*next.label, "ui_next");
            parts.nextButton = next.button;
            root.AddComponent<GachaResultDialog>(std::move(parts));
        });
}
