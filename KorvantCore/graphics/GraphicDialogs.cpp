/*
 * Keeps one process-wide, unowned pointer to the installed windows, null until install() runs; the
 * default openCurveSegments() destroys the owner it is given.
 */
#include "KorvantCore/graphics/GraphicDialogs.h"

#include "KorvantCore/graphics/NodeSegmentsOwner.h"

namespace {

GraphicDialogs* graphicDialogs = nullptr;

} // namespace

GraphicDialogs::~GraphicDialogs() = default;

void GraphicDialogs::openCurveSegments(std::unique_ptr<NodeSegmentsOwner>) {}

GraphicDialogs* GraphicDialogs::installed() {
    return graphicDialogs;
}

void GraphicDialogs::install(GraphicDialogs* dialogs) {
    graphicDialogs = dialogs;
}
