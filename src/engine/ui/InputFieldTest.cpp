/*
 * Drives one field through typing, setting, a lower limit and submitting, while subscribers record
 * what is published. The steps build on each other, so their order matters.
 */
#include "engine/ui/InputField.h"

#include <gtest/gtest.h>

#include "engine/testing/EngineFixture.h"

namespace engine {
namespace {

using InputFieldTest = testing::EngineFixture;

TEST_F(InputFieldTest, TextStaysWithinTheCharacterLimit) {
    GameObject& object = GetEngine().CreateObject("Name");
    auto& label = GetEngine().CreateObject("Label", &object.GetTransform()).AddComponent<Text>();
    auto& field = object.AddComponent<InputField>();
    field.SetTextComponent(&label);
    std::vector<std::string> changes, submits, ends;
    (void)field.OnValueChanged().Subscribe([&](const std::string& t) { changes.push_back(t); });
    (void)field.OnSubmit().Subscribe([&](const std::string& t) { submits.push_back(t); });
    (void)field.OnEndEdit().Subscribe([&](const std::string& t) { ends.push_back(t); });

    field.SetCharacterLimit(4);
    // The cases run on one field, so each adds to the text before it: the third has room for just
    // one of its two characters, the last for none.
    struct Case {
        std::string typed;
        std::string text;
    };
    // Limits count characters, not bytes: a Japanese character is three bytes of UTF-8.
    const Case cases[] = {{"ab", "ab"},
                          {"c", "abc"},
                          {"\xe3\x81\x82\xe3\x81\x84", "abc\xe3\x81\x82"},
                          {"z", "abc\xe3\x81\x82"}};
    for (const auto& c : cases) {
        field.Type(c.typed);
        EXPECT_EQ(field.GetText(), c.text) << c.typed;
        EXPECT_EQ(label.GetText(), c.text);
    }
    // Three changes for four entries: the last left the text as it was and published nothing.
    EXPECT_EQ(changes, (std::vector<std::string>{"ab", "abc", "abc\xe3\x81\x82"}));

    // Five characters, of which four fit.
    field.SetText("\xe3\x81\x8a\xe3\x81\xaf\xe3\x82\x88\xe3\x81\x86\xe3\x81\x94");
    EXPECT_EQ(field.GetText(), "\xe3\x81\x8a\xe3\x81\xaf\xe3\x82\x88\xe3\x81\x86");
    field.SetCharacterLimit(2);
    EXPECT_EQ(field.GetText(), "\xe3\x81\x8a\xe3\x81\xaf");
    field.Submit();
    EXPECT_EQ(submits, (std::vector<std::string>{"\xe3\x81\x8a\xe3\x81\xaf"}));
    EXPECT_EQ(ends, submits);

    field.SetInteractable(false);
    // With no limit in force, only the lost interactability can hold back the typed letter.
    field.SetCharacterLimit(0);
    field.Type("x");
    EXPECT_EQ(field.GetText(), "\xe3\x81\x8a\xe3\x81\xaf");
}

}  // namespace
}  // namespace engine
