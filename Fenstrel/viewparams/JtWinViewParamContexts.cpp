// A view parameter tree makes the render contexts its descriptions ask for.
#include "Fenstrel/contexts/DaRIRWin32RenderContext.h"
#include "Fenstrel/factory/JtRenderContextFactory.h"
#include "Fenstrel/viewparams/JtWinParamReport.h"
#include "Fenstrel/viewparams/JtWinPipeParam.h"
#include "Fenstrel/viewparams/JtWinRCParam.h"
#include "Fenstrel/viewparams/JtWinViewParam.h"

#include <new>

namespace {

constexpr const char* pipeCreateFunction = "JtWinPipeParam::createRenderContexts";
// Off-screen descriptions without a size get this square.
constexpr unsigned int defaultOffscreenSide = 10;
constexpr std::uint32_t offscreenSizeKey = 33;
constexpr std::uint32_t onScreenMode = 0;
constexpr std::uint32_t frameBufferObjectMode = 2;

} // namespace

// Runs to completion at most once per description: created_ is set here only after a context is
// held, so a later call returns true at once, while a failed one can be tried again. A buffer
// config or buffer type of 0 asks for no context; that also counts as success and leaves created_
// alone.
bool JtWinRCParam::createRenderContext(std::int32_t pipeUserDefinedId) {
    if (created_ || bufferConfig_ == 0 || bufferType_ == 0)
        return true;
    JtRef<JtRenderContext> made;
    if (creationMode_ != onScreenMode) {
        // One zero side is enough for the square to replace both: 640 by 0 asks for 10 by 10, not
        // 640 by 10.
        if (offscreenSize_[0] == 0 || offscreenSize_[1] == 0)
            setRCParam(offscreenSizeKey, Size{defaultOffscreenSide, defaultOffscreenSide});
        // Without the library's factory no off-screen context can be made.
        if (JtRenderContextFactory* factory = g_pInstanceJtRenderContextFactory)
            made = factory->createOffScreenRC(
                static_cast<int>(offscreenSize_[0]), static_cast<int>(offscreenSize_[1]),
                bufferConfig_, bufferType_, "", creationMode_ == frameBufferObjectMode);
    } else {
        try {
            made = JtRef<JtRenderContext>(
                new DaRIRWin32RenderContext(bufferConfig_, bufferType_, pipeUserDefinedId));
        } catch (const std::bad_alloc&) {
            JtWinParamReport::report(
                pipeCreateFunction,
                "Allocation failed: pRenderContext = new JtWinViewRenderContext( uBufferConfig, "
                "uBufferType, _nPipeUserDefineID)",
                JtWinParamReport::allocationRefused);
            return false;
        }
    }
    // Reached empty-handed only from the off-screen branch, when there is no factory or it
    // returned nothing; a refused on-screen allocation has already been reported and left above.
    if (!made) {
        JtWinParamReport::report(pipeCreateFunction, "pRenderContext",
                                 JtWinParamReport::failedCheck);
        return false;
    }
    if (context_.get() != made.get())
        context_ = made;
    created_ = true;
    return true;
}

bool JtWinPipeParam::createRenderContexts() {
    // Empty slots are passed over. Contexts made before a failure stay with their descriptions,
    // whose created_ flag lets a repeated call go straight to the ones still lacking.
    for (const JtRef<JtWinRCParam>& rc : rcParams_.slots())
        if (rc && !rc->createRenderContext(_nPipeUserDefineID))
            return false;
    return true;
}

bool JtWinViewParam::createRenderContexts() {
    for (const JtRef<JtWinPipeParam>& pipe : _vpPipeParams.slots()) {
        if (pipe && !pipe->createRenderContexts()) {
            // Follows the report of the description that failed, so one failure shows up at both
            // levels.
            JtWinParamReport::report("JtWinViewParam::createRenderContexts",
                                     "Error in creating render contexts",
                                     JtWinParamReport::failedCheck);
            return false;
        }
    }
    return true;
}
