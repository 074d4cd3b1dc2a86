/*
 * Builds the detail panel of a look and fills it from a cell's data. Create lays out the widgets
 * and hands them to the component as Parts; SetSkin then switches texts and visibility without
 * rebuilding anything.
 */
#include "town/skin/LocationSkinContentView.h"

#include <string>

#include "app/screen/UIBuilder.h"
#include "app/text/Word.h"
#include "engine/ui/RectTransform.h"

void LocationSkinContentView::SetSkin(const LocationSkinCellData& data) {
    // The builders share one result: copy the texts out.
    const Word::NameData names = data.IsDefault || !data.Master ? Word::LocationName(data.LocationId)
                                                                : Word::LocationSkinName(data.Master->id);
    // A missing name or description becomes an empty text, so nothing of the previous look stays
    // on screen.
    if (engine::Text* title = _parts.title.Get()) title->SetText(names.Name.value_or(""));
    if (engine::Text* description = _parts.description.Get())
        description->SetText(names.Description.value_or(""));
    // The button and the current mark share one place, so exactly one of them is shown for a given
    // look.
    if (engine::Button* button = _parts.button.Get()) button->GetGameObject().SetActive(!data.IsSelected);
    if (engine::GameObject* selected = _parts.selected.Get()) selected->SetActive(data.IsSelected);
}

LocationSkinContentView& LocationSkinContentView::Create(engine::GameObject& parent, const std::string& name,
                                                         engine::Vector2 size) {
    using Nimbel::UI::UIBuilder;
    engine::GameObject& panel = UIBuilder::Panel(parent, name, size);
    Parts parts;
    // For a 620 by 760 panel the picture is 580 by 304 and is raised by 190.
    engine::Image& image = UIBuilder::ImagePanel(panel, "LocationImage", {size.x - 40, size.y * 0.4f});
    image.SetRaycastTarget(false);
    engine::RectTransform::Of(image.GetGameObject())->SetAnchoredPosition({0, size.y * 0.25f});
    parts.locationImage = &image;
    parts.title = &UIBuilder::Label(panel, "Title", {size.x - 40, 60}, {0, 0});
    parts.description = &UIBuilder::Label(panel, "Description", {size.x - 40, 140}, {0, -100});
    // With a height of 760 this gives y = -320; the mark below uses the same formula and must move
    // with it.
    UIBuilder::ButtonParts change = UIBuilder::MakeButton(panel, "ChangeButton", {0, -size.y * 0.5f + 60});
    UIBuilder::Localize(*change.label, "ui_location_skin_change");
    parts.button = change.button;
    engine::Text& selected =
        UIBuilder::LocalizedLabel(panel, "Selected", {240, 60}, "ui_location_skin_current");
    engine::RectTransform::Ensure(selected.GetGameObject()).SetAnchoredPosition({0, -size.y * 0.5f + 60});
    parts.selected = &selected.GetGameObject();
    // Parts is moved into the component, so it has to be complete by now.
    return panel.AddComponent<LocationSkinContentView>(std::move(parts));
}
