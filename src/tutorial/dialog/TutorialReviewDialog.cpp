/*
 * Builds the two-page review dialog and switches its pages by activating one and deactivating the
 * other. Awake hides both pages, Show brings up the first and starts the animation, and the next
 * button moves on to the second. With first and second page in that order, the states run off and
 * off, on and off, then off and on.
 */
#include "tutorial/dialog/TutorialReviewDialog.h"

#include "app/screen/UIBuilder.h"
#include "app/stack/PrefabRegister.h"

void TutorialReviewDialog::Awake() {
    BindViewAnimation(GetGameObject().AddComponent<Nimbel::UI::ViewAnimation>());
    // Both pages start hidden, so Awake has to run before Show; run later, it would hide the page
    // Show had just activated.
    if (engine::GameObject* page = _parts.first.Get()) page->SetActive(false);
    if (engine::GameObject* page = _parts.second.Get()) page->SetActive(false);
}

void TutorialReviewDialog::Start() {
    if (engine::Button* close = _parts.close.Get()) Subscribe(close->OnClick(), [this] { Hide(); });
    if (engine::Button* next = _parts.next.Get()) Subscribe(next->OnClick(), [this] { NextPage(); });
}

// Only the first page is touched here, as Show relies on Awake having hidden the second.
void TutorialReviewDialog::Show() {
    if (engine::GameObject* page = _parts.first.Get()) page->SetActive(true);
    if (Nimbel::UI::ViewAnimation* animation = BoundAnimation()) animation->Show();
}

// This goes one way: another press on the second page sets the same states again and changes
// nothing.
void TutorialReviewDialog::NextPage() {
    if (engine::GameObject* page = _parts.first.Get()) page->SetActive(false);
    if (engine::GameObject* page = _parts.second.Get()) page->SetActive(true);
}

void TutorialReviewDialog::RegisterTemplate(engine::TemplateRegistry& templates) {
    using Nimbel::UI::UIBuilder;
    UIBuilder::RegisterDialog(templates, Nimbel::UI::PrefabRegister().TutorialReviewDialog, {1100, 700},
                              [](engine::GameObject& root, engine::GameObject& window) {
                                  Parts parts;
                                  // Both pages have the same size and are given no offset, so just
                                  // one of them may be active at a time. The buttons belong to the
                                  // window and not to a page, which keeps them there on both pages
                                  // and lets the player close from the first.
                                  engine::GameObject& first = UIBuilder::Panel(window, "First", {1000, 460});
                                  UIBuilder::LocalizedLabel(first, "Text", {960, 400}, "tutorial_review_1");
                                  engine::GameObject& second = UIBuilder::Panel(window, "Second", {1000, 460});
                                  UIBuilder::LocalizedLabel(second, "Text", {960, 400}, "tutorial_review_2");
                                  parts.first = &first;
                                  parts.second = &second;
                                  UIBuilder::ButtonParts next = UIBuilder::MakeButton(window, "Next", {-220, -270});
                                  UIBuilder::Localize(*next.label, "ui_next");
                                  UIBuilder::ButtonParts close = UIBuilder::MakeButton(window, "Close", {220, -270});
                                  UIBuilder::Localize(*close.label, "ui_close");
                                  parts.next = next.button;
                                  parts.close = close.button;
                                  root.AddComponent<TutorialReviewDialog>(std::move(parts));
                              });
}
