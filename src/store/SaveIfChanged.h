#pragma once

#include <string_view>

#include "store/LocalData.h"

namespace Nimbel {

// While one lives on a thread, a save of a record writes nothing when the last save of the same file
// wrote the same record and the file still holds exactly what that save wrote (so it keeps that save's
// salt and IV). Any other save writes as LocalData::Save always does.
class UnchangedSaveScope {
public:
    UnchangedSaveScope();
    ~UnchangedSaveScope();
    UnchangedSaveScope(const UnchangedSaveScope&) = delete;
    UnchangedSaveScope& operator=(const UnchangedSaveScope&) = delete;

private:
    bool _outer;
};

// LocalData::Save for a step that saves its record whether or not it changed it: a durable write costs
// two flushes to the disk, far more than the rest of such a step.
template <class T>
[[nodiscard]] SaveStatus SaveIfChanged(const T& record, std::string_view fileName, std::string_view directory = {}) {
    const UnchangedSaveScope scope;
    return LocalData::Save(record, fileName, directory);
}

}  // namespace Nimbel
