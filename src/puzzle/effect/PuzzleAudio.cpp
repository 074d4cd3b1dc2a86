/*
 * Creates one audio source for each puzzle sound and plays them on request. Build walks the
 * kSources table, makes a child object with its source for every row and stores the source in the
 * Parts field that the row names; the Play methods then use those fields. A new sound therefore
 * needs a Parts field, a table row and a method to play it.
 */
#include "puzzle/effect/PuzzleAudio.h"

#include <string>

#include "app/audio/AudioManager.h"
#include "engine/audio/AudioClip.h"

namespace {

// A source that is unset or gone is passed over silently, so a missing sound never stops the game.
void Play(const engine::Ref<engine::AudioSource>& source) {
    if (auto* s = source.Get()) s->Play();
}

// The member pointer slot lets one loop fill a different Parts field for each row. The length
// matters only when the clip has yet to be registered.
struct SourceSpec {
    const char* object;
    const char* clip;
    float length;
    engine::Ref<engine::AudioSource> PuzzleAudio::Parts::*slot;
    bool loop;
};

// TimeAlarm is the only row that loops, which is why its method can also stop it.
constexpr SourceSpec kSources[] = {
    {"MissTap", "se_puzzle_miss_tap", 0.4f, &PuzzleAudio::Parts::missTap, false},
    {"TimePenalty", "se_puzzle_time_penalty", 0.8f, &PuzzleAudio::Parts::timePenalty, false},
    {"FoundItem", "se_puzzle_found_item", 0.6f, &PuzzleAudio::Parts::foundItem, false},
    {"FoundItemSubject", "se_puzzle_found_item_subject", 0.5f, &PuzzleAudio::Parts::foundItemSubject, false},
    {"FoundTreasure", "se_puzzle_found_treasure", 1.0f, &PuzzleAudio::Parts::foundTreasure, false},
    {"UseHint", "se_puzzle_use_hint", 1.0f, &PuzzleAudio::Parts::useHint, false},
    {"HintItem", "se_puzzle_hint_item", 0.8f, &PuzzleAudio::Parts::hintItem, false},
    {"ExtendTime", "se_puzzle_extend_time", 1.0f, &PuzzleAudio::Parts::extendTime, false},
    {"TimeAlarm", "se_puzzle_time_alarm", 1.0f, &PuzzleAudio::Parts::timeAlarm, true},
    {"TimeUp", "se_puzzle_time_up", 1.5f, &PuzzleAudio::Parts::timeUp, false},
};

}  // namespace

PuzzleAudio& PuzzleAudio::Build(engine::GameObject& parent) {
    engine::GameObject& root = parent.CreateChild("PuzzleAudio");
    std::shared_ptr<const engine::AudioMixerGroup> group;
    // Without an audio manager the group stays null, and the sources are still built with that
    // null group.
    if (auto* manager = Nimbel::AudioManager::Instance()) group = manager->SEMixerGroup();
    Parts parts;
    for (const SourceSpec& spec : kSources) {
        // Looked up by name first, so a clip that is already registered is reused and the length
        // in the table is ignored.
        std::shared_ptr<const engine::AudioClip> clip = engine::AudioClips::Find(spec.clip);
        if (!clip) clip = engine::AudioClips::Register(spec.clip, spec.length);
        engine::GameObject& object = root.CreateChild(spec.object);
        engine::AudioSource& source = object.AddComponent<engine::AudioSource>();
        source.SetClip(std::move(clip));
        source.SetLoop(spec.loop);
        // The group is copied, not moved like the clip, because every source in the loop shares
        // it.
        source.SetOutputAudioMixerGroup(group);
        // Writes the field chosen by the row: the MissTap row fills parts.missTap.
        parts.*spec.slot = engine::Ref<engine::AudioSource>(source);
    }
    // The component comes last because its constructor takes the completed Parts.
    return root.AddComponent<PuzzleAudio>(std::move(parts));
}

void PuzzleAudio::PlayMissTap() {
    Play(_parts.missTap);
}
void PuzzleAudio::PlayPenalty() {
    Play(_parts.timePenalty);
}
void PuzzleAudio::PlayFoundItem() {
    Play(_parts.foundItem);
}
void PuzzleAudio::PlayFoundItemSubject() {
    Play(_parts.foundItemSubject);
}
void PuzzleAudio::PlayFoundTreasure() {
    Play(_parts.foundTreasure);
}
void PuzzleAudio::PlayUseHint() {
    Play(_parts.useHint);
}
void PuzzleAudio::PlayHintItem() {
    Play(_parts.hintItem);
}
void PuzzleAudio::PlayExtendTime() {
    Play(_parts.extendTime);
}
// The alarm loops, so after a call with true it sounds until a call with false stops it.
void PuzzleAudio::PlayTimeAlarm(bool play) {
    engine::AudioSource* alarm = _parts.timeAlarm.Get();
    if (!alarm) return;
    if (play) {
        alarm->Play();
    } else {
        alarm->Stop();
    }
}
void PuzzleAudio::PlayTimeUp() {
    Play(_parts.timeUp);
}
