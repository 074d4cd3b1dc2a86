#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/core/Component.h"

namespace engine {

// Plays a clip, and one-shots over it, into a mixer group. Playback advances by real (unscaled) frame time
// in the frame loop's end-of-frame phase: a clip played once stops at its end, a looping one wraps. Every
// call is recorded (AudioRecorder). Playing needs the source enabled on an active object; disabling it
// stops it.
class AudioSource final : public Component {
public:
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }
    // A new clip stops the one playing.
    void SetClip(std::shared_ptr<const AudioClip> clip);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    // 0..1; values outside are clamped.
    float Volume() const { return _volume; }
    void SetVolume(float volume);
    const std::shared_ptr<const AudioMixerGroup>& OutputAudioMixerGroup() const { return _group; }
    void SetOutputAudioMixerGroup(std::shared_ptr<const AudioMixerGroup> group) { _group = std::move(group); }

    // Starts the clip from the beginning, also when it was paused.
    void Play();
    // Halts the clip and the one-shots where they are.
    void Pause();
    // Goes on from where Pause left off.
    void UnPause();
    // Ends the clip and every one-shot; the time goes back to 0.
    void Stop();
    // Plays a clip once over whatever plays already; one-shots overlap and end on their own.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);

    // Something plays and the source is not paused.
    bool IsPlaying() const { return (_playing || !_oneShots.empty()) && !_paused; }
    bool IsPaused() const { return _paused; }
    // Seconds into the clip.
    float Time() const { return _time; }
    void SetTime(float seconds);
    size_t OneShotCount() const { return _oneShots.size(); }

    // One step of playback; the frame loop calls it with the real frame time.
    void Advance(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        float time = 0;
    };
    void Record(AudioEventKind kind, const AudioClip* clip, float volume, bool ignored) const;
    bool CanPlay() const;

    std::shared_ptr<const AudioClip> _clip;
    std::shared_ptr<const AudioMixerGroup> _group;
    bool _loop = false;
    float _volume = 1;
    bool _playing = false;
    bool _paused = false;
    float _time = 0;
    std::vector<Voice> _oneShots;
};

}  // namespace engine
