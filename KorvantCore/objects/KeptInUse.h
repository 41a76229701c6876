// Keeps a model object from being destroyed while code still uses it: what that code does or
// tells others may delete it (a drain deletes the unit it takes in, an observer the object it
// hears of), and the deletion then stops after marking the object. The end of the last use
// finishes the deletion.
#pragma once

#include "KorvantCore/objects/NwObj.h"

class KeptInUse {
public:
    explicit KeptInUse(NwObj& object) : object_(&object) { object.raiseBusyCount(); }
    // Keeps nothing without an object.
    explicit KeptInUse(NwObj* object) : object_(object) {
        if (object_)
            object_->raiseBusyCount();
    }
    ~KeptInUse() {
        if (object_)
            release(*object_);
    }
    KeptInUse(const KeptInUse&) = delete;
    KeptInUse& operator=(const KeptInUse&) = delete;

    // One use of the object ends: at the last, an object deleted meanwhile goes, and what it
    // held back follows. While a deletion is being prepared (a Destructor Control reads the
    // object), its root finishes it.
    static void release(NwObj& object) {
        if (object.lowerBusyCount() == 0 && object.endOfUseFinishes() &&
            !TolvaneObject::deletionRoot())
            object.finishDelete();
    }

private:
    NwObj* object_;
};
