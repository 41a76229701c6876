// The cycles whose sections changed connections, kept until the change is done and the cycles
// are refreshed.
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/frames/PendingCycles.h"

PendingCycles& NwArc::pendingCycles() {
    static PendingCycles cycles;
    return cycles;
}

void NwArc::registerCycle(NwCycle& cycle) {
    pendingCycles().add(cycle);
}
