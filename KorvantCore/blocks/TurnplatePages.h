// The pages of a turnplate's dialog as the plate fills and applies them: the attribute page
// with the strategy, the fixed angle, the attribute type, the strategy control and the inherit
// button of the attribute list, and the statistics page. Each
// field comes with its own state (clear: the origin's value). The windows behind them belong to
// the user interface.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <optional>
#include <string>

class KORVANT_CORE_API TurnplatePage {
public:
    // The controls the strategy enables: the strategy control for strategy 4, the angle for
    // the others, the list button for 2 and 3, the attribute type for 2.
    enum class Control { strategyControl, angle, attributeList, attributeType };

    virtual ~TurnplatePage();

    virtual std::int32_t strategy() const = 0;
    virtual bool strategyOwn() const = 0;
    virtual void showStrategy(std::int32_t strategy, bool own) = 0;

    // Degrees as typed; the plate rounds them to a quarter turn.
    virtual std::int32_t angle() const = 0;
    virtual bool angleOwn() const = 0;
    virtual void showAngle(std::int32_t degrees, bool own) = 0;

    // A list column type code.
    virtual std::int32_t attributeType() const = 0;
    virtual bool attributeTypeOwn() const = 0;
    virtual void showAttributeType(std::int32_t type, bool own) = 0;

    virtual std::string strategyControlText() const = 0;
    virtual bool strategyControlOwn() const = 0;
    virtual void showStrategyControl(const std::string& text, bool own) = 0;

    // Pressed while the attribute list is the origin's.
    virtual bool listInherited() const = 0;
    virtual void showListInherited(bool inherited) = 0;

    virtual void enable(Control control, bool enabled) = 0;
};

class KORVANT_CORE_API TurnplateStatisticsPage {
public:
    struct Rotation {
        double loadedTime = 0;
        double loadedPercent = 0;
    };
    virtual ~TurnplateStatisticsPage();
    // None hides the rotation fields (the station gathers no statistics).
    virtual void showRotation(const std::optional<Rotation>& rotation) = 0;
};

// The pages of one turnplate's dialog; either may be absent.
class KORVANT_CORE_API TurnplatePages {
public:
    virtual ~TurnplatePages();
    virtual TurnplatePage* attributes() = 0;
    virtual TurnplateStatisticsPage* statistics() = 0;
};
