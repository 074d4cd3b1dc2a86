/*
 * Keeps one music source current while the other waits for the next change, and turns a 0..1
 * volume into both a stored per-cent number and a mixer level. Awake builds the sources, publishes
 * the instance and applies the saved volumes; until it has run, the music and effect calls find no
 * source and do nothing. ChangeBgm turns the ring and hands both sources to a fade task, whose
 * cancellation source lets a later change or OnDestroy end it. Effects bypass the ring and the
 * fade.
 */
#include "app/audio/AudioManager.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/task/Awaitables.h"
#include "store/SaturatingCount.h"
#include "store/SettingSave.h"

namespace Nimbel {

namespace {

engine::Ref<AudioManager> s_instance;

// The per-cent value the settings keep: truncated toward zero in single precision, within 0..100.
int32_t ToPercent(float volume) {
    // The cast has to saturate before the clamp: a volume of 3e7 gives 3e9, beyond int32_t, and a
    // plain cast of that is undefined.
    return std::clamp(store::SaturatingCast<int32_t>(volume * 100.0f), 0, 100);
}

float ToDecibel(float volume, float atFull) {
    // Linear in decibels, not in amplitude: 0.25 with a full level of -4 gives -80 + 76 * 0.25 =
    // -61 dB.
    return AudioManager::MinimumVolume +
           (atFull - AudioManager::MinimumVolume) * std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace

AudioManager::~AudioManager() = default;

AudioManager* AudioManager::Instance() {
    return s_instance.Get();
}

AudioManager& AudioManager::AddTo(engine::GameObject& managers) {
    Parts parts;
    parts.mixer = std::make_shared<engine::AudioMixer>(
        MixerName, std::vector<std::string>{Group::BGM, Group::SE},
        std::vector<std::pair<std::string, float>>{{SEVolumeKey, 0.0f}, {BGMVolumeKey, 0.0f}});
    parts.tapSe = engine::AudioClips::Register(TapSeName, 0.2f);
    parts.hideSe = engine::AudioClips::Register(HideSeName, 0.3f);
    parts.tabSe = engine::AudioClips::Register(TabSeName, 0.2f);
    // The parts go in through the constructor because Awake already uses the mixer, for the output
    // groups and the saved levels.
    return managers.AddComponent<AudioManager>(std::move(parts));
}

void AudioManager::Awake() {
    engine::GameObject& object = GetGameObject();
    for (int32_t i = 0; i < 2; ++i) {
        auto& source = object.AddComponent<engine::AudioSource>();
        source.SetLoop(true);
        source.SetOutputAudioMixerGroup(BGMMixerGroup());
        _bgmBuffer[i] = &source;
    }
    auto& se = object.AddComponent<engine::AudioSource>();
    se.SetLoop(false);
    se.SetOutputAudioMixerGroup(SEMixerGroup());
    _seSource = &se;

    s_instance = this;
    Nimbel::UI::UIServices::Sound.Set(*this);

    // Without a user save (the first run) the mixer keeps its own levels until a volume is set.
    auto* player = Nimbel::UI::UIServices::PlayerState.Get();
    if (player && player->IsUserExist()) {
        SettingSave& settings = player->Settings();
        // Both values are copied out first, since the setters below overwrite the settings they
        // came from.
        const int32_t se = settings.SoundEffectVolume;
        const int32_t bgm = settings.BackgroundMusicVolume;
        SetSeVolume(static_cast<float>(se) * 0.01f);
        SetBgmVolume(static_cast<float>(bgm) * 0.01f);
        // The per-cent value back from the product truncates 60 to 59 (22 of the 101 values lose one), and
        // the next save would store it: the saved whole numbers stand, within 0..100.
        settings.SoundEffectVolume = std::clamp(se, 0, 100);
        settings.BackgroundMusicVolume = std::clamp(bgm, 0, 100);
    }
}

void AudioManager::OnDestroy() {
    // A fade still waiting for its next frame must not go on driving the sources once the manager
    // goes.
    CancelFade();
    Nimbel::UI::UIServices::Sound.Reset(*this);
}

std::shared_ptr<const engine::AudioMixerGroup> AudioManager::FindGroup(const engine::AudioMixer* mixer,
                                                                       const char* path) {
    if (!mixer) return nullptr;
    auto groups = mixer->FindMatchingGroups(path);
    return groups.empty() ? nullptr : groups.front();
}

std::shared_ptr<const engine::AudioMixerGroup> AudioManager::BGMMixerGroup() {
    // Only a found group is kept; after a null result the next call searches again.
    if (!_bgmMixerGroup) _bgmMixerGroup = FindGroup(_parts.mixer.get(), Group::BGM);
    return _bgmMixerGroup;
}

std::shared_ptr<const engine::AudioMixerGroup> AudioManager::SEMixerGroup() {
    if (!_seMixerGroup) _seMixerGroup = FindGroup(_parts.mixer.get(), Group::SE);
    return _seMixerGroup;
}

void AudioManager::SetSeVolume(float volume) {
    if (auto* player = Nimbel::UI::UIServices::PlayerState.Get())
        player->Settings().SoundEffectVolume = ToPercent(volume);
    if (_parts.mixer) _parts.mixer->SetFloat(SEVolumeKey, ToDecibel(volume, ModifiedVolumeMaxSE));
}

void AudioManager::SetBgmVolume(float volume) {
    if (auto* player = Nimbel::UI::UIServices::PlayerState.Get()) {
        player->Settings().BackgroundMusicVolume = ToPercent(volume);
    }
    if (_parts.mixer) _parts.mixer->SetFloat(BGMVolumeKey, ToDecibel(volume, ModifiedVolumeMaxBGM));
}

void AudioManager::ChangeBgm(std::shared_ptr<const engine::AudioClip> audio) {
    if (!audio) return;
    engine::AudioSource* current = _bgmBuffer[0].Get();
    if (!current) return;
    if (current->Clip() && current->Clip()->name == audio->name) return;
    if (!current->Clip()) {
        current->SetClip(std::move(audio));
        current->Play();
        return;
    }
    // After the turn, item 0 is the source that was idle or fading out, and item 1 is the music
    // heard until now. With _index at 1, item 1 is slot (1 + 1) & 1 = 0.
    _bgmBuffer.IncrementIndex();
    _bgmBuffer[0]->SetClip(std::move(audio));
    // The earlier fade drives the same two sources in the opposite direction, so it has to end
    // before the new one starts.
    CancelFade();
    _fadeCancellationTokenSource.emplace();
    FadeBgmAsync(_bgmBuffer[0], _bgmBuffer[1], BgmFadeDuration, _fadeCancellationTokenSource->Token())
        .Forget();
}

engine::Task<void> AudioManager::FadeBgmAsync(engine::Ref<engine::AudioSource> fadeIn,
                                              engine::Ref<engine::AudioSource> fadeOut, float duration,
                                              engine::CancellationToken token) {
    fadeIn->SetVolume(0);
    fadeIn->Play();
    // Fading from the present level avoids a jump when a fade was interrupted: a source caught at
    // 0.5 is at 0.25 halfway through.
    const float initial = fadeOut->Volume();
    float elapsed = 0;
    while (elapsed < duration) {
        const float f = std::clamp(elapsed / duration, 0.0f, 1.0f);
        fadeIn->SetVolume(f);
        fadeOut->SetVolume(initial * (1.0f - f));
        // Cancellation takes effect at this wait, so a cancelled fade never reaches the Stop
        // below, which would silence a source the next fade has taken over.
        co_await engine::NextFrame(token);
        elapsed += engine::Engine::Instance().GetTime().DeltaTime();
    }
    fadeOut->SetVolume(0);
    fadeOut->Stop();
}

void AudioManager::CancelFade() {
    if (!_fadeCancellationTokenSource) return;
    _fadeCancellationTokenSource->Cancel();
    _fadeCancellationTokenSource.reset();
}

void AudioManager::PlaySE(const std::shared_ptr<const engine::AudioClip>& se) {
    if (!se) return;
    if (auto* source = _seSource.Get()) source->PlayOneShot(se);
}

void AudioManager::PauseBGM() {
    if (auto* source = _bgmBuffer[0].Get()) source->Pause();
}

void AudioManager::ResumeBGM() {
    if (auto* source = _bgmBuffer[0].Get()) source->Play();
}

}  // namespace Nimbel
