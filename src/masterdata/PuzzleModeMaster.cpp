#include "masterdata/PuzzleModeMaster.h"

using engine::codec::Field;

PuzzleModeMaster::PuzzleModeMaster(int32_t id, int32_t stage_type, int32_t lower_spot_level,
                                   int32_t mode_weight, int32_t drop_rate)
    : id(id),
      stage_type(stage_type),
      lower_spot_level(lower_spot_level),
      mode_weight(mode_weight),
      drop_rate(drop_rate) {}

PuzzleModeMasterFormatter::PuzzleModeMasterFormatter()
    : MapRecordFormatter({Field("id", &PuzzleModeMaster::id),
                          Field("stage_type", &PuzzleModeMaster::stage_type),
                          Field("lower_spot_level", &PuzzleModeMaster::lower_spot_level),
                          Field("mode_weight", &PuzzleModeMaster::mode_weight),
                          Field("drop_rate", &PuzzleModeMaster::drop_rate)}) {}
