/*
 * Tracks playback as plain state: a main clip with its position, and a list of one-shots with
 * their own. Enabling a source puts it on the list that the frame loop steps through Advance;
 * disabling takes it off and drops what was playing. Each playback call records itself before it
 * acts, so refused plays are logged as well.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioRecorder.h"
#include "engine/core/ComponentList.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {

ComponentList<AudioSource>& Running() {
    static auto& running = ComponentList<AudioSource>::Create(
        FrameSystem::AudioSources,
        [](AudioSource& source, const Time& time) { source.Advance(time.UnscaledDeltaTime()); });
    return running;
}

}  // namespace

AudioSource::~AudioSource() {
    // The frame loop must not step a source that no longer exists.
    Running().Remove(*this);
}

void AudioSource::OnEnable() {
    Running().Add(*this);
}

void AudioSource::OnDisable() {
    Running().Remove(*this);
    _playing = false;
    _paused = false;
    _time = 0;
    _oneShots.clear();
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    // Setting the same clip again leaves playback running. A different one, or null, ends it,
    // which keeps the rule Advance relies on: while _playing is true there is a clip. One-shots
    // are not touched.
    if (clip == _clip) return;
    _clip = std::move(clip);
    _playing = false;
    _time = 0;
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::SetTime(float seconds) {
    // Without a clip the length is 0, so the time can only be 0.
    float length = _clip ? _clip->length : 0;
    _time = std::clamp(seconds, 0.0f, length);
}

bool AudioSource::CanPlay() const {
    return IsActiveAndEnabled();
}

void AudioSource::Record(AudioEventKind kind, const AudioClip* clip, float volume, bool ignored) const {
    // The event copies three names: not worth building when nobody listens.
    if (!AudioRecorder::Listening()) return;
    AudioEvent event;
    event.kind = kind;
    event.source = GetGameObject().Name();
    event.sourceId = InstanceId();
    event.clip = clip ? clip->name : "";
    event.group = _group ? _group->path : "";
    event.volume = volume;
    event.loop = _loop;
    event.ignored = ignored;
    AudioRecorder::Record(std::move(event));
}

void AudioSource::Play() {
    bool ignored = !_clip || !CanPlay();
    Record(AudioEventKind::Play, _clip.get(), _volume, ignored);
    if (ignored) return;
    _playing = true;
    _paused = false;
    _time = 0;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    bool ignored = !clip || !CanPlay();
    // The event reads the clip before it is moved into the voice below. The volume is the product:
    // 0.5 at scale 0.5 is recorded as 0.25.
    Record(AudioEventKind::PlayOneShot, clip.get(), _volume * volumeScale, ignored);
    if (ignored) return;
    _oneShots.push_back({std::move(clip), 0});
}

void AudioSource::Pause() {
    Record(AudioEventKind::Pause, _clip.get(), _volume, false);
    // An idle source does not become paused, so a one-shot started on it later is not held back.
    if (_playing || !_oneShots.empty()) _paused = true;
}

void AudioSource::UnPause() {
    Record(AudioEventKind::UnPause, _clip.get(), _volume, false);
    _paused = false;
}

void AudioSource::Stop() {
    Record(AudioEventKind::Stop, _clip.get(), _volume, false);
    _playing = false;
    _paused = false;
    _time = 0;
    _oneShots.clear();
}

void AudioSource::Advance(float deltaTime) {
    // One flag halts the main clip and the one-shots together.
    if (_paused) return;
    if (_playing) {
        _time += deltaTime;
        float length = _clip->length;
        if (_time >= length) {
            // Wrapping keeps the overshoot: 0.55 s into a 0.5 s loop goes on at 0.05 s. The length
            // check keeps fmod from dividing by zero; a loop of no length stays playing at 0.
            if (_loop && length > 0) {
                _time = std::fmod(_time, length);
            } else if (!_loop) {
                _playing = false;
                _time = 0;
            } else {
                _time = 0;
            }
        }
    }
    for (Voice& voice : _oneShots) voice.time += deltaTime;
    // Voices are dropped only after all have moved on, and one that lands exactly on its clip's
    // length is over.
    std::erase_if(_oneShots, [](const Voice& v) { return v.time >= v.clip->length; });
}

}  // namespace engine
