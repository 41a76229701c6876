// Two failures of one object for the tests where a wear by available time waits for whichever
// hold lasts longest: the wear, due after 100 s of available time and lasting 10 s, and a jam
// from 60 s to 100 s that comes again only after 1000 s.
#pragma once

#include "KorvantCore/events/Failure.h"
#include "KorvantCore/events/FailureManager.h"

// Adds "Wear" and "Jam" to the failures; the wear.
inline Failure& addWearAndJam(FailureManager& failures) {
    Failure& wear = failures.addNamedFailure("Wear");
    wear.changeMode(Failure::modeAvailableTime);
    wear.interval().setConstant(100);
    wear.duration().setConstant(10);
    Failure& jam = failures.addNamedFailure("Jam");
    jam.start().setConstant(60);
    jam.interval().setConstant(1000);
    jam.duration().setConstant(40);
    return wear;
}
