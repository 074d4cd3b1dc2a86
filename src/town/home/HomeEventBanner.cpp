/*
 * Fills one event banner and builds the template it is made from. RegisterTemplate lays out the
 * button, title and time label and gives the component references to them. SetData then sets title
 * and picture, while SetRemainingTime changes the time text alone, so a countdown never reloads
 * the picture.
 */
#include "town/home/HomeEventBanner.h"

#include <memory>
#include <string>

#include "app/screen/UIBuilder.h"
#include "app/text/Language.h"
#include "app/time/DateUtil.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void HomeEventBanner::SetData(const HomeEventBannerData& data) {
    if (engine::Text* title = _parts.title.Get()) title->SetText(data.BannerTitle);
    // A sprite name of the bundle, never a file path; a name the bundle lacks leaves the picture blank.
    if (engine::Image* image = _parts.bannerImage.Get())
        _spriteLoader.ReplaceSprite(data.BannerAssetBundleName, data.BannerResourceName, *image,
                                    Tarka::DataType::Language::Current);
}

void HomeEventBanner::SetRemainingTime(std::int64_t seconds) {
    // The string fills the placeholder of the localised label: 3630 seconds show as "1 hr left" in
    // English.
    if (LocalizeText* time = _parts.time.Get())
        time->SetReplaceString(Nimbel::DateUtil::RemainingTimeToString(seconds, false));
}

void HomeEventBanner::RegisterTemplate(engine::TemplateRegistry& templates) {
    templates.Register(TemplateName, [] {
        using engine::GameObject;
        using Nimbel::UI::UIBuilder;
        auto root = std::make_unique<GameObject>(TemplateName);
        engine::RectTransform::Ensure(*root).SetSizeDelta({360, 200});
        Parts parts;
        UIBuilder::ButtonParts button = UIBuilder::MakeButton(*root, "BannerButton", {0, 0}, {360, 200});
        parts.bannerButton = button.button;
        // The picture is the Image on the button's own object, not a separate child.
        parts.bannerImage = button.button->GetGameObject().GetComponent<engine::Image>();
        parts.title = &UIBuilder::Label(*root, "Title", {340, 50}, {0, 70});
        engine::Text& time = UIBuilder::Label(*root, "Time", {340, 50}, {0, -70});
        // The localising component sits on the label's own object, so the finished text can be
        // read from that object's Text.
        parts.time = &time.GetGameObject().AddComponent<LocalizeText>(
            LocalizeText::Values{.textKey = TimeKey, .replace = true, .replaceKey = TimePlaceholder});
        root->AddComponent<HomeEventBanner>(std::move(parts));
        return root;
    });
}
