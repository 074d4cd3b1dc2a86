#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "app/screen/ScreenComponent.h"
#include "app/text/LocalizeText.h"
#include "app/widgets/IconImage.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "masterdata/DecoProductionEffectMaster.h"
#include "masterdata/DecoProductionMaster.h"

// The information popup over a production building: its name, grade, what it makes and how often, and
// the time left until it is full.
class ProductionPopup : public ScreenComponent {
public:
    // The information label's text, with the count and the interval for its placeholders.
    static constexpr const char* InfoTextKey = "ui_production_info";
    static constexpr const char* CountPlaceholder = "count";
    static constexpr const char* IntervalPlaceholder = "time";

    struct Parts {
        engine::Ref<engine::Text> title;
        engine::Ref<IconImage> productionItemIcon;
        engine::Ref<engine::Text> level;
        engine::Ref<LocalizeText> productionInfo;
        engine::Ref<engine::Text> remainingTime;
    };

    explicit ProductionPopup(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    void SetData(const DecoProductionMaster& production, const DecoProductionEffectMaster& output);
    void UpdateTime(std::int32_t remainingSeconds);

    // The time left as hours of the day, minutes and seconds: whole days and the sign are not shown.
    static std::string RemainingTimeText(std::int64_t seconds);
    // The interval as its largest unit, rounded down: up to 59 minutes in minutes, up to 24 hours in
    // hours, then days.
    static std::string IntervalText(std::int64_t seconds);

private:
    Parts _parts;
};
