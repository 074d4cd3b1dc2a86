/*
 * Keeps one process-wide record of device and app facts behind static getters and setters. Each
 * accessor goes through State(), which builds the record with its defaults on first use. Nothing
 * here locks, so a setter or Reset must not overlap with calls on another thread.
 */
#include "engine/platform/Device.h"

#include <utility>

namespace engine {
namespace {

struct DeviceState {
    std::string model = "headless";
    std::string operatingSystem = "Linux";
    SystemLanguage language = SystemLanguage::English;
    std::string appVersion = "0.0.0";
    std::string appIdentifier;
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

}  // namespace

// The reference points into the shared record: a later SetModel or Reset changes the text a caller
// still holds, so copy it to keep the old value.
const std::string& Device::Model() {
    return State().model;
}
void Device::SetModel(std::string model) {
    State().model = std::move(model);
}

const std::string& Device::OperatingSystem() {
    return State().operatingSystem;
}
void Device::SetOperatingSystem(std::string text) {
    State().operatingSystem = std::move(text);
}

SystemLanguage Device::Language() {
    return State().language;
}
void Device::SetLanguage(SystemLanguage language) {
    State().language = language;
}

const std::string& Device::AppVersion() {
    return State().appVersion;
}
void Device::SetAppVersion(std::string version) {
    State().appVersion = std::move(version);
}

const std::string& Device::AppIdentifier() {
    return State().appIdentifier;
}
void Device::SetAppIdentifier(std::string identifier) {
    State().appIdentifier = std::move(identifier);
}

void Device::Reset() {
    State() = DeviceState{};
}

}  // namespace engine
