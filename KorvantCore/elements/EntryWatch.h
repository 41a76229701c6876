// Watches the element that a unit enters while the unit leaves the element it is on: what the
// leave tells others (an observer of the station left, the controls of the units that move up
// behind it) may delete the station entered, or the frame around it. Gone, that station takes
// the unit along, which no station holds any more.
#pragma once

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/elements/ProdElement.h"

class MatToken;

class EntryWatch {
public:
    // Inline, as the next two: every entry from another element watches.
    explicit EntryWatch(ProdElement& entered) : link_(entered.getObjLink()) {}
    ~EntryWatch() { link_->forgetIt(); }
    EntryWatch(const EntryWatch&) = delete;
    EntryWatch& operator=(const EntryWatch&) = delete;

    // After the leave: true while the element is there to take the unit; false when it went,
    // and the unit is deleted as it would have been on it.
    bool stillThere(MatToken& unit) {
        if (link_->getOLObject()) [[likely]]
            return true;
        takeAlong(unit);
        return false;
    }

private:
    static void takeAlong(MatToken& unit);

    ObjLink* link_;
};
