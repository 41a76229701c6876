// The pages of a robot's dialog as the robot fills and applies them: its attributes, the exit
// behaviour, the target control and the rotation statistics. Each field comes with its own
// state (clear: the origin's value). The windows behind them belong to the user interface.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <optional>
#include <string>

class DistributedTime;

class KORVANT_CORE_API RobotAttributesPage {
public:
    enum class Check { returnToDefault, onlyForEmptyBlockingList };
    // Angles in degrees; the blocking angle -1 for none.
    enum class Number { defaultAngle, blockingAngle, timeFactor, capacity };
    enum class TableKind { angles, times };
    enum class Time { loading, unloading };

    virtual ~RobotAttributesPage();

    virtual bool checked(Check box) const = 0;
    virtual bool checkOwn(Check box) const = 0;
    virtual void showCheck(Check box, bool checked, bool own) = 0;
    virtual void enableCheck(Check box, bool enabled) = 0;

    virtual double number(Number field) const = 0;
    virtual bool numberOwn(Number field) const = 0;
    virtual void showNumber(Number field, double value, bool own) = 0;

    // The inherit button beside a table's button: pressed while the table is the origin's.
    virtual bool inherited(TableKind table) const = 0;
    virtual void showInherited(TableKind table, bool inherited) = 0;

    // The conveying-direction box holds the eight directions, by value.
    virtual std::int32_t conveyingDirection() const = 0;
    virtual bool conveyingDirectionOwn() const = 0;
    virtual void showConveyingDirection(std::int32_t direction, bool own) = 0;

    // A read gives the distribution shown into `wanted` (the holder's while the field is
    // unchanged) and answers whether the field is the robot's own.
    virtual void showTime(Time field, const DistributedTime& holder) = 0;
    virtual bool readTime(Time field, const DistributedTime& holder, DistributedTime& wanted) = 0;

    // A refused field, reported as the user reads it; the other fields are applied all the same.
    virtual void showMessage(const char* text) = 0;
};

class KORVANT_CORE_API RobotExitPage {
public:
    virtual ~RobotExitPage();

    virtual std::int32_t targetSelection() const = 0;
    virtual bool targetSelectionOwn() const = 0;
    virtual void showTargetSelection(std::int32_t selection, bool own) = 0;

    virtual std::int32_t targetSensorId() const = 0;
    virtual bool targetSensorIdOwn() const = 0;
    virtual void showTargetSensorId(std::int32_t id, bool own) = 0;

    // The target object's path as text; empty for none.
    virtual std::string targetObjectText() const = 0;
    virtual bool targetObjectOwn() const = 0;
    virtual void showTargetObject(const std::string& text, bool own) = 0;

    // The page shows or hides its target fields by the selection.
    virtual void followTargetSelection() = 0;
};

class KORVANT_CORE_API RobotControlsPage {
public:
    virtual ~RobotControlsPage();
    virtual std::string targetControlText() const = 0;
    virtual bool targetControlOwn() const = 0;
    virtual void showTargetControl(const std::string& text, bool own) = 0;
};

class KORVANT_CORE_API RobotStatisticsPage {
public:
    struct RotationPercents {
        double empty = 0;
        double loaded = 0;
    };
    virtual ~RobotStatisticsPage();
    // None hides the rotation fields (the station gathers no statistics).
    virtual void showRotation(const std::optional<RotationPercents>& percents) = 0;
};

// The pages of one robot's dialog; any may be absent. A message box of the dialog.
class KORVANT_CORE_API RobotDialogPages {
public:
    virtual ~RobotDialogPages();
    virtual RobotAttributesPage* attributes() = 0;
    virtual RobotExitPage* exitBehaviour() = 0;
    virtual RobotControlsPage* controls() = 0;
    virtual RobotStatisticsPage* statistics() = 0;
    virtual void showMessageBox(const std::string& text) = 0;
};
