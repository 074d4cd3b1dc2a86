/*
 * Fills a character row and lists its five columns for the formatter, each tied by a member
 * pointer to its own field.
 */
#include "masterdata/CharacterMaster.h"

using engine::codec::Field;

CharacterMaster::CharacterMaster(int32_t id, int32_t character_type, int32_t priority, int32_t open_date,
                                 int32_t close_date)
    : id(id),
      character_type(character_type),
      priority(priority),
      open_date(open_date),
      close_date(close_date) {}

// Reordering this list changes the order in which the columns are written.
CharacterMasterFormatter::CharacterMasterFormatter()
    : MapRecordFormatter(
          {Field("id", &CharacterMaster::id), Field("character_type", &CharacterMaster::character_type),
           Field("priority", &CharacterMaster::priority), Field("open_date", &CharacterMaster::open_date),
           Field("close_date", &CharacterMaster::close_date)}) {}
