/*
 * Picks the targets of one game and moves their ids through three lists: a find sends the id in a
 * slot to the found list, and the head of the queue takes its place. Init comes first, since it
 * sizes the slot list; until then no subject is found and the game already reads as complete, 0 of
 * 0. Id 0 stands for an empty slot, so it cannot name a target.
 */
#include "puzzle/PuzzleTargetModel.h"

#include <algorithm>

#include "app/toolkit/ExtensionMethod.h"
#include "masterdata/MasterData.h"

namespace {

bool ShownInMode(std::int32_t itemId, PuzzleModeType mode) {
    // The other modes accept an id without reading the table, so an item with no row can still be
    // a target there.
    if (mode != PuzzleModeType::Word && mode != PuzzleModeType::Silhouette) return true;
    const auto& table = Tarka::Setting::MasterData::Instance().Master().PuzzleItem;
    const auto row = table ? table->ByID(itemId) : nullptr;
    if (!row) return false;
    return mode == PuzzleModeType::Word ? row->no_word == 0 : row->no_silhouette == 0;
}

}  // namespace

void PuzzleTargetModel::Init(const LevelLayout::ItemList& targetItems, std::int32_t targetCount,
                             bool shuffleItem, PuzzleModeType mode) {
    std::vector<std::int32_t> ids;
    ids.reserve(targetItems.size());
    for (const auto& item : targetItems)
        if (const auto* live = item.Get()) ids.push_back(live->ItemId());
    Init(ids, targetCount, shuffleItem, mode);
}

void PuzzleTargetModel::Init(std::span<const std::int32_t> itemIds, std::int32_t targetCount,
                             bool shuffleItem, PuzzleModeType mode) {
    std::vector<std::int32_t> kept;
    kept.reserve(itemIds.size());
    for (std::int32_t id : itemIds)
        if (ShownInMode(id, mode)) kept.push_back(id);

    // Ten targets asked of three usable items give 3, and a negative count gives 0.
    const auto n = static_cast<std::size_t>(
        std::clamp<std::int32_t>(targetCount, 0, static_cast<std::int32_t>(kept.size())));
    // Shuffling comes before the cut, so targets are drawn from the whole level. After the cut it
    // would only reorder the first n items.
    if (shuffleItem) kept = Nimbel::ExtensionMethod::Shuffle(kept);
    kept.resize(n);

    const auto shown = std::min<std::size_t>(n, MaxCurrentSubjectCount);
    _subjectList.assign(kept.begin(), kept.begin() + static_cast<std::ptrdiff_t>(shown));
    _remainingList.assign(kept.begin() + static_cast<std::ptrdiff_t>(shown), kept.end());
    // Pads with empty slots so that the four indexes stay valid with fewer targets: two targets 1
    // and 2 give {1, 2, 0, 0}.
    _subjectList.resize(MaxCurrentSubjectCount, 0);
    _targetCount = static_cast<std::int32_t>(n);
    _foundList.clear();
}

bool PuzzleTargetModel::IsCurrentSubject(std::int32_t itemId) const {
    return GetSubjectIndex(itemId) >= 0;
}

std::int32_t PuzzleTargetModel::GetSubjectIndex(std::int32_t itemId) const {
    // An empty slot is no subject, whatever id is asked for.
    if (itemId == 0) return -1;
    auto it = std::ranges::find(_subjectList, itemId);
    return it == _subjectList.end() ? -1 : static_cast<std::int32_t>(it - _subjectList.begin());
}

std::int32_t PuzzleTargetModel::FoundTarget(std::int32_t index) {
    if (index < 0 || index >= static_cast<std::int32_t>(_subjectList.size())) return 0;
    const auto slot = static_cast<std::size_t>(index);
    // An empty slot holds nothing to find; counting it would end the game early.
    if (_subjectList[slot] == 0) return 0;
    std::int32_t next = 0;
    if (!_remainingList.empty()) {
        next = _remainingList.front();
        _remainingList.erase(_remainingList.begin());
    }
    // The old id is recorded before the refill overwrites it. IsFoundAllTarget compares the length
    // of this list with the target count.
    _foundList.push_back(_subjectList[slot]);
    _subjectList[slot] = next;
    return next;
}

std::int32_t PuzzleTargetModel::GetRandomSubject() const {
    // Empty slots are left out before the draw, so 0 cannot be drawn while a subject is still on
    // show.
    std::vector<std::int32_t> shown;
    for (std::int32_t id : _subjectList)
        if (id != 0) shown.push_back(id);
    return Nimbel::ExtensionMethod::Random(shown);
}
