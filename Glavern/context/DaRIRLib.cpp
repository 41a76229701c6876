#include "Glavern/context/DaRIRLib.h"

#include "Glavern/context/DaRIRRenderContext.h"
#include "platform/jt/JtBuildStamp.h"
#include "platform/jt/JtLib.h"

namespace {

// Started and ended on one thread, at program start and end.
int _refCount = 0;

} // namespace

namespace DaRIR {

[[gnu::used]] JtBuildStamp buildStamp("DARIR");

void DaRIRLib::init() {
    if (++_refCount > 1)
        return;
    JtLib::init();
    DaRIRRenderContext::constructType();
}

void DaRIRLib::fini() {
    // A fini without its init must not end the toolkit under another user.
    if (_refCount == 0)
        return;
    if (--_refCount > 0)
        return;
    DaRIRRenderContext::destructType();
    JtLib::fini();
}

int DaRIRLib::refCount() {
    return _refCount;
}

const char* DaRIRLib::version() {
    return buildStamp.version();
}

const char* DaRIRLib::build() {
    return buildStamp.build();
}

JtBuildInfo::JtBuildStatus DaRIRLib::status() {
    return buildStamp.status();
}

} // namespace DaRIR
