#include "Fenstrel/contexts/DuVarOviLib.h"

#include "Fenstrel/contexts/DaRIRWin32RenderContext.h"
#include "Fenstrel/contexts/EncOSOGLRenderContext.h"
#include "Fenstrel/contexts/JtOSOGLRenderContext.h"
#include "Fenstrel/factory/JtRenderContextFactory.h"
#include "Fenstrel/viewparams/JtWinViewParam.h"
#include "Glavern/context/DaRIRLib.h"
#include "platform/jt/JtBuildStamp.h"
#include "platform/jt/JtGAPIObjMgr.h"
#include "platform/jt/JtLib.h"

namespace {

// Started and ended on one thread, at program start and end.
int _refCount = 0;

} // namespace

[[gnu::used]] JtBuildStamp duVarOviBuildStamp("DUVAROVI");

void DuVarOviLib::init() {
    if (++_refCount > 1)
        return;
    JtLib::init();
    DaRIR::DaRIRLib::init();
    // The factory takes a type only after its parent.
    DaRIRWin32RenderContext::constructType();
    JtOSOGLRenderContext::constructType();
    Jt::EncOSOGLRenderContext::constructType();
    JtWinViewParam::constructType();
    JtRenderContextFactorySingleton::EnsureInstance();
}

void DuVarOviLib::fini() {
    if (_refCount == 0)
        return;
    if (--_refCount > 0)
        return;
    JtRenderContextFactorySingleton::setInstance(nullptr);
    // Contexts still alive must not be reached through the manager once their types are gone.
    Jt::GAPIObjMgr& manager = Jt::GAPIObjMgr::instance();
    const std::vector<JtRenderContext*> contexts = manager.renderContexts();
    for (auto context = contexts.rbegin(); context != contexts.rend(); ++context)
        manager.removeRenderContext(*context);
    // The factory lets a type go only after the types derived from it.
    Jt::EncOSOGLRenderContext::destructType();
    JtOSOGLRenderContext::destructType();
    JtWinViewParam::destructType();
    DaRIRWin32RenderContext::destructType();
    DaRIR::DaRIRLib::fini();
    JtLib::fini();
}

int DuVarOviLib::refCount() {
    return _refCount;
}

const char* DuVarOviLib::version() {
    return duVarOviBuildStamp.version();
}

const char* DuVarOviLib::build() {
    return duVarOviBuildStamp.build();
}

JtBuildInfo::JtBuildStatus DuVarOviLib::status() {
    return duVarOviBuildStamp.status();
}
