/*
 * Plays one audio source on request; when none is set, PlayDropItem does nothing and DropItem
 * returns null.
 */
#pragma once

#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// The town's sounds: the drop of received items.
class MapAudio : public engine::Component {
public:
    explicit MapAudio(engine::Ref<engine::AudioSource> dropItem) : _dropItem(std::move(dropItem)) {}
    void PlayDropItem() {
        if (_dropItem) _dropItem->Play();
    }
    engine::AudioSource* DropItem() const { return _dropItem.Get(); }

private:
    engine::Ref<engine::AudioSource> _dropItem;
};
