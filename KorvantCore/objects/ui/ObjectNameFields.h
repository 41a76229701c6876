// The name and label fields at the head of an icon object's dialog: filled with the object's
// texts and whether each is its own, and applied as its own texts or given back to its origin.
#pragma once

class CVantrixDialog;
class NwIcon;

class ObjectNameFields {
public:
    static void fill(const NwIcon& object, CVantrixDialog& dialog);
    // A name that is no identifier or that the object's location holds already is refused with
    // its message and leaves the name as it was.
    static void apply(NwIcon& object, CVantrixDialog& dialog);
};
