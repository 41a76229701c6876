// Pipe master and multisampling; the context creation queries.
#include "Glavern/context/DaRIRRenderContext.h"
#include "Glavern/context/SharedGroupGAPIData.h"
#include "platform/jt/JtErrorState.h"
#include "platform/jt/JtGAPIObjMgr.h"

bool DaRIRRenderContext::setPipeMaster(JtRenderContext* master) {
    auto* glMaster = master && master->type()->isA(classType())
                         ? static_cast<DaRIRRenderContext*>(master)
                         : nullptr;
    _pPipeMaster = glMaster;
    // Without a master the context keeps the group it has: there is none to take over.
    if (glMaster && glMaster->_pSGD.get() != _pSGD.get())
        _pSGD = glMaster->_pSGD;
    return true;
}

bool DaRIRRenderContext::_isPipeMaster() const {
    return !_pPipeMaster || _pPipeMaster == this;
}

bool DaRIRRenderContext::_updatePipeID() {
    if (_iPipeID != -1) {
        JtErrorState::throwStdError("DaRIRRenderContext", "_updatePipeID", "-1 == _iPipeID", 5);
        return false;
    }
    Jt::GAPIObjMgr& manager = Jt::GAPIObjMgr::instance();
    _iPipeID = manager.pipeID(dispName());
    manager.updatePipeMaster(_iPipeID);
    return true;
}

bool DaRIRRenderContext::setMultiSampleAAEnable(bool enable, bool unused) {
    JtRenderContext::setMultiSampleAAEnable(enable, unused);
    if (isOGL13()) {
        if (enable)
            glEnable(GL_MULTISAMPLE);
        else
            glDisable(GL_MULTISAMPLE);
    }
    return true;
}

void DaRIRRenderContext::availGAPIVersionRange(Jt::GAPIVersionTag& lowest,
                                               Jt::GAPIVersionTag& highest) const {
    lowest = Jt::GAPI_VER_OPENGL_MIN;
    // The highest supported version the driver reaches: the configured versions are the same.
    highest = versionTag(_iMaxOGLVersion);
}

JtRef<JtRenderContext> DaRIRRenderContext::_createProtoOffscreenRC(std::uint32_t,
                                                                   std::uint32_t) const {
    return nullptr;
}
