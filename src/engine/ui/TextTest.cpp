#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/testing/EngineFixture.h"

namespace engine {
namespace {

class TextTest : public testing::EngineFixture {};

// Latin characters take half an em, kana and kanji a whole one, and the longest line counts.
TEST_F(TextTest, ThePreferredWidthMeasuresTheLongestLine) {
    Text& text = GetEngine().CreateObject("Label").AddComponent<Text>();
    text.SetFontSize(20);
    const struct {
        const char* text;
        float width;
    } cases[] = {
        {"", 0},
        {"Lv 12", 50},
        {"\xE3\x83\xAC\xE3\x83\x99\xE3\x83\xAB", 60},  // three katakana
        {"\xC3\xA9t\xC3\xA9", 30},                       // accented Latin letters
        {"ab\nabcd\nabc", 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        text.SetText(c.text);
        EXPECT_FLOAT_EQ(text.PreferredWidth(), c.width);
    }
}

}  // namespace
}  // namespace engine
