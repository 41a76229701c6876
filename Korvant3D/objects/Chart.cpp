/*
 * Shows the chart picture that the core supplies as an image on a thin panel, rebuilding the panel
 * from scratch each time the default graphic is created.
 */
#include "Korvant3D/objects/Chart.h"

#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/PrimitiveMeshes.h"
#include "KorvantBase/MetaClassInitializer.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "platform/ui/ImageFile.h"

#include <QImage>

XQHRuntimeClass Chart::myClass{&DisplayObject::myClass, 0, 0, "Chart", sizeof(Chart)};

namespace {

const MetaClassInitializer chartRecord(&Chart::myClass);

} // namespace

// Switches automatic graphics off at construction, unlike the inherited constructors that Button
// and Checkbox use.
Chart::Chart(GraphObject* parent, GraphObject* origin, int mode)
    : DisplayObject(parent, origin, mode, AutoGraphics::off) {}

void Chart::createDefaultGraphic() {
    KvGraphic* group = getGeneratedGroup(0);
    if (!group)
        return;
    group->removeAllChildren();
    ImageFile::Picture picture;
    double width = 0;
    double height = 0;
    JtRef<JtNode> panel;
    if (VantrixAPI::windowsFacade().getChartBitmap(coreObject(), picture, width, height))
        panel = createImageGraphicFromBitmap(&valueTexture_, ImageFile::toImage(picture),
                                             {width, height, panelDepth});
    // Reached in two cases: the core gave no bitmap, or it gave one but no image panel could be
    // made of it.
    if (!panel)
        panel = createBoxPrimitive({width, height, panelDepth});
    group->appendChild(panel);
}
