#pragma once

#include "engine/codec/ArrayRecordFormatter.h"
#include "store/SettingSave.h"

// Saved form: [SoundEffectVolume, BackgroundMusicVolume]. A volume missing from a shorter form reads as
// 0, not as the constructor's 100.
class SettingSaveFormatter final : public engine::codec::ArrayRecordFormatter<SettingSave> {
public:
    SettingSaveFormatter()
        : ArrayRecordFormatter({engine::codec::Field(&SettingSave::SoundEffectVolume),
                                engine::codec::Field(&SettingSave::BackgroundMusicVolume)}) {}
};
