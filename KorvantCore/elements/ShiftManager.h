// The shift link of a station: whether the station is in a pause, whether that pause is
// unplanned time, and the path to the shift calendar, which a derived station shares with its
// origin's link until it sets its own.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class PathVar;

class KORVANT_CORE_API ShiftManager {
public:
    // A link built from the template's in the object model's construction mode: derived links
    // share the calendar path, copies own a copy of an owned one.
    ShiftManager(const ShiftManager* templateLink, int mode);
    ShiftManager(const ShiftManager&) = delete;
    ShiftManager& operator=(const ShiftManager&) = delete;
    // Frees the calendar path the link owns.
    ~ShiftManager();

    bool inPause() const { return inPause_; }
    bool inUnplanned() const { return inUnplanned_; }
    // Unplanned time lies inside a pause: ending the pause ends it too.
    void setPause(bool on);
    void setUnplanned(bool on);

    const PathVar* calendar() const { return calendar_; }
    bool ownsCalendar() const { return ownCalendar_; }

private:
    PathVar* calendar_ = nullptr;
    bool inUnplanned_ = false;
    bool inPause_ = false;
    bool ownCalendar_ = false;
};
