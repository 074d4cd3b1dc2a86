#pragma once

#include <string>

namespace engine {

enum class SystemLanguage {
    Unknown,
    English,
    Japanese,
    Korean,
    ChineseSimplified,
    ChineseTraditional,
    French,
    German,
    Spanish,
};

// Facts about the device and the installed app, set by the program or a test.
class Device {
public:
    static const std::string& Model();
    static void SetModel(std::string model);

    // The operating system's description, as shown to support staff.
    static const std::string& OperatingSystem();
    static void SetOperatingSystem(std::string text);

    static SystemLanguage Language();
    static void SetLanguage(SystemLanguage language);

    static const std::string& AppVersion();
    static void SetAppVersion(std::string version);

    static const std::string& AppIdentifier();
    static void SetAppIdentifier(std::string identifier);

    // Back to the defaults: model "headless", system "Linux", English, version "0.0.0", empty identifier.
    static void Reset();
};

}  // namespace engine
