/*
 * Turns a folder of bundle sources into encoded asset bundles and writes them out for delivery.
 * BuildFolder builds one bundle from each subfolder: its pictures, the colours drawn from
 * bundle.json and its templates are gathered into contents, which FromContents encodes, checksums
 * and hashes. WriteDelivery then stores each bundle beside its manifest and adds two index files
 * over the whole set. Bad input ends the run with a BundlerError that names the file or folder.
 * Names are sorted at each stage, so the order does not depend on the file system.
 */
#include "bundler/Bundler.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/BundleFile.h"
#include "engine/bundle/Crc32.h"
#include "engine/bundle/PngImage.h"
#include "engine/codec/Crypto.h"

namespace bundler {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

std::vector<uint8_t> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw BundlerError("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Json ReadJson(const fs::path& path) {
    const auto bytes = ReadFile(path);
    // The last argument turns parse exceptions off; a syntax error comes back as a discarded value
    // and is reported with the path.
    Json json = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (json.is_discarded()) throw BundlerError(path.string() + " is not JSON");
    return json;
}

// A missing folder gives an empty list, which makes "templates" optional. Directory iteration has
// no fixed order, so without the sort the same sources could encode to different bytes and so get
// another hash. Subfolders are not searched.
std::vector<fs::path> Sorted(const fs::path& folder, const std::string& extension) {
    std::vector<fs::path> files;
    if (!fs::is_directory(folder)) return files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == extension) files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

float Number(const Json& value, const fs::path& where, const char* what) {
    if (!value.is_number()) throw BundlerError(where.string() + ": " + what + " is not a number");
    return static_cast<float>(value.get<double>());
}

// A picture of one colour: {"size": [width, height], "fill": [r, g, b] or [r, g, b, a]}, channels 0..255.
std::vector<uint8_t> Drawn(const Json& fields, const fs::path& where, const std::string& picture) {
    // Needs "size" to be present, as reading a missing key of a const object is undefined.
    // BuildOne keeps to this: a picture without a PNG file is listed only if it has a "size".
    const Json& size = fields["size"];
    const Json fill = fields.value("fill", Json::array({255, 255, 255}));
    auto channel = [&](const Json& value) {
        if (!value.is_number_integer() || value.get<int64_t>() < 0 || value.get<int64_t>() > 255) {
            throw BundlerError(where.string() + ": " + picture + " has a fill channel outside 0..255");
        }
        return static_cast<uint8_t>(value.get<int64_t>());
    };
    // The shape is checked before any element is read. The channel lambda above checks the values
    // later, when it is called.
    if (!size.is_array() || size.size() != 2 || !size[0].is_number_integer() ||
        !size[1].is_number_integer() || !fill.is_array() || fill.size() < 3 || fill.size() > 4) {
        throw BundlerError(where.string() + ": " + picture +
                           " needs \"size\": [w, h] and \"fill\": [r, g, b(, a)]");
    }
    // Three channels mean opaque: [255, 0, 0] is drawn with alpha 255, while [255, 0, 0, 128]
    // keeps its 128.
    const auto image = engine::bundle::PngImage::Filled(size[0].get<int32_t>(), size[1].get<int32_t>(),
                                                        channel(fill[0]), channel(fill[1]), channel(fill[2]),
                                                        fill.size() == 4 ? channel(fill[3]) : 255);
    std::vector<uint8_t> png = engine::bundle::PngImage::Encode(image);
    if (png.empty()) throw BundlerError(where.string() + ": " + picture + " has no drawable size");
    return png;
}

BuiltBundle BuildOne(const fs::path& folder) {
    const std::string name = folder.filename().string();
    // A dash is refused because FileName puts one between the name and the hash.
    if (!engine::bundle::IsSafeBundleName(name) || name.find('-') != std::string::npos) {
        throw BundlerError("bundle folder " + name +
                           " is not a bundle name (letters, digits, \"_\" and \".\")");
    }
    Json settings = Json::object();
    // The settings file is optional; without it the bundle has no dependencies, no drawn pictures
    // and 100 pixels per unit.
    if (fs::exists(folder / "bundle.json")) settings = ReadJson(folder / "bundle.json");
    if (!settings.is_object()) throw BundlerError((folder / "bundle.json").string() + " is not an object");

    BuiltBundle built;
    built.name = name;
    if (settings.contains("dependency")) {
        for (const Json& dependency : settings["dependency"]) {
            if (!dependency.is_string() || !engine::bundle::IsSafeBundleName(dependency.get<std::string>())) {
                throw BundlerError(name + ": a dependency is not a bundle name");
            }
            built.dependency.push_back(dependency.get<std::string>());
        }
    }
    const float defaultPpu = settings.contains("pixels_per_unit")
                                 ? Number(settings["pixels_per_unit"], folder, "pixels_per_unit")
                                 : 100;
    const Json sprites = settings.value("sprites", Json::object());

    engine::bundle::BundleContents contents;
    contents.name = name;
    // Pictures from PNG files, and pictures of one colour that bundle.json draws ("size" and "fill").
    std::map<std::string, fs::path> files;
    for (const fs::path& png : Sorted(folder, ".png")) files.emplace(png.stem().string(), png);
    // The union of both sources, sorted and without duplicates. A "sprites" entry with neither a
    // PNG file nor a "size" adds no picture.
    std::set<std::string> names;
    for (const auto& [picture, path] : files) names.insert(picture);
    for (const auto& [picture, fields] : sprites.items()) {
        if (fields.is_object() && fields.contains("size")) names.insert(picture);
    }
    for (const std::string& picture : names) {
        const fs::path where = files.contains(picture) ? files[picture] : folder / "bundle.json";
        const Json fields = sprites.value(picture, Json::object());
        engine::bundle::BundleSpriteEntry entry;
        entry.name = picture;
        entry.pixelsPerUnit = defaultPpu;
        // A PNG file wins over a "size" of the same name; the entry's pivot and pixels per unit
        // still apply to it.
        if (files.contains(picture)) {
            entry.png = ReadFile(where);
        } else {
            entry.png = Drawn(fields, where, picture);
        }
        std::string error;
        // Decoded only as a check, so that a broken picture fails the build here; the bundle keeps
        // the PNG bytes.
        if (!engine::bundle::PngImage::Decode(entry.png, &error))
            throw BundlerError(where.string() + ": " + error);
        if (auto pivot = fields.find("pivot"); pivot != fields.end()) {
            if (!pivot->is_array() || pivot->size() != 2)
                throw BundlerError(where.string() + ": pivot is not [x, y]");
            entry.pivot = {Number((*pivot)[0], where, "pivot"), Number((*pivot)[1], where, "pivot")};
        }
        // The sprite's own value replaces the folder's default: with 100 for the folder and 50
        // here, this sprite gets 50.
        if (auto ppu = fields.find("pixels_per_unit"); ppu != fields.end()) {
            entry.pixelsPerUnit = Number(*ppu, where, "pixels_per_unit");
        }
        contents.sprites.push_back(std::move(entry));
    }
    for (const fs::path& file : Sorted(folder / "templates", ".json")) {
        engine::bundle::BundleTemplateEntry entry{file.stem().string(), ReadJson(file)};
        // The parsed tree is thrown away and the JSON itself is stored. Parsing here reports a
        // malformed template with its file name.
        try {
            (void)engine::bundle::TemplateNode::Parse(entry.root);
        } catch (const engine::bundle::BundleFormatError& error) {
            throw BundlerError(file.string() + ": " + error.what());
        }
        contents.templates.push_back(std::move(entry));
    }

    // Of `built` only the dependencies are used further; the name travels in the contents.
    BuiltBundle out = FromContents(contents, std::move(built.dependency));
    return out;
}

void WriteFile(const fs::path& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // One check covers both steps, since a stream that failed to open also fails the write.
    if (!out) throw BundlerError("cannot write " + path.string());
}

}  // namespace

