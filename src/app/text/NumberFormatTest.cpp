/*
 * Checks the number forms against fixed tables, first under the locale the process starts with and
 * then with comma-decimal locales installed. One shared function holds the expectations, so both
 * runs must give identical text. A scope object swaps the global locales and puts them back.
 * Padding and the limits of fixed-point formatting have tests of their own.
 */
#include "app/text/NumberFormat.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <limits>
#include <locale>
#include <string>

#include "app/text/TextManager.h"

namespace {

using Nimbel::NumberFormat;

// A German-style number punctuation for the C++ global locale: "," as the decimal point, "." between
// thousands. The C locale follows when the system has a German or French locale installed.
class CommaDecimal : public std::numpunct<char> {
protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The byte value 3, not the character '3', is the group size.
    std::string do_grouping() const override { return "\3"; }
};

// Holds the foreign locales for one scope. Both the C++ and the C global locale are process-wide,
// so they must be restored before other tests run.
class ForeignLocale {
public:
    explicit ForeignLocale(const char* cName) : _previous(std::locale()) {
        // The new locale takes ownership of the facet and deletes it with its last copy.
        std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
        // Copied into a string because a later setlocale call may overwrite the buffer it returns.
        _previousC = std::setlocale(LC_ALL, nullptr);
        // When the system lacks this locale, the call returns null and changes nothing; the C++
        // half of the test still applies.
        std::setlocale(LC_ALL, cName);
    }
    ~ForeignLocale() {
        std::setlocale(LC_ALL, _previousC.c_str());
        std::locale::global(_previous);
    }

private:
    std::locale _previous;
    std::string _previousC;
};

struct FixedCase {
    double value;
    int32_t digits;
    const char* text;
};

struct GroupedCase {
    int64_t value;
    const char* text;
};

const FixedCase kFixedCases[] = {
    {12.345f, 1, "12.3"}, {1.5, 2, "1.50"},          {0.125, 2, "0.13"},  // an exact tie goes away from zero
    {9.995, 2, "9.99"},  // 9.995 is stored just below the tie
    {99.96, 1, "100.0"},  {-1.25, 1, "-1.3"},        {2.5, 0, "3"},
    {0.0, 3, "0.000"},    {123456.0, 1, "123456.0"},
};

// The smallest int64_t is here because its magnitude does not fit the type, so code that negated
// the value would overflow.
const GroupedCase kGroupedCases[] = {
    {1234567, "1,234,567"},
    {-1234, "-1,234"},
    {0, "0"},
    {999, "999"},
    {1000, "1,000"},
    {-100, "-100"},
    {std::numeric_limits<int64_t>::min(), "-9,223,372,036,854,775,808"},
};

// The streamed values appear only in failure messages, so the foreign locale cannot affect the
// comparisons. The two Replace calls check that placeholders get the same forms, with integers
// left ungrouped.
void ExpectLocaleFreeForms() {
    for (const auto& c : kFixedCases) {
        EXPECT_EQ(NumberFormat::Fixed(c.value, c.digits), c.text) << c.value << " with " << c.digits;
    }
    for (const auto& c : kGroupedCases) EXPECT_EQ(NumberFormat::Grouped(c.value), c.text) << c.value;
    EXPECT_EQ(NumberFormat::Decimal(-1234567), "-1234567");
    EXPECT_EQ(TextManager::Replace("${v} kg", "v", 1.5f, 2), "1.50 kg");
    EXPECT_EQ(TextManager::Replace("${v} pts", "v", 1234567), "1234567 pts");
}

TEST(NumberFormatTest, FormsUnderTheClassicLocale) {
    ExpectLocaleFreeForms();
}

TEST(NumberFormatTest, FormsUnderGermanAndFrenchLocales) {
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8"}) {
        SCOPED_TRACE(name);
        // Destroyed at the end of each pass, so the second name starts from the original locales
        // again.
        ForeignLocale locale(name);
        ExpectLocaleFreeForms();
    }
}

TEST(NumberFormatTest, PaddedKeepsTheSignInFront) {
    EXPECT_EQ(NumberFormat::Padded(7, 2), "07");
    EXPECT_EQ(NumberFormat::Padded(-7, 3), "-007");
    // A number longer than the width is not cut.
    EXPECT_EQ(NumberFormat::Padded(2024, 2), "2024");
}

TEST(NumberFormatTest, FixedRejectsDigitCountsOutOfRange) {
    EXPECT_THROW(NumberFormat::Fixed(1.0, -1), std::invalid_argument);
    EXPECT_THROW(NumberFormat::Fixed(1.0, 100), std::invalid_argument);
    EXPECT_EQ(NumberFormat::Fixed(std::numeric_limits<double>::infinity(), 2), "Infinity");
    // 1e300 has 301 digits before the point, and 0 decimals adds no point.
    EXPECT_EQ(NumberFormat::Fixed(1e300, 0).size(), 301u);
}

}  // namespace
