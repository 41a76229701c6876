#include "Solvert/XtTranslation.h"

#include "Solvert/InputKinds.h"
#include "Solvert/ModellingKernel.h"

namespace {

constexpr int notTranslated = 999;

} // namespace

int translateToXt(int kind, const std::string&, const std::string&) {
    if (kind < InputKind::iges || kind > InputKind::binaryXt)
        return notTranslated;
    // Every road runs through the kernel's session, which is started on first use.
    return ModellingKernel::startSession();
}
