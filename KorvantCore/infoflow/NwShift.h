// The shift calendar: a node that takes the objects it controls out of work during its pauses
// and outside its shifts. Objects register with it through their shift links as their calendar
// path comes to name it, and leave as the path names another; each switch of the calendar's
// pause or unplanned state is passed to every object registered, in the order they came.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/Node.h"

#include <cstdint>
#include <vector>

class ObjLink;

class KORVANT_CORE_API NwShift : public Node {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }

    // The kinds of state a switch changes.
    enum Kind : int { unplannedTime = 0, pauseTime = 1 };

    NwShift(NwShift* templateObject, int mode);
    ~NwShift() override;

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;

    bool inPause() const { return (flags_ & pauseFlag) != 0; }
    bool inUnplanned() const { return (flags_ & unplannedFlag) != 0; }

    // The object is controlled from now on (once) and, unless the controller is being reset,
    // told the calendar's unplanned state and, outside unplanned time, its pause state.
    void registerObject(Node& object);
    // The object's last entry goes; the others keep their order.
    void unregisterObject(const Node& object);
    // The controlled objects alive, in the order they registered.
    std::vector<Node*> controlledObjects() const;

    // A switch of the calendar's state, passed to every controlled object with the delay to the
    // next switch of its kind (-1 for none); entries whose object is gone are dropped.
    void setState(Kind kind, bool on, double delay);

private:
    enum Flag : std::uint32_t { pauseFlag = 0x10, unplannedFlag = 0x20 };

    std::vector<ObjLink*> resVec_;
    std::uint32_t flags_ = 0;
};
