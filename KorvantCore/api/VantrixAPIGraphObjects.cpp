// The core's record of the 3D objects the engine made for its objects, and what the engine asks
// of the connectors it draws, of the displays and controls it shows and of the fluids it fills.
#include "KorvantCore/api/DisplayData.h"
#include "KorvantCore/api/Vantrix3dAPI.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/displays/ControlClick.h"
#include "KorvantCore/displays/DisplayDataSource.h"
#include "KorvantCore/displays/NwChart.h"
#include "KorvantCore/displays/NwDropDownList.h"
#include "KorvantCore/displays/ui/DropDownListBox.h"
#include "KorvantCore/fluids/FluidFilling.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/objects/BaseNode.h"
#include "KorvantCore/objects/GraphObjectRecord.h"

#include <QPoint>
#include <QRect>
#include <QWidget>

// Answers calls by casting the NwObj it gets to the class that can serve them, or by handing it to
// a helper. In the arc, chart and network calls an object of another class ends in false or in
// nothing done. What setGraphObject stores comes back through inqGraphObject, and
// redrawAdjacentConnectors relies on those entries to tell which connectors have a 3D object to
// move. getDisplayData and getFluidFilling return references to static storage, so a result has to
// be used before the next call writes into it.
GraphObject* VantrixAPI::inqGraphObject(const NwObj* object) {
    return GraphObjectRecord::find(object);
}

void VantrixAPI::setGraphObject(const NwObj* object, GraphObject* graphObject) {
    GraphObjectRecord::set(object, graphObject);
}

bool VantrixAPI::getArcWidthAndColor(const NwObj* connector, std::int32_t& width,
                                     std::uint32_t& color) {
    const auto* arc = dynamic_cast<const NwArc*>(connector);
    if (!arc)
        return false;
    // Width and color are written only for an NwArc. On false the caller's variables keep their
    // old values, so the result has to be tested first.
    width = arc->width();
    color = arc->color();
    return true;
}

bool VantrixAPI::isArcDirected(const NwObj* connector) {
    const auto* arc = dynamic_cast<const NwArc*>(connector);
    return arc && arc->isDirected();
}

void VantrixAPI::redrawAdjacentConnectors(const NwObj* node) {
    Vantrix3dAPI* engine = Vantrix3dAPI::installed();
    const auto* connected = dynamic_cast<const BaseNode*>(node);
    if (!engine || !connected)
        return;
    GraphObject* moved = inqGraphObject(node);
    for (const ArcList* list : {&connected->predecessors(), &connected->successors()})
        for (std::int32_t i = 0; i < list->count(); ++i)
            if (GraphObject* connector = inqGraphObject(list->at(i)))
                engine->updateConnectorPosition(connector, moved);
}

const DisplayData& VantrixAPI::getDisplayData(const NwObj* object) {
    static DisplayData record;
    DisplayDataSource::fill(object, record);
    return record;
}

bool VantrixAPI::getChartBitmap(NwObj* chart, ImageFile::Picture& picture, double& width,
                                double& height) {
    // Zeroed before the cast, so the caller gets defined sizes even when the object is no chart.
    width = 0;
    height = 0;
    auto* shown = dynamic_cast<NwChart*>(chart);
    return shown && shown->getChartBitmap(width, height, picture);
}

void VantrixAPI::handleClickOnObject(NwObj* object, QWidget* window,
                                     const DeviceContext::Point& first,
                                     const DeviceContext::Point& second) {
    auto* list = dynamic_cast<NwDropDownList*>(object);
    if (!list) {
        ControlClick::perform(object);
        return;
    }
    // Only the drop-down list needs the window, to be placed in it; other controls are performed
    // above without one.
    if (!window)
        return;
    // The corners count y from the window's bottom.
    const QRect place(QPoint(first.x, window->height() - second.y),
                      QPoint(second.x - 1, window->height() - first.y - 1));
    // In a window 600 high, the corners (10, 100) and (110, 120) give a rectangle from (10, 480)
    // to (109, 499), 100 by 20 pixels. The 1 comes off because a QRect made from two points
    // includes its bottom right point.
    DropDownListBox::open(*list, *window, place);
}

bool VantrixAPI::CanVisualizeFluids(NwObj* object) {
    return FluidFilling::canShow(object);
}

const std::vector<FillingInformation>& VantrixAPI::getFluidFilling(const NwObj* object) {
    static std::vector<FillingInformation> filling;
    FluidFilling::collect(object, filling);
    return filling;
}

void VantrixAPI::OnClose3DNetwork(NwObj* frame) {
    if (const auto* shown = dynamic_cast<const Network*>(frame))
        NwChart::redrawChartsOfFrameLeftIn3D(*shown);
}
