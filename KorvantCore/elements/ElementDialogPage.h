// A conveying element's page of its station's dialog as the element fills and reads it: the
// values of its boxes, each with its own state (clear: the origin's value), the changing time
// of the times page and the automatic stop of the energy page. Speeds are in metres a second
// and lengths in metres; the window behind the page shows them in the units in effect.
#pragma once

class DistributedTime;

template <class Boxes> class ElementDialogPage {
public:
    using Box = Boxes;

    virtual ~ElementDialogPage() = default;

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
