// The Attributes page of a two-lane track's dialog as the track fills and reads it: both lanes'
// lengths, the width, the pitch between the lanes, the traffic side and each lane's destination
// list, each with whether it shows or the user gave an own value. Lengths are in metres; the
// page shows them in the unit named. The windows belong to the user interface.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/blocks/Nw2Way.h"

#include <string>

class KORVANT_CORE_API TwoLaneTrackPage {
public:
    virtual ~TwoLaneTrackPage();

    virtual void showLengthUnit(const char* unitName) = 0;
    virtual void showLaneLength(Nw2Way::Lane lane, double metres, bool own) = 0;
    virtual double typedLaneLength(Nw2Way::Lane lane) const = 0;
    virtual bool laneLengthOwn(Nw2Way::Lane lane) const = 0;
    virtual void showWidth(double metres, bool own) = 0;
    virtual double typedWidth() const = 0;
    virtual bool widthOwn() const = 0;
    virtual void showPitch(double metres, bool own) = 0;
    virtual double typedPitch() const = 0;
    virtual bool pitchOwn() const = 0;
    // The traffic names in their order, the current one chosen.
    virtual void showTraffic(int chosen, bool own) = 0;
    virtual int chosenTraffic() const = 0;
    virtual bool trafficOwn() const = 0;
    virtual void showList(Nw2Way::Lane lane, const std::string& path, bool own) = 0;
    virtual std::string listText(Nw2Way::Lane lane) const = 0;
    virtual bool listOwn(Nw2Way::Lane lane) const = 0;
};
