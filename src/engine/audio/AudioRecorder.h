#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class AudioEventKind { Play, PlayOneShot, Pause, UnPause, Stop, SetFloat, ClearFloat };

const char* ToString(AudioEventKind kind);

// One call on an audio source or a mixer, as the recorder saw it.
struct AudioEvent {
    AudioEventKind kind = AudioEventKind::Play;
    int64_t frame = 0;
    // Real seconds since start at the frame of the call.
    double time = 0;

    // Source calls: the source's object name and id, the clip it plays (the one-shot's clip for a one-shot),
    // its output group's path ("Master/SE"; empty for none), how loud (source volume, times the one-shot
    // scale) and whether it loops. A play that did nothing (no clip, or the source not enabled and active)
    // is recorded as ignored.
    std::string source;
    uint64_t sourceId = 0;
    std::string clip;
    std::string group;
    float volume = 0;
    bool loop = false;
    bool ignored = false;

    // Mixer calls: the mixer, the parameter, the value set (decibels for volumes) and whether the mixer
    // exposes that parameter; a set of an unknown parameter changes nothing.
    std::string mixer;
    std::string parameter;
    float value = 0;
    bool exposed = false;
};

// Every play, pause, unpause, stop and one-shot of every audio source and every mixer parameter set, in
// call order, for tests to read. Cleared at engine reset. It listens only once switched on (the test
// fixture does): a player's session plays sounds for hours, and nothing in the program reads the log.
class AudioRecorder {
public:
    static const std::vector<AudioEvent>& Events();
    static void Clear();
    static void Listen(bool on);
    static bool Listening();
    // Stamps the event with the frame and time and appends it, while listening.
    static void Record(AudioEvent event);
};

}  // namespace engine
