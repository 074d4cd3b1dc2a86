#pragma once

#include "engine/codec/ArrayRecordFormatter.h"
#include "playerdata/StaminaSave.h"

// Saved form: [SaveHash, BaseStamina, NextRecoveredTick, MaxStamina]. Reading computes no check value:
// the stored one is checked against the stored fields at the first reading of the count. The period is
// not stored; the user save gives it again when it is completed.
class StaminaSaveFormatter final : public engine::codec::ArrayRecordFormatter<StaminaSave> {
public:
    StaminaSaveFormatter()
        : ArrayRecordFormatter({engine::codec::Field(&StaminaSave::SaveHash),
                                engine::codec::Field(&StaminaSave::BaseStamina),
                                engine::codec::Field(&StaminaSave::NextRecoveredTick),
                                engine::codec::Field(&StaminaSave::MaxStamina)}) {}
};
