#pragma once

#include <string>
#include <string_view>

namespace Tarka::DataType {

// The two languages of the game's texts and the one in use.
class Language {
public:
    enum class Type { English = 0, Japanese = 1 };

    struct Suffix {
        static constexpr std::string_view English = "en";
        static constexpr std::string_view Japanese = "ja";
    };

    // The code of the language in use; "ja" until start-up or the language dialog sets it.
    static std::string Current;

    // "ja" on a device whose system language is Japanese, else "en".
    static std::string GetDefaultSuffix();
    // Only exactly "en" or "ja".
    static bool IsValidSuffix(std::string_view lang);
    static Type ConvertSuffixToType(std::string_view suffix);
    static std::string ConvertTypeToSuffix(Type type);

    Language() = delete;
};

}  // namespace Tarka::DataType
