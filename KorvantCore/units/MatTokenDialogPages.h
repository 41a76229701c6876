// A unit's dialog as the unit fills and applies it: its pages, each null when the dialog has
// none, and the fields beside them, each answering "not shown" unless the dialog has it. The
// windows behind belong to the user interface.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <optional>
#include <string>

class MatToken;
class MatTokenDimensionsPage;
class MatTokenVectorGraphicsPage;
class NwObj;
class PathVar;

class KORVANT_CORE_API MatTokenDialogPages {
public:
    virtual ~MatTokenDialogPages();

    virtual MatTokenDimensionsPage* dimensions() { return nullptr; }
    virtual MatTokenVectorGraphicsPage* vectorGraphics() { return nullptr; }

    // The unit's instance number; none for a class.
    virtual void showInstanceNumber(std::optional<std::int32_t> /*number*/) {}

    // The conveying direction as one of the four entries, 1 to 4.
    virtual bool showsConveyingDirection() const { return false; }
    virtual int conveyingDirection() const { return 0; }
    virtual void showConveyingDirection(int /*entry*/) {}

    // The Destination's path: the text typed, whether its inherit button is clear, and the
    // unit whose frame the browse button starts in (none for a class).
    virtual bool showsDestination() const { return false; }
    virtual std::string destinationText() const { return {}; }
    virtual bool destinationOwn() const { return true; }
    virtual void showDestination(const PathVar* /*destination*/, bool /*own*/, NwObj* /*unit*/) {}

    // The statistics switch with its inherit state, and the figures the unit gathered.
    virtual bool showsStatistics() const { return false; }
    virtual bool statisticsOn() const { return false; }
    virtual bool statisticsOwn() const { return true; }
    virtual void showStatistics(MatToken& /*unit*/) {}

    // A refused value, reported as the user reads it; the other values are applied all the same.
    virtual void showMessage(const char* text) = 0;
};
