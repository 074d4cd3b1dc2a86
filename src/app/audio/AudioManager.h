#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "app/UIServices.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/CancellationToken.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/task/Task.h"

namespace Nimbel {

// The two music sources as a ring: item 0 is the one playing, item 1 the other.
class BgmBuffer {
public:
    engine::Ref<engine::AudioSource>& operator[](int32_t i) { return _buffer[(i + _index) & _mask]; }
    const engine::Ref<engine::AudioSource>& operator[](int32_t i) const {
        return _buffer[(i + _index) & _mask];
    }
    void IncrementIndex() { _index = (_index + 1) & _mask; }
    int32_t NextIndex(int32_t idx) const { return (idx + 1) & _mask; }

private:
    std::array<engine::Ref<engine::AudioSource>, 2> _buffer;
    int32_t _index = 0;
    int32_t _mask = 1;
};

// The game's music and sound effects through its mixer: music cross-fades between two looping sources over
// one second, effects play one-shot on a third, and the player's two volume settings (0..100) map to the
// mixer's volume parameters in decibels. One instance on a kept object, registered when it wakes; it is
// also the UI kit's sound (UIServices::Sound).
class AudioManager final : public engine::Component, public Nimbel::UI::IUISound {
public:
    static constexpr const char* SEVolumeKey = "se_volume";
    static constexpr const char* BGMVolumeKey = "bgm_volume";
    // The levels in dB at full volume; a volume of 0 is -80 dB.
    static constexpr float ModifiedVolumeMaxBGM = -4.0f;
    static constexpr float ModifiedVolumeMaxSE = 1.0f;
    static constexpr float MinimumVolume = -80.0f;
    static constexpr float BgmFadeDuration = 1.0f;

    struct Group {
        static constexpr const char* BGM = "BGM";
        static constexpr const char* SE = "SE";
    };

    // What the template sets: the game's mixer and the three shared clips.
    struct Parts {
        std::shared_ptr<engine::AudioMixer> mixer;
        std::shared_ptr<const engine::AudioClip> tapSe;
        std::shared_ptr<const engine::AudioClip> hideSe;
        std::shared_ptr<const engine::AudioClip> tabSe;
    };

    AudioManager() = default;
    explicit AudioManager(Parts parts) : _parts(std::move(parts)) {}
    ~AudioManager() override;

    // The names of the game's mixer and its clips, as the kept "Managers" object carries them.
    static constexpr const char* MixerName = "GameMixer";
    static constexpr const char* TapSeName = "se_tap";
    static constexpr const char* HideSeName = "se_hide";
    static constexpr const char* TabSeName = "se_tab";

    // The registered instance; null before one has woken and after it is gone.
    static AudioManager* Instance();
    // Adds the manager with the game's mixer (groups "BGM" and "SE", the two volume parameters at 0 dB)
    // and its three clips to the object that carries the kept managers.
    static AudioManager& AddTo(engine::GameObject& managers);

    // Switches the music to the clip; the same clip (by name) keeps playing, and the run's first music
    // starts at once without a fade.
    void ChangeBgm(std::shared_ptr<const engine::AudioClip> audio);
    // Plays the clip once on the effects source; calls overlap.
    void PlaySE(const std::shared_ptr<const engine::AudioClip>& se);
    void PauseBGM();
    void ResumeBGM();
    // volume 0..1; stores the per-cent value in the loaded user's sound settings (not written) and sets the
    // mixer's level.
    void SetSeVolume(float volume);
    void SetBgmVolume(float volume);
    void CancelFade();
    // Fades fadeIn up from 0 and fadeOut down from its level over duration game seconds, then stops fadeOut.
    // A cancelled fade leaves both volumes where they stand.
    engine::Task<void> FadeBgmAsync(engine::Ref<engine::AudioSource> fadeIn,
                                    engine::Ref<engine::AudioSource> fadeOut, float duration,
                                    engine::CancellationToken token);

    const std::shared_ptr<const engine::AudioClip>& TapSe() const { return _parts.tapSe; }
    const std::shared_ptr<const engine::AudioClip>& HideSe() const { return _parts.hideSe; }
    const std::shared_ptr<const engine::AudioClip>& TabSe() const { return _parts.tabSe; }
    const std::shared_ptr<engine::AudioMixer>& Mixer() const { return _parts.mixer; }
    // The mixer's first group on the path "BGM" ("SE"), found on first use; null without a mixer or group.
    std::shared_ptr<const engine::AudioMixerGroup> BGMMixerGroup();
    std::shared_ptr<const engine::AudioMixerGroup> SEMixerGroup();

    // Item 0 is the music playing; item 1 the other source.
    engine::AudioSource* BgmSource(int32_t item) const { return _bgmBuffer[item].Get(); }
    engine::AudioSource* SeSource() const { return _seSource.Get(); }

    void PlayHideSe() override { PlaySE(_parts.hideSe); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static std::shared_ptr<const engine::AudioMixerGroup> FindGroup(const engine::AudioMixer* mixer,
                                                                    const char* path);

    Parts _parts;
    std::shared_ptr<const engine::AudioMixerGroup> _seMixerGroup;
    std::shared_ptr<const engine::AudioMixerGroup> _bgmMixerGroup;
    BgmBuffer _bgmBuffer;
    engine::Ref<engine::AudioSource> _seSource;
    std::optional<engine::CancellationSource> _fadeCancellationTokenSource;
};

}  // namespace Nimbel
