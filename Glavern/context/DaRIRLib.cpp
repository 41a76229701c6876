#include "Glavern/context/DaRIRLib.h"

#include "Glavern/context/DaRIRRenderContext.h"
#include "platform/jt/JtLib.h"

namespace {

// Started and ended on one thread, at program start and end.
int _refCount = 0;

} // namespace

namespace DaRIR {

// The areas the release tooling finds by their markers and fills after the build. Writable, of
// external linkage and kept, so that the compiler neither folds their empty texts into the
// readers nor drops them.
struct VersionArea {
    char marker[32];
    char text[112];
};
struct BuildArea {
    char marker[32];
    char text[104];
};
struct StatusArea {
    char marker[32];
    char status;
};

[[gnu::used]] VersionArea versionArea{{'_', '_', 'D', 'A', 'R', 'I', 'R', '_', 'V', 'E', 'R',
                                       'S', 'I', 'O', 'N', '_', 'M', 'A', 'R', 'K', 'E', 'R',
                                       '_', '_', '_', '_', '_', '_', '_', '_', '_', '_'},
                                      {}};
[[gnu::used]] BuildArea buildArea{{'_', '_', 'D', 'A', 'R', 'I', 'R', '_', 'B', 'U', 'I',
                                   'L', 'D', '_', 'M', 'A', 'R', 'K', 'E', 'R', '_', '_',
                                   '_', '_', '_', '_', '_', '_', '_', '_', '_', '_'},
                                  {}};
[[gnu::used]] StatusArea statusArea{{'_', '_', 'D', 'A', 'R', 'I', 'R', '_', 'S', 'T', 'A',
                                     'T', 'U', 'S', '_', 'M', 'A', 'R', 'K', 'E', 'R', '_',
                                     '_', '_', '_', '_', '_', '_', '_', '_', '_', '_'},
                                    'N'};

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
    return versionArea.text;
}

const char* DaRIRLib::build() {
    return buildArea.text;
}

JtBuildInfo::JtBuildStatus DaRIRLib::status() {
    return static_cast<JtBuildInfo::JtBuildStatus>(statusArea.status);
}

} // namespace DaRIR
