#pragma once

#include <memory>

#include "app/screen/ScreenComponent.h"
#include "engine/audio/AudioClip.h"

// Gives the button on its object a click sound: its own clip, or the audio manager's tap sound.
class ButtonSe : public ScreenComponent {
public:
    ButtonSe() = default;
    explicit ButtonSe(std::shared_ptr<const engine::AudioClip> se) : _se(std::move(se)) {}

    const std::shared_ptr<const engine::AudioClip>& Se() const { return _se; }

protected:
    void Start() override;

private:
    std::shared_ptr<const engine::AudioClip> _se;
};
