#pragma once

#include <cstddef>

#include "engine/core/FramePhase.h"

namespace engine {

// The systems that the frame loop steps, in the order they run: within its phase a system runs at its
// place in this list, before the handlers added with Engine::AddPhaseHandler, however early or late it
// was first used. So a frame does the same work in the same order in every run and every test.
enum class FrameSystem {
    InputDevices,    // Input: the frame's key and touch states
    EventSystem,     // Input: pointer routing to the UI
    NavMeshAgents,   // Update
    MainThreadWork,  // Tasks: work handed over by other threads
    TaskResume,      // Tasks: coroutines due this frame
    HttpRequests,    // Tasks: finished requests of the server client
    Tweens,          // Animation
    Animators,       // Animation
    Particles,       // Animation
    TaskEndOfFrame,  // EndOfFrame: coroutines waiting for the end of the frame
    AudioSources,    // EndOfFrame: playback positions
};

inline constexpr size_t kFrameSystemCount = static_cast<size_t>(FrameSystem::AudioSources) + 1;

constexpr FramePhase PhaseOf(FrameSystem system) {
    switch (system) {
        case FrameSystem::InputDevices:
        case FrameSystem::EventSystem:
            return FramePhase::Input;
        case FrameSystem::NavMeshAgents:
            return FramePhase::Update;
        case FrameSystem::MainThreadWork:
        case FrameSystem::TaskResume:
        case FrameSystem::HttpRequests:
            return FramePhase::Tasks;
        case FrameSystem::Tweens:
        case FrameSystem::Animators:
        case FrameSystem::Particles:
            return FramePhase::Animation;
        case FrameSystem::TaskEndOfFrame:
        case FrameSystem::AudioSources:
            return FramePhase::EndOfFrame;
    }
    return FramePhase::Update;
}

}  // namespace engine
