// A corner's page of its station's dialog as the corner fills and reads it: the entry and exit
// speeds (-1 for infinite) and lengths, the width of the corner's curve, each with its own
// state (clear: the origin's value), the changing time of the times page, the automatic stop
// of the energy page. Speeds are in metres a second and lengths in metres; the window behind
// the page shows them in the units in effect.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class DistributedTime;

class KORVANT_CORE_API CornerDialogPage {
public:
    enum class Box { entrySpeed, exitSpeed, entryLength, exitLength, width };

    virtual ~CornerDialogPage();

    virtual double value(Box box) const = 0;
    virtual bool own(Box box) const = 0;
    virtual void show(Box box, double value, bool own) = 0;

    virtual const DistributedTime& changingTime() const = 0;
    virtual bool changingTimeOwn() const = 0;
    virtual void showChangingTime(const DistributedTime& time, bool own) = 0;

    virtual bool automaticStop() const = 0;
    virtual bool automaticStopOwn() const = 0;
    virtual void showAutomaticStop(bool on, bool own) = 0;

    // A speed went to or from 0: the energy page's choice of states no longer applies.
    virtual void clearEnergyStates() = 0;
};
