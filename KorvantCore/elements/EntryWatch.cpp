#include "KorvantCore/elements/EntryWatch.h"

#include "KorvantCore/units/MatToken.h"

// Out of line: a station deleted as a unit enters it is rare.
void EntryWatch::takeAlong(MatToken& unit) {
    unit.deleteObject();
}
