/*
 * Starts and ends the simplifier library behind one shared count, so that nested users do the work
 * only on the first init and the last fini. The types are registered after the toolkit has started
 * and taken out before it ends, an order that changes here have to keep.
 */
#include "Redulite/visibility/RoZediVODLib.h"

#include "Fenstrel/contexts/DuVarOviLib.h"
#include "Glavern/context/DaRIRLib.h"
#include "Redulite/sweep/SweptVolumeCamera.h"
#include "Redulite/sweep/SweptVolumeSimplifier.h"
#include "Redulite/visibility/JtVisibilitySimplifier.h"
#include "platform/jt/JtBuildStamp.h"
#include "platform/jt/JtLib.h"

namespace {

// Started and ended on one thread, at program start and end.
int _refCount = 0;

} // namespace

[[gnu::used]] JtBuildStamp roZediVODBuildStamp("ROZEDIVOD");

void RoZediVODLib::init() {
    if (++_refCount > 1)
        return;
    DuVarOviLib::init();
    DaRIR::DaRIRLib::init();
    JtLib::init();
    JtVisibilitySimplifier::constructType();
    Jt::SweptVolumeSimplifier::constructType();
    Jt::SweptVolumeCamera::constructType();
}

void RoZediVODLib::fini() {
    // Without this an extra fini would end libraries that are not running.
    if (_refCount == 0)
        return;
    if (--_refCount > 0)
        return;
    JtVisibilitySimplifier::destructType();
    Jt::SweptVolumeSimplifier::destructType();
    Jt::SweptVolumeCamera::destructType();
    JtLib::fini();
    DaRIR::DaRIRLib::fini();
    DuVarOviLib::fini();
}

int RoZediVODLib::refCount() {
    return _refCount;
}

const char* RoZediVODLib::version() {
    return roZediVODBuildStamp.version();
}

const char* RoZediVODLib::build() {
    return roZediVODBuildStamp.build();
}

JtBuildInfo::JtBuildStatus RoZediVODLib::status() {
    return roZediVODBuildStamp.status();
}
