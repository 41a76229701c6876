// The pages of a turntable's dialog as the table fills and applies them: the attribute page
// with the width, the rotation, the default position, what turns a unit round and the buttons
// of the angle tables with their inherit states; the target control of the Controls page; the
// rotation shares of the Statistics page. Each field comes with its own state (clear: the
// origin's value). The windows behind them belong to the user interface.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <optional>
#include <string>

class KORVANT_CORE_API TurnTablePage {
public:
    // Metres, seconds, and degrees.
    enum class Field { width, rotationPoint, rotationTime, defaultAngle };

    virtual ~TurnTablePage();

    virtual double value(Field field) const = 0;
    virtual bool own(Field field) const = 0;
    virtual void show(Field field, double value, bool own) = 0;

    // One of the four times of RotateWhen.
    virtual std::int32_t rotateWhen() const = 0;
    virtual bool rotateWhenOwn() const = 0;
    virtual void showRotateWhen(std::int32_t rotateWhen, bool own) = 0;

    virtual bool goToDefault() const = 0;
    virtual bool goToDefaultOwn() const = 0;
    // The default angle is enabled exactly while the table goes to its default position.
    virtual void showGoToDefault(bool on, bool own) = 0;

    // The unit's attribute that turns it round; empty for none.
    virtual std::string rotationAttribute() const = 0;
    virtual bool rotationAttributeOwn() const = 0;
    virtual void showRotationAttribute(const std::string& name, bool own) = 0;

    // Pressed while the angles are the origin's.
    virtual bool anglesInherited(bool exit) const = 0;
    // The button is enabled only for a table that has such angles.
    virtual void showAngles(bool exit, bool present, bool inherited) = 0;
};

class KORVANT_CORE_API TurnTableControlsPage {
public:
    virtual ~TurnTableControlsPage();
    virtual std::string targetControlText() const = 0;
    virtual bool targetControlOwn() const = 0;
    virtual void showTargetControl(const std::string& text, bool own) = 0;
};

class KORVANT_CORE_API TurnTableStatisticsPage {
public:
    struct Rotation {
        double emptyPercent = 0;
        double loadedPercent = 0;
    };
    virtual ~TurnTableStatisticsPage();
    // None hides the rotation fields (the station gathers no statistics).
    virtual void showRotation(const std::optional<Rotation>& rotation) = 0;
};

// The pages of one turntable's dialog; each may be absent.
class KORVANT_CORE_API TurnTablePages {
public:
    virtual ~TurnTablePages();
    virtual TurnTablePage* attributes() = 0;
    virtual TurnTableControlsPage* controls() = 0;
    virtual TurnTableStatisticsPage* statistics() = 0;
};
