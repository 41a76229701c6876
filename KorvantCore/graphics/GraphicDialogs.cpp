#include "KorvantCore/graphics/GraphicDialogs.h"

namespace {

GraphicDialogs* graphicDialogs = nullptr;

} // namespace

GraphicDialogs::~GraphicDialogs() = default;

GraphicDialogs* GraphicDialogs::installed() {
    return graphicDialogs;
}

void GraphicDialogs::install(GraphicDialogs* dialogs) {
    graphicDialogs = dialogs;
}
