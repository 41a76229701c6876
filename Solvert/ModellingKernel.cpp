/*
 * Writes an error line and returns -1 for each session start.
 */
#include "Solvert/ModellingKernel.h"

#include "Solvert/ConsoleLine.h"

int ModellingKernel::startSession() {
    writeConsoleLine(Severity::error, "the modelling kernel is not available on this system.");
    return notAvailable;
}
