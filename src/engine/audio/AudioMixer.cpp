/*
 * Turns a flat list of group paths into a tree stored as one ordered list, and keeps the exposed
 * parameters beside it. The constructor adds missing parents through AddGroup and then sorts the
 * list once, so FindMatchingGroups can scan it in order and return parents first. Parameter sets
 * and clears go through FindParameter and then to the recorder, whether or not the name was known.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>

#include "engine/audio/AudioRecorder.h"

namespace engine {

namespace {

// Cuts a path into its names and drops empty ones, so "/BGM//Jingle/" gives "BGM" and "Jingle".
// The parts are views into the caller's text and must not outlive it.
std::vector<std::string_view> Split(std::string_view path) {
    std::vector<std::string_view> parts;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        if (!part.empty()) parts.push_back(part);
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return parts;
}

}  // namespace

AudioMixer::AudioMixer(std::string name, const std::vector<std::string>& groupPaths,
                       std::vector<std::pair<std::string, float>> exposedParameters)
    : _name(std::move(name)) {
    AddGroup("Master");
    for (const std::string& path : groupPaths) {
        std::string full = "Master";
        for (std::string_view part : Split(path)) {
            // A leading "Master" in a given path is not added twice: "Master/SE/UI" adds
            // "Master/SE" and then "Master/SE/UI", just as "SE/UI" would.
            if (full == "Master" && part == "Master") continue;
            full += "/";
            full += part;
            AddGroup(full);
        }
    }
    // Tree order: each group followed by its children, siblings in the order they were first named.
    std::vector<std::shared_ptr<const AudioMixerGroup>> ordered;
    // Takes itself as a parameter because a lambda cannot name itself to recurse. It emits the
    // group at the path, then each direct child with that child's whole subtree.
    auto emit = [&](auto& self, const std::string& path) -> void {
        for (const auto& group : _groups) {
            if (group->path == path) ordered.push_back(group);
        }
        for (const auto& group : _groups) {
            // A direct child is one whose path up to its last slash equals the parent's path.
            // "Master/BGM/Jingle" is therefore a child of "Master/BGM" but not of "Master", and
            // the root, having no slash, is nobody's child.
            size_t slash = group->path.rfind('/');
            if (slash != std::string::npos && group->path.compare(0, slash, path) == 0 &&
                slash == path.size())
                self(self, group->path);
        }
    };
    emit(emit, "Master");
    _groups = std::move(ordered);
    for (auto& [parameter, value] : exposedParameters) _parameters.push_back({parameter, value, value});
}

// Adding a path again does nothing, which lets the constructor add every prefix without checking.
// The path needs at least one name, since the last one becomes the group's name.
void AudioMixer::AddGroup(const std::string& path) {
    for (const auto& group : _groups) {
        if (group->path == path) return;
    }
    auto parts = Split(path);
    _groups.push_back(
        std::make_shared<const AudioMixerGroup>(AudioMixerGroup{std::string(parts.back()), path, _name}));
}

std::vector<std::shared_ptr<const AudioMixerGroup>> AudioMixer::FindMatchingGroups(
    std::string_view subPath) const {
    auto wanted = Split(subPath);
    std::vector<std::shared_ptr<const AudioMixerGroup>> found;
    for (const auto& group : _groups) {
        auto parts = Split(group->path);
        // Compares whole names, not letters, so "BG" does not match "Master/BGM".
        auto at = std::search(parts.begin(), parts.end(), wanted.begin(), wanted.end());
        if (wanted.empty() || at != parts.end()) found.push_back(group);
    }
    return found;
}

AudioMixer::Parameter* AudioMixer::FindParameter(const std::string& name) {
    for (Parameter& p : _parameters) {
        if (p.name == name) return &p;
    }
    return nullptr;
}

bool AudioMixer::SetFloat(const std::string& name, float value) {
    Parameter* parameter = FindParameter(name);
    if (parameter) parameter->value = value;
    // The event is recorded for an unknown parameter too, marked as not exposed, so a misspelt
    // name shows up in the log.
    AudioEvent event;
    event.kind = AudioEventKind::SetFloat;
    event.mixer = _name;
    event.parameter = name;
    event.value = value;
    event.exposed = parameter != nullptr;
    AudioRecorder::Record(std::move(event));
    return parameter != nullptr;
}

bool AudioMixer::GetFloat(const std::string& name, float& value) const {
    for (const Parameter& p : _parameters) {
        if (p.name == name) {
            value = p.value;
            return true;
        }
    }
    return false;
}

bool AudioMixer::ClearFloat(const std::string& name) {
    Parameter* parameter = FindParameter(name);
    if (parameter) parameter->value = parameter->initial;
    AudioEvent event;
    event.kind = AudioEventKind::ClearFloat;
    event.mixer = _name;
    event.parameter = name;
    // Records the value gone back to, or 0 when there is no such parameter.
    event.value = parameter ? parameter->initial : 0;
    event.exposed = parameter != nullptr;
    AudioRecorder::Record(std::move(event));
    return parameter != nullptr;
}

}  // namespace engine
