#include "masterdata/PuzzleItemMaster.h"

using engine::codec::Field;

PuzzleItemMaster::PuzzleItemMaster(int32_t id, int32_t no_word, int32_t no_silhouette)
    : id(id), no_word(no_word), no_silhouette(no_silhouette) {}

PuzzleItemMasterFormatter::PuzzleItemMasterFormatter()
    : MapRecordFormatter({Field("id", &PuzzleItemMaster::id), Field("no_word", &PuzzleItemMaster::no_word),
                          Field("no_silhouette", &PuzzleItemMaster::no_silhouette)}) {}
