/*
 * Holds the texts of one language in memory and fills placeholders in them. LoadFromFile fills the
 * dictionary from the stored copy or the built-in one, while downloads are parsed, saved and only
 * then adopted when they belong to the current language. The static lookups and ReplaceWithKey
 * read the shared instance, so before a load they find no texts and give back keys. Replace works
 * on its arguments alone.
 */
#include "app/text/TextManager.h"

#include <cstddef>

#include "app/text/BlankText.h"
#include "app/text/NumberFormat.h"
#include "engine/codec/JsonConverter.h"
#include "engine/codec/Serializer.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/Resources.h"
#include "store/SaveFolder.h"

namespace {

// "$$" stands for a dollar sign; nothing else in a value is special.
std::string LiteralValue(std::string_view replaced) {
    std::string value;
    value.reserve(replaced.size());
    for (size_t i = 0; i < replaced.size(); ++i) {
        value += replaced[i];
        // Pairs are taken from the left: in "$$$" the first two give one dollar sign and the third
        // stays, so the result is "$$".
        if (replaced[i] == '$' && i + 1 < replaced.size() && replaced[i + 1] == '$') ++i;
    }
    return value;
}

// The search runs over the input and never over the output, so a value that itself contains "${a}"
// is not expanded again.
std::string ReplacePlaceholder(std::string_view input, std::string_view key, const std::string& value) {
    std::string placeholder;
    placeholder.reserve(key.size() + 3);
    placeholder.append("${").append(key).append("}");
    std::string out;
    size_t from = 0;
    for (size_t at = input.find(placeholder); at != std::string_view::npos;
         at = input.find(placeholder, from)) {
        // For "${a} and ${a}" the matches are at 0 and 9; the second pass copies the five
        // characters from 4 to 9, then the value.
        out.append(input.substr(from, at - from)).append(value);
        from = at + placeholder.size();
    }
    out.append(input.substr(from));
    return out;
}

// JSON text of one object of key to text; nothing when the JSON is null.
std::optional<TextManager::Dictionary> DictionaryFromJson(std::string_view json) {
    // Nothing is caught here, so a decoding error reaches the caller before any text is stored or
    // replaced.
    const engine::codec::Bytes bytes = engine::codec::JsonConverter::ToMessagePack(json);
    auto dictionary = engine::codec::Serializer::Deserialize<std::optional<TextManager::Dictionary>>(bytes);
    return dictionary;
}

// Saving and loading both take the name from here, so a stored language is found again.
std::string FileName(const std::string& suffix) {
    return "text_" + suffix + ".ls";
}

}  // namespace

TextManager& TextManager::Instance() {
    static TextManager instance;
    return instance;
}

void TextManager::Reset() {
    Instance()._data.clear();
}

TextManager::TextManager() : _savePath(SaveFolder::MasterData) {}

void TextManager::LoadFromFile(const std::string& suffix) {
    const std::string fileName = FileName(suffix);
    // Exists takes the whole relative path, while Load takes the file name and folder apart.
    if (engine::PersistentData::Exists(_savePath + "/" + fileName)) {
        // A damaged file gives an empty dictionary; a stored nil gives nothing and falls through to the
        // built-in copy, as a missing file does.
        std::optional<Dictionary> stored =
            Nimbel::LocalData::Load<std::optional<Dictionary>>(fileName, _savePath);
        if (stored) {
            _data = std::move(*stored);
            return;
        }
    }
    const std::optional<std::string> builtIn = engine::Resources::LoadText("Master/text_" + suffix);
    std::optional<Dictionary> read = builtIn ? DictionaryFromJson(*builtIn) : std::nullopt;
    // Assigned only after parsing, so an error in the built-in JSON leaves the earlier texts in
    // place. A missing resource ends as an empty dictionary, not as the texts of the previous
    // language.
    _data = read ? std::move(*read) : Dictionary{};
}

Nimbel::SaveStatus TextManager::SaveAndUpdate(const std::optional<std::string>& remoteData,
                                              const std::string& suffix, const std::string& currentSuffix) {
    return Adopt(FromDownload(remoteData), suffix, currentSuffix);
}

std::optional<TextManager::Dictionary> TextManager::FromDownload(
    const std::optional<std::string>& remoteData) {
    // An empty string is not valid JSON, so it is sorted out before the parser would throw on it.
    if (!remoteData || remoteData->empty()) return std::nullopt;
    return DictionaryFromJson(*remoteData);
}

Nimbel::SaveStatus TextManager::Adopt(std::optional<Dictionary> texts, const std::string& suffix,
                                      const std::string& currentSuffix) {
    // The default status counts as success: having nothing to store is no failure.
    if (!texts) return {};
    // The save comes first because the texts are moved from afterwards, and because memory must
    // not run ahead of the file.
    Nimbel::SaveStatus status = Nimbel::LocalData::Save(*texts, FileName(suffix), _savePath);
    // A failed folder flush still leaves the new file in place, so its texts are the current ones.
    if (status.Replaced() && suffix == currentSuffix) _data = std::move(*texts);
    return status;
}

bool TextManager::ContainKey(const std::string& key) const {
    return _data.contains(key);
}

std::string TextManager::operator[](const std::string& key) const {
    const std::string* text = _data.get(key);
    return text ? *text : key;
}

std::string TextManager::Get(const std::string& key) {
    // Tested before the lookup, which would otherwise give back the blank key itself as the text.
    return IsBlankText(key) ? std::string() : Instance()[key];
}

std::string TextManager::Get(const std::string& key, const std::string& fallback) {
    // HasKey decides, because the result of Get cannot tell a missing key from a text equal to its
    // key.
    return HasKey(key) ? Get(key) : fallback;
}

bool TextManager::HasKey(const std::string& key) {
    return Instance().ContainKey(key);
}

// This overload alone treats "$$" specially; formatted numbers contain no dollar sign.
std::string TextManager::Replace(std::string_view input, std::string_view key, std::string_view replaced) {
    return ReplacePlaceholder(input, key, LiteralValue(replaced));
}

std::string TextManager::Replace(std::string_view input, std::string_view key, int32_t replaced) {
    return ReplacePlaceholder(input, key, Nimbel::NumberFormat::Decimal(replaced));
}

// The float is widened to double without change and then rounded. Digit counts outside 0 to 99
// throw std::invalid_argument.
std::string TextManager::Replace(std::string_view input, std::string_view key, float replaced,
                                 int32_t numberOfDigits) {
    return ReplacePlaceholder(input, key, Nimbel::NumberFormat::Fixed(replaced, numberOfDigits));
}

// A key without a text is used as the template itself, so "missing_${level}" with level 3 gives
// "missing_3".
std::string TextManager::ReplaceWithKey(const std::string& localizedKey, std::string_view key,
                                        std::string_view replaced) {
    return Replace(Get(localizedKey), key, replaced);
}

std::string TextManager::ReplaceWithKey(const std::string& localizedKey, std::string_view key,
                                        int32_t replaced) {
    return Replace(Get(localizedKey), key, replaced);
}

std::string TextManager::ReplaceWithKey(const std::string& localizedKey, std::string_view key, float replaced,
                                        int32_t numberOfDigits) {
    return ReplacePlaceholder(Get(localizedKey), key, Nimbel::NumberFormat::Fixed(replaced, numberOfDigits));
}
