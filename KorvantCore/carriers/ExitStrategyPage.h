// The exit-strategy page of a station's or an interface's dialog as the settings fill and apply
// it: the strategy box, the blocking box, the inherit button of the values behind the list
// button, the attribute rule's type and default successor, and the label of the next aimed
// successor. Each box has its change flag: set when the user changed it or when it shows a
// value of the settings' own. The window behind it belongs to the user interface.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <optional>
#include <string>

class DistributedTime;
class PathVar;

class KORVANT_CORE_API ExitStrategyPage {
public:
    // The controls a kind shows or hides together.
    enum class Group { listButtons, workerRequest, attributes };

    virtual ~ExitStrategyPage();

    // The strategy box lists the kinds the settings offer; the kind of its chosen row.
    virtual void showKind(std::uint8_t kind, bool changed) = 0;
    virtual std::uint8_t chosenKind() const = 0;
    virtual bool kindChanged() const = 0;

    virtual void showBlocking(bool checked, bool changed, bool enabled) = 0;
    virtual bool blockingChecked() const = 0;
    virtual bool blockingChanged() const = 0;

    virtual void showGroup(Group group, bool shown) = 0;
    // Set: the values behind the list button are the origin's.
    virtual void showInherited(bool inherited) = 0;
    virtual bool inheritedSet() const = 0;

    // The attribute type box shows a list column type code.
    virtual void showAttributeType(std::int32_t type, bool changed) = 0;
    virtual std::int32_t chosenAttributeType() const = 0;
    virtual bool attributeTypeChanged() const = 0;
    virtual void showDefaultSuccessor(std::int32_t successor, bool changed) = 0;
    virtual std::int32_t typedDefaultSuccessor() const = 0;
    virtual bool defaultSuccessorChanged() const = 0;

    // Carrying away: the target path with its local flag, the maximum dwell time with its
    // change flag (clear: the origin's); the field refreshes its parameter text.
    virtual void showTarget(const PathVar* path, bool local) = 0;
    virtual const PathVar& typedTarget() const = 0;
    virtual bool targetLocalSet() const = 0;
    virtual void showMaxDwellTime(const DistributedTime& time, bool changed) = 0;
    virtual const DistributedTime& typedMaxDwellTime() const = 0;
    virtual bool maxDwellTimeChanged() const = 0;

    // None hides the label.
    virtual void showNextSuccessor(const std::optional<std::string>& text) = 0;
};
