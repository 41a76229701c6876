// The pages of a converter's dialog as the converter fills and applies them: the attribute page
// with the exit strategy, the default exit, the attribute type, the strategy control, the gap
// of the feed-in strategy and the inherit button of the attribute list, and the statistics page.
// Each field comes with its own state (clear: the origin's value). The windows behind them
// belong to the user interface.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <optional>
#include <string>

class KORVANT_CORE_API ConverterPage {
public:
    // The controls a strategy uses: the strategy control for 4, the list button for 2 and 3,
    // the default exit for 2, 3 and 5, the attribute type for 2, the gap for 6.
    enum class Control { strategyControl, attributeList, defaultExit, attributeType, gap };

    virtual ~ConverterPage();

    virtual std::int32_t strategy() const = 0;
    virtual bool strategyOwn() const = 0;
    virtual void showStrategy(std::int32_t strategy, bool own) = 0;

    virtual std::int32_t defaultExit() const = 0;
    virtual bool defaultExitOwn() const = 0;
    virtual void showDefaultExit(std::int32_t side, bool own) = 0;

    // A list column type code.
    virtual std::int32_t attributeType() const = 0;
    virtual bool attributeTypeOwn() const = 0;
    virtual void showAttributeType(std::int32_t type, bool own) = 0;

    virtual std::string strategyControlText() const = 0;
    virtual bool strategyControlOwn() const = 0;
    virtual void showStrategyControl(const std::string& text, bool own) = 0;

    // The gap in the length unit the page shows beside it.
    virtual double gap() const = 0;
    virtual bool gapOwn() const = 0;
    virtual void showGap(double gap, const std::string& unit, bool own) = 0;

    // Pressed while the attribute list is the origin's.
    virtual bool listInherited() const = 0;
    virtual void showListInherited(bool inherited) = 0;

    virtual void show(Control control, bool shown) = 0;
};

class KORVANT_CORE_API ConverterStatisticsPage {
public:
    struct Moving {
        double emptyPercent = 0;
        double loadedPercent = 0;
    };
    virtual ~ConverterStatisticsPage();
    // None hides the moving portions (the station gathers no statistics).
    virtual void showMoving(const std::optional<Moving>& moving) = 0;
};

// The pages of one converter's dialog; either may be absent.
class KORVANT_CORE_API ConverterPages {
public:
    virtual ~ConverterPages();
    virtual ConverterPage* attributes() = 0;
    virtual ConverterStatisticsPage* statistics() = 0;
};
