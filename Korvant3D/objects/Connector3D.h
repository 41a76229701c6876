// The 3D counterpart of a core connector: links to the 3D objects it joins, each with the point
// it sits at (its ends), and the picture that draws it while both end objects exist. Stored
// under the class keyword "Connector", its ends in the blocks "Predecessor" and "Successor".
#pragma once

#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/objects/ConnectorEnd.h"

#include <memory>

class ConnectorRubberBand;
class OptView;
class VisualConnectorPath;
struct DCoordinate3d;
struct NwArcParam;

class KORVANT_3D_API Connector3D : public GraphObject {
public:
    static XQHRuntimeClass myClass;

    Connector3D(GraphObject* parent, GraphObject* origin, int mode);
    // The pictures go before the links to the ends.
    ~Connector3D() override;
    static Connector3D* createConnector(GraphObject* parent, GraphObject* origin, int mode) {
        return create<Connector3D>(parent, origin, mode);
    }

    const XQHRuntimeClass* getMetaClass() const override { return &myClass; }
    // A copy derived from this connector; it joins the same ends when both are there.
    GraphObject* createCopy(int mode, GraphObject* parent, int flag) override;

    // End A is the predecessor's, end B the successor's; setting one drops the picture.
    void setEndA(GraphObject* object, std::int32_t kind, Interface3D* interface);
    void setEndB(GraphObject* object, std::int32_t kind, Interface3D* interface);
    const ConnectorEnd& endA() const { return endA_; }
    const ConnectorEnd& endB() const { return endB_; }
    bool hasBothEnds() const { return endA_.object() && endB_.object(); }

    // Takes the ends the core describes, standing unmoved at the frame's origin, and draws
    // itself anew; false when an end has no 3D object, or the picture could not be made.
    bool updateFromArc(const NwArcParam& param);
    // The picture, made while both end objects exist; null otherwise.
    VisualConnectorPath* path() const { return path_.get(); }
    bool createPath();
    // Without a picture the default graphic is emptied instead.
    void releasePath();
    // The end object moved: the picture follows it.
    void followMovedObject(const GraphObject* moved);
    // The connector being drawn moved with the pointer: its rubber band follows.
    void attributeChanged(Attribute* attribute, const void* source) override;
    // The picture drawn again (after a new width or colour), made when it is missing.
    void redraw();

    // Drawing a connector from a 3D view. The ends go where the core lets the connector leave
    // the start object and enter the end object, by the side the view finds nearest to the
    // pointer (a point of its shown object); false when the core refuses the connection, and
    // for an object without core object or a frame.
    bool connectFrom(GraphObject* target, const OptView& view, const DCoordinate3d& pointer);
    bool connectTo(GraphObject* target, const OptView& view, const DCoordinate3d& pointer);
    // A temporary connector, derived from a connector class, starts at the target: it becomes
    // the connector being drawn, every view goes into connect mode and the view clicked drags
    // its loose end, a rubber band in the class's width and colour running from the start to
    // it. Refused, it is deleted and null answered.
    static Connector3D* startConnection(Connector3D* temporary, GraphObject* target, OptView& view,
                                        const DCoordinate3d& pointer);
    // The connector being drawn ends at the target: the core makes a connector of its class
    // between the two ends, which the engine then shows, and the frame the start object lies
    // in shows its connections from then on; the temporary one goes either way and the
    // connector class stays chosen. False when nothing was made.
    static bool finishConnection(GraphObject* target, const OptView& view,
                                 const DCoordinate3d& pointer);
    // The drawing ends without a connector, and the toolbox's choice with it unless Ctrl is held.
    static void cancelConnection();
    static Connector3D* connectorBeingDrawn();
    // The line from the start to the loose end while the connector is drawn, held by the
    // engine's registry of visual paths; null otherwise.
    ConnectorRubberBand* rubberBand() const;

    // "Predecessor" and "Successor" before the base keys, when both ends are there.
    void writeToStream(ObjFileWriter& writer) const override;
    int readFromStream(ObjFileReader& reader) override;

private:
    // Every view leaves connect mode and the temporary connector goes.
    static void endConnection(bool deselectTool);

    ConnectorEnd endA_;
    ConnectorEnd endB_;
    std::unique_ptr<VisualConnectorPath> path_;
};
