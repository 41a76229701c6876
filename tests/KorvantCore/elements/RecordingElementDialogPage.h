// An element's dialog page that keeps what the element shows on it, box by box, and hands back
// what a test typed into it.
#pragma once

#include "KorvantCore/elements/ElementDialogPage.h"
#include "KorvantCore/events/DistributedTime.h"

#include <map>

// The element writes through the show functions and reads back through the getters, and both sides
// work on the same public members. A test can therefore check what was shown or put in its own
// values before the element reads them.
template <class Boxes> class RecordingElementDialogPage : public ElementDialogPage<Boxes> {
public:
    using Box = Boxes;

    // A box that was neither shown nor filled in makes at() throw std::out_of_range. The values
    // and the own marks are separate maps, so a test that types in a new box has to fill both.
    double value(Box box) const override { return values.at(box); }
    bool own(Box box) const override { return owns.at(box); }
    void show(Box box, double shown, bool isOwn) override {
        values[box] = shown;
        owns[box] = isOwn;
    }
    const DistributedTime& changingTime() const override { return time; }
    bool changingTimeOwn() const override { return timeIsOwn; }
    void showChangingTime(const DistributedTime& shown, bool isOwn) override {
        time.assign(shown);
        timeIsOwn = isOwn;
    }
    bool automaticStop() const override { return stop; }
    bool automaticStopOwn() const override { return stopIsOwn; }
    void showAutomaticStop(bool on, bool isOwn) override {
        stop = on;
        stopIsOwn = isOwn;
    }
    // The request is just counted, so a test can tell one clearing from two.
    void clearEnergyStates() override { ++energyCleared; }

    std::map<Box, double> values;
    std::map<Box, bool> owns;
    DistributedTime time;
    bool timeIsOwn = true;
    bool stop = false;
    bool stopIsOwn = true;
    int energyCleared = 0;
};
