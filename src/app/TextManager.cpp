/*
 * Holds the texts of one language in memory and fills placeholders in them. Loading prefers a
 * downloaded file in the save folder and falls back to the copy built into the resources.
 * Downloaded JSON is saved first and replaces the texts in memory only if its language is the
 * current one. The static lookups and the Replace family all work on the single shared instance's
 * dictionary or on strings passed in, so a load must come before lookups give anything but keys.
 */
#include "app/TextManager.h"

#include <cstddef>

#include "app/NumberFormat.h"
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
        // Skips the second sign of a pair, so "$$5" gives "$5", while a lone "$" stays: "$$$"
        // gives "$$".
        if (replaced[i] == '$' && i + 1 < replaced.size() && replaced[i + 1] == '$') ++i;
    }
    return value;
}

// Replaces each "${key}" in one pass: "${n}/${n}" with key "n" and value "3" gives "3/3". The
// search goes on in the input, not in the output, so a value that itself contains the placeholder
// is not expanded again and cannot loop.
std::string ReplacePlaceholder(std::string_view input, std::string_view key, const std::string& value) {
    std::string placeholder;
    placeholder.reserve(key.size() + 3);
    placeholder.append("${").append(key).append("}");
    std::string out;
    size_t from = 0;
    for (size_t at = input.find(placeholder); at != std::string_view::npos;
         at = input.find(placeholder, from)) {
        out.append(input.substr(from, at - from)).append(value);
        from = at + placeholder.size();
    }
    // Adds the rest after the last match, which is the whole input when nothing matched.
    out.append(input.substr(from));
    return out;
}

// JSON text of one object of key to text; nothing when the JSON is null.
std::optional<TextManager::Dictionary> DictionaryFromJson(std::string_view json) {
    // Goes through MessagePack so that the serializer can read the JSON into the dictionary type;
    // the optional lets null stand apart from an empty object.
    const engine::codec::Bytes bytes = engine::codec::JsonConverter::ToMessagePack(json);
    auto dictionary = engine::codec::Serializer::Deserialize<std::optional<TextManager::Dictionary>>(bytes);
    return dictionary;
}

// The length of the Unicode white-space character at the start of `text`, 0 when there is none. Keys
// come from master rows and screens; a key typed with an ideographic or no-break space is still blank.
std::size_t WhiteSpaceAt(std::string_view text) {
    // Plain char may be signed, and then a byte such as 0xC2 would be negative and match none of
    // the constants below.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // Needs at least one byte; IsBlank checks for that before each call.
    const unsigned char first = byte(0);
    if (first == ' ' || (first >= '\t' && first <= '\r')) return 1;
    // U+0085 and U+00A0, the two-byte cases.
    if (text.size() >= 2 && first == 0xC2 && (byte(1) == 0x85 || byte(1) == 0xA0)) return 2;
    if (text.size() < 3) return 0;
    const unsigned second = byte(1), third = byte(2);
    if (first == 0xE1 && second == 0x9A && third == 0x80) return 3;  // U+1680
    if (first == 0xE2 && second == 0x80 && (third <= 0x8A || third == 0xA8 || third == 0xA9 || third == 0xAF))
        return 3;                                                    // U+2000..U+200A, U+2028, U+2029, U+202F
    if (first == 0xE2 && second == 0x81 && third == 0x9F) return 3;  // U+205F
    if (first == 0xE3 && second == 0x80 && third == 0x80) return 3;  // U+3000
    return 0;
}

// Strips one white-space character at a time and stops at the first other one. An empty text
// counts as blank.
bool IsBlank(std::string_view text) {
    while (!text.empty()) {
        const std::size_t length = WhiteSpaceAt(text);
        if (length == 0) return false;
        text.remove_prefix(length);
    }
    return true;
}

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

// Replaces the whole dictionary and never merges. When neither the saved file nor the built-in
// copy gives one, the texts end up empty instead of staying those of the previous language.
void TextManager::LoadFromFile(const std::string& suffix) {
    const std::string fileName = FileName(suffix);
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
    _data = read ? std::move(*read) : Dictionary{};
}

// Missing or empty data and a JSON null return a default status and leave both the file and the
// memory as they were.
Nimbel::SaveStatus TextManager::SaveAndUpdate(const std::optional<std::string>& remoteData,
                                              const std::string& suffix, const std::string& currentSuffix) {
    if (!remoteData || remoteData->empty()) return {};
    std::optional<Dictionary> read = DictionaryFromJson(*remoteData);
    if (!read) return {};
    Nimbel::SaveStatus status = Nimbel::LocalData::Save(*read, FileName(suffix), _savePath);
    // A failed folder flush still leaves the new file in place, so its texts are the current ones.
    if (status.Replaced() && suffix == currentSuffix) _data = std::move(*read);
    return status;
}

bool TextManager::ContainKey(const std::string& key) const {
    return _data.contains(key);
}

// An unknown key is returned as its own text, so a missing entry shows up on screen as the bare
// key.
std::string TextManager::operator[](const std::string& key) const {
    const std::string* text = _data.get(key);
    return text ? *text : key;
}

// A blank key gives an empty string here, where the operator would echo its spaces.
std::string TextManager::Get(const std::string& key) {
    return IsBlank(key) ? std::string() : Instance()[key];
}

std::string TextManager::Get(const std::string& key, const std::string& fallback) {
    return HasKey(key) ? Get(key) : fallback;
}

bool TextManager::HasKey(const std::string& key) {
    return Instance().ContainKey(key);
}

// Text values pass through the "$$" rule first; the number overloads insert their formatted value
// directly.
std::string TextManager::Replace(std::string_view input, std::string_view key, std::string_view replaced) {
    return ReplacePlaceholder(input, key, LiteralValue(replaced));
}

std::string TextManager::Replace(std::string_view input, std::string_view key, int32_t replaced) {
    return ReplacePlaceholder(input, key, Nimbel::NumberFormat::Decimal(replaced));
}

std::string TextManager::Replace(std::string_view input, std::string_view key, float replaced,
                                 int32_t numberOfDigits) {
    return ReplacePlaceholder(input, key, Nimbel::NumberFormat::Fixed(replaced, numberOfDigits));
}

// If localizedKey has no text, the key itself serves as the input, and normally comes back
// unchanged.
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
