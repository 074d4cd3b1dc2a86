#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// The puzzle's sounds, one source each. The view decides when; the alarm is started once and stopped
// once, whether its clip loops being the source's setting.
class PuzzleAudio final : public engine::Component {
public:
    struct Parts {
        engine::Ref<engine::AudioSource> missTap;
        engine::Ref<engine::AudioSource> timePenalty;
        engine::Ref<engine::AudioSource> foundItem;
        engine::Ref<engine::AudioSource> foundItemSubject;
        engine::Ref<engine::AudioSource> foundTreasure;
        engine::Ref<engine::AudioSource> useHint;
        engine::Ref<engine::AudioSource> hintItem;
        engine::Ref<engine::AudioSource> extendTime;
        engine::Ref<engine::AudioSource> timeAlarm;
        engine::Ref<engine::AudioSource> timeUp;
    };

    PuzzleAudio() = default;
    explicit PuzzleAudio(Parts parts) : _parts(std::move(parts)) {}

    // Authors the ten sources on a child "PuzzleAudio" of parent, with the puzzle's clips (registered when
    // missing) on the SE group of the audio manager when there is one; the alarm loops.
    static PuzzleAudio& Build(engine::GameObject& parent);

    void PlayMissTap();
    void PlayPenalty();
    void PlayFoundItem();
    void PlayFoundItemSubject();
    void PlayFoundTreasure();
    void PlayUseHint();
    void PlayHintItem();
    void PlayExtendTime();
    // Starts (true) or stops (false) the low-time alarm.
    void PlayTimeAlarm(bool play);
    void PlayTimeUp();

    const Parts& GetParts() const { return _parts; }

private:
    Parts _parts;
};
