/*
 * Builds the language window, asks before a change and carries the change out. The registered
 * template creates the objects and hands the component its parts; Awake connects the ways to
 * close, and Show sets the buttons and connects the language ones on its first call. A tap then
 * runs ChangeLanguage, whose popup leads to ApplyLanguage on OK. That last step works on the
 * shared user, texts and master data, and ends by leaving for the title.
 */
#include "playerdata/app/LanguageSelectDialog.h"

#include "app/screen/UIBuilder.h"
#include "app/stack/GlobalCanvas.h"
#include "app/stack/TouchBlocker.h"
#include "app/stack/ViewAnimation.h"
#include "app/text/TextManager.h"
#include "app/text/Word.h"
#include "app/toolkit/ExtensionMethod.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/platform/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "masterdata/MasterData.h"
#include "playerdata/UserManager.h"
#include "playerdata/app/SceneTransitionManager.h"

using Tarka::DataType::Language;

void LanguageSelectDialog::Awake() {
    BindViewAnimation(GetGameObject().AddComponent<Nimbel::UI::ViewAnimation>());
    if (auto* close = _parts.close.Get()) Subscribe(close->OnClick(), [this] { Close(); });
    // A tap outside the window closes the dialog.
    if (auto* blocker = Nimbel::ExtensionMethod::GetTouchBlocker(GetGameObject())) {
        Subscribe(blocker->OnClick(), [this] { Close(); });
    }
}

void LanguageSelectDialog::Show(const std::string& languageSuffix) {
    const Language::Type current = Language::ConvertSuffixToType(languageSuffix);
    if (auto* jp = _parts.jp.Get()) {
        jp->SetInteractable(current != Language::Type::Japanese);
        // The mark follows the button's own state, so the two cannot disagree: for "ja" the
        // Japanese button is disabled and its mark shown.
        if (auto* mark = _parts.jpOn.Get()) mark->SetActive(!jp->Interactable());
    }
    if (auto* en = _parts.en.Get()) {
        en->SetInteractable(current != Language::Type::English);
        if (auto* mark = _parts.enOn.Get()) mark->SetActive(!en->Interactable());
    }
    // A dialog shown again keeps the one pair of handlers.
    if (!_shown) {
        // Without this flag a second Show would subscribe again, and one tap would then ask for
        // confirmation twice.
        _shown = true;
        if (auto* jp = _parts.jp.Get())
            Subscribe(jp->OnClick(), [this] { ChangeLanguage(Language::Type::Japanese); });
        if (auto* en = _parts.en.Get())
            Subscribe(en->OnClick(), [this] { ChangeLanguage(Language::Type::English); });
    }
    GetViewAnimation().Show();
}

void LanguageSelectDialog::ChangeLanguage(Language::Type type) {
    const std::string suffix = Language::ConvertTypeToSuffix(type);
    // For English the key is "ui_lang_change_en". The question comes from the texts loaded now,
    // since the new language's texts are loaded only after OK.
    const Word::DialogText text = Word::GetDialogText("ui_lang_change_" + suffix, "ui_ok", "ui_cancel");
    Nimbel::UI::GlobalCanvas::ShowPopup(
        text,
        [suffix](UIDialogResult result) {
            // The handler holds a copy of the suffix and calls a static method, so it does not
            // need this dialog to be alive when the answer comes.
            if (result == UIDialogResult::Ok) ApplyLanguage(suffix);
        },
        Nimbel::UI::GlobalCanvas::PopupType::Small);
}

void LanguageSelectDialog::RegisterTemplate(engine::TemplateRegistry& templates, const std::string& name) {
    templates.Register(name, [name] {
        using Nimbel::UI::UIBuilder;
        auto root = UIBuilder::DialogRoot(name, {1000, 600});
        // The dimmed background behind the window; its tap closes the dialog.
        engine::GameObject& background = root->CreateChild("Background");
        UIBuilder::AddTouchCatcher(background);
        background.AddComponent<Nimbel::UI::TouchBlocker>();
        background.GetTransform().SetAsFirstSibling();
        engine::GameObject& window = UIBuilder::Window(*root);
        UIBuilder::LocalizedLabel(window, "Title", {900, 80}, "ui_lang_select");
        Parts parts;
        parts.close = UIBuilder::MakeButton(window, "Close", {440, 240}, {90, 90}).button;
        UIBuilder::ButtonParts jp = UIBuilder::MakeButton(window, "Japanese", {-220, 0}, {360, 120});
        UIBuilder::ButtonParts en = UIBuilder::MakeButton(window, "English", {220, 0}, {360, 120});
        // Fixed names, not localized texts, so each language can be recognized whatever language
        // is loaded.
        jp.label->SetText("日本語");
        en.label->SetText("English");
        parts.jp = jp.button;
        parts.en = en.button;
        parts.jpOn = &UIBuilder::ImagePanel(jp.button->GetGameObject(), "On", {48, 48}).GetGameObject();
        parts.enOn = &UIBuilder::ImagePanel(en.button->GetGameObject(), "On", {48, 48}).GetGameObject();
        for (engine::GameObject* mark : {parts.jpOn.Get(), parts.enOn.Get()}) {
            engine::RectTransform::Ensure(*mark).SetAnchoredPosition({150, 30});
            // The mark lies on its button; as a raycast target it would take the taps meant for
            // the button.
            mark->GetComponent<engine::Image>()->SetRaycastTarget(false);
        }
        root->AddComponent<LanguageSelectDialog>(std::move(parts));
        return root;
    });
}

void LanguageSelectDialog::ApplyLanguage(const std::string& suffix) {
    UserSave& user = *UserManager::Instance().User;
    // The profile holds the new language before anything else happens, so a restart during the change
    // starts in it.
    user.Profile->Language = suffix;
    Language::Current = suffix;
    // A failed save does not stop the change: this run goes on in the new language, but the stored
    // profile may still hold the old one at the next start.
    if (const Nimbel::SaveStatus saved = user.Save(); !saved) {
        engine::Log::Warning("the new language was not saved: " + saved.detail);
    }
    TextManager::Instance().LoadFromFile(suffix);
    // The title fetches the master data and its texts again, now in the new language.
    (void)Tarka::Setting::MasterData::Instance().ResetUpdatedTime();
    // Comes last, so the profile, the texts and the master stamp are already in place when the
    // scene change starts.
    SceneTransitionManager::Instance().TransitionToTitle();
}
