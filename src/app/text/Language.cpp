/*
 * Converts between language codes, the enum and the device's system language. Japanese is matched
 * exactly and everything else falls to English, so the conversions have no failure result.
 */
#include "app/text/Language.h"

#include "engine/platform/Device.h"

namespace Tarka::DataType {

std::string Language::Current = std::string(Suffix::Japanese);

std::string Language::GetDefaultSuffix() {
    return std::string(engine::Device::Language() == engine::SystemLanguage::Japanese ? Suffix::Japanese
                                                                                      : Suffix::English);
}

bool Language::IsValidSuffix(std::string_view lang) {
    return lang == Suffix::English || lang == Suffix::Japanese;
}

// Does not validate: "fr" gives English, so a caller that must reject unknown codes asks
// IsValidSuffix.
Language::Type Language::ConvertSuffixToType(std::string_view suffix) {
    return suffix == Suffix::Japanese ? Type::Japanese : Type::English;
}

std::string Language::ConvertTypeToSuffix(Type type) {
    return std::string(type == Type::Japanese ? Suffix::Japanese : Suffix::English);
}

}  // namespace Tarka::DataType
