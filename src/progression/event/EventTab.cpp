#include "progression/event/EventTab.h"

#include <string>

#include "app/text/Language.h"
#include "app/time/DateUtil.h"
#include "playerdata/assets/AssetBundleName.h"

void EventTab::SetTabData(const EventModel::EventTabData& data) {
    // A sprite name of the bundle, never a file path; a name the bundle lacks leaves the picture blank.
    if (engine::Image* picture = _parts.picture.Get())
        _spriteLoader.ReplaceSprite(std::string(Nimbel::AssetBundleName::DailySpot), data.ResourceId,
                                    *picture, Tarka::DataType::Language::Current);
    if (engine::Text* label = _parts.remainingTime.Get())
        label->SetText(Nimbel::DateUtil::RemainingTimeToString(data.DailySpotRemainingTime, false));
}
