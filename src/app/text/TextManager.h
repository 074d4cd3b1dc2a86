#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/codec/OrderedMap.h"
#include "store/LocalData.h"

// The texts of the current language by key, loaded from the downloaded copy in the local store
// ("master/text_" + code + ".ls") or, before the first download, from the copy shipped with the app
// ("Master/text_" + code). One instance per process.
class TextManager {
public:
    using Dictionary = engine::OrderedMap<std::string, std::string>;

    static TextManager& Instance();
    // Forgets every text, as before the first load; for tests.
    static void Reset();

    // Loads the texts of language `suffix` ("ja", "en") and makes them current. A stored file that
    // cannot be read gives no texts at all (every text shows its key) until the next download.
    void LoadFromFile(const std::string& suffix);
    // Stores the downloaded texts of both languages, Japanese first, adopting those of `suffix`.
    // `Payload` is the master-data payload, with the JSON texts in `text_ja` and `text_en` (a string or
    // an optional one). Stops at the first failed save and returns it; the Japanese file may then
    // already be written. JSON that is not an object of texts throws engine::codec::DecodeError before
    // either language is stored.
    template <class Payload>
    [[nodiscard]] Nimbel::SaveStatus UpdateFromApiResponse(const Payload& response,
                                                           const std::string& suffix) {
        std::optional<Dictionary> ja = FromDownload(response.text_ja);
        std::optional<Dictionary> en = FromDownload(response.text_en);
        Nimbel::SaveStatus status = Adopt(std::move(ja), "ja", suffix);
        if (!status) return status;
        return Adopt(std::move(en), "en", suffix);
    }
    // Stores one language's downloaded JSON texts, which become current when `suffix` is
    // `currentSuffix`. No text or an empty one changes nothing; texts whose save fails are not adopted.
    [[nodiscard]] Nimbel::SaveStatus SaveAndUpdate(const std::optional<std::string>& remoteData,
                                                   const std::string& suffix,
                                                   const std::string& currentSuffix);

    bool ContainKey(const std::string& key) const;
    // The text of the key, or the key itself when there is none.
    std::string operator[](const std::string& key) const;
    // The texts of the current language.
    const Dictionary& Data() const { return _data; }

    // "" for an empty or blank key; the key itself when it has no text.
    static std::string Get(const std::string& key);
    static std::string Get(const std::string& key, const std::string& fallback);
    static bool HasKey(const std::string& key);

    // Every "${key}" in the input becomes the value. "$$" in a string value stands for "$"; everything
    // else in it is taken as it is.
    static std::string Replace(std::string_view input, std::string_view key, std::string_view replaced);
    static std::string Replace(std::string_view input, std::string_view key, int32_t replaced);
    static std::string Replace(std::string_view input, std::string_view key, float replaced,
                               int32_t numberOfDigits);
    static std::string ReplaceWithKey(const std::string& localizedKey, std::string_view key,
                                      std::string_view replaced);
    static std::string ReplaceWithKey(const std::string& localizedKey, std::string_view key,
                                      int32_t replaced);
    static std::string ReplaceWithKey(const std::string& localizedKey, std::string_view key, float replaced,
                                      int32_t numberOfDigits);

private:
    TextManager();

    // The texts of a downloaded JSON text; none for no text or an empty one. DecodeError for JSON that is
    // not an object of texts.
    static std::optional<Dictionary> FromDownload(const std::optional<std::string>& remoteData);
    // Stores one language's texts, which become current when `suffix` is `currentSuffix`; none changes
    // nothing.
    [[nodiscard]] Nimbel::SaveStatus Adopt(std::optional<Dictionary> texts, const std::string& suffix,
                                           const std::string& currentSuffix);

    Dictionary _data;
    std::string _savePath;
};