BuiltBundle FromContents(const engine::bundle::BundleContents& contents,
                         std::vector<std::string> dependency) {
    BuiltBundle built;
    built.name = contents.name;
    built.dependency = std::move(dependency);
    // Encoding comes first, because the checksum and the hash are both taken from these bytes. The
    // hash is the first 16 of the 32 bytes of their SHA-256. Dependencies are not part of the
    // encoded contents, so they change the manifest but not the hash.
    built.bytes = engine::bundle::BundleFile::Encode(contents);
    built.crc = engine::bundle::Crc32(built.bytes);
    const auto digest = engine::codec::Crypto::Sha256(built.bytes);
    std::array<uint8_t, 16> version{};
    std::copy_n(digest.begin(), version.size(), version.begin());
    built.hash = engine::bundle::Hash128(version);
    return built;
}

std::string BuiltBundle::FileName() const {
    return name + "-" + hash.ToString();
}

std::string BuiltBundle::ListFileName() const {
    return FileName() + "-manifest.json";
}

std::string BuiltBundle::ManifestJson() const {
    return Json{{"name", name}, {"asset_hash", hash.ToString()}, {"crc", crc}, {"dependency", dependency}}
        .dump();
}

std::vector<BuiltBundle> BuildFolder(const fs::path& source) {
    if (!fs::is_directory(source)) throw BundlerError(source.string() + " is not a folder");
    std::vector<fs::path> folders;
    for (const auto& entry : fs::directory_iterator(source)) {
        // Files lying directly in the source folder are passed over; only its subfolders become
        // bundles.
        if (entry.is_directory()) folders.push_back(entry.path());
    }
    std::sort(folders.begin(), folders.end());
    std::vector<BuiltBundle> bundles;
    for (const auto& folder : folders) bundles.push_back(BuildOne(folder));
    return bundles;
}

// Files of the same name are overwritten, and others already in the folder stay.
void WriteDelivery(const std::vector<BuiltBundle>& bundles, const fs::path& out, int32_t updatedAt) {
    fs::create_directories(out);
    Json sizes = Json::object();
    Json values = Json::array();
    for (const auto& bundle : bundles) {
        WriteFile(out / bundle.FileName(),
                  std::string_view(reinterpret_cast<const char*>(bundle.bytes.data()), bundle.bytes.size()));
        WriteFile(out / bundle.ListFileName(), bundle.ManifestJson());
        // Keyed by the hash alone, without the bundle's name. The size is stored as a 32-bit
        // number, so a bundle has to stay below 2 GiB.
        sizes[bundle.hash.ToString()] = static_cast<int32_t>(bundle.bytes.size());
        values.push_back(bundle.ListFileName());
    }
    // The indexes are written after the loop, so a bundle that cannot be written stops the run
    // before they list it.
    WriteFile(out / "asset_info.json", sizes.dump(2));
    WriteFile(out / "asset_list.json", Json{{"values", values}, {"updated_at", updatedAt}}.dump(2));
}

}  // namespace bundler
