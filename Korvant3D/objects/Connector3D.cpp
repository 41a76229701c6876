/*
 * Keeps a connector's two ends, its drawn path and its stored form in step. Changing an end drops
 * the path, because it was drawn for the old ends; createPath makes a new one once both end
 * objects exist. Updates from the core replace both ends and redraw in one go, while moves of an
 * end object are passed to the existing path. In the stream the ends come before the base object's
 * data, and reading relies on that order.
 */
#include "Korvant3D/objects/Connector3D.h"

#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/Attribute_Int.h"
#include "Korvant3D/model/Attribute_Rotation.h"
#include "Korvant3D/model/GraphicOf.h"
#include "Korvant3D/model/ObjectStreamBlock.h"
#include "Korvant3D/objects/ConnectorRubberBand.h"
#include "Korvant3D/objects/VisualConnectorPath.h"
#include "KorvantBase/MetaClassInitializer.h"
#include "KorvantCore/api/NwArcParam.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <string_view>

XQHRuntimeClass Connector3D::myClass{&GraphObject::myClass, 0, 0, "Connector", sizeof(Connector3D)};

namespace {

const MetaClassInitializer connectorRecord(&Connector3D::myClass);

constexpr std::string_view predecessorKeyword = "Predecessor";
constexpr std::string_view successorKeyword = "Successor";

// Does nothing when the attribute is missing or of another kind, since the cast then gives null.
template <class Kind, class Value> void setSetting(GraphObject& object, int index, Value value) {
    if (auto* setting = dynamic_cast<Kind*>(object.attribute(index)))
        setting->set(value);
}

} // namespace

Connector3D::Connector3D(GraphObject* parent, GraphObject* origin, int mode)
    : GraphObject(parent, origin, mode) {}

Connector3D::~Connector3D() {
    rubberBand_.reset();
    // The path was built with a reference to this connector, so it goes while the end links are
    // still set.
    path_.reset();
    endA_.release();
    endB_.release();
}

GraphObject* Connector3D::createCopy(int mode, GraphObject* parent, int) {
    Connector3D* copy = createConnector(parent, this, mode);
    // A single end is not carried over. The path is not copied either; the copy gets its own
    // through createPath or redraw.
    if (hasBothEnds()) {
        copy->endA_ = endA_;
        copy->endB_ = endB_;
    }
    return copy;
}

void Connector3D::setEndA(GraphObject* object, std::int32_t kind, Interface3D* interface) {
    releasePath();
    endA_.set(object, kind, interface);
}

void Connector3D::setEndB(GraphObject* object, std::int32_t kind, Interface3D* interface) {
    releasePath();
    endB_.set(object, kind, interface);
}

bool Connector3D::updateFromArc(const NwArcParam& param) {
    // Both ends are checked before anything changes, so this failure leaves the old ends and
    // picture as they were.
    if (!graphicOf(param.predecessor) || !graphicOf(param.successor))
        return false;
    endA_.setFromPredecessorSide(param);
    endB_.setFromSuccessorSide(param);
    // The ends are in the frame's coordinates: the connector stands at its origin unturned.
    setSetting<Attribute_Coordinate>(*this, positionAttribute, DCoordinate3d{});
    // Together with position, mirror and scale this makes the connector's own transform neutral.
    // With a leftover position of x = 2, an end at x = 5 would be drawn at 7.
    setSetting<Attribute_Rotation>(*this, rotationAttribute, AxisRotation{});
    setSetting<Attribute_Int>(*this, mirrorAttribute, 0);
    setSetting<Attribute_Coordinate>(*this, scaleAttribute, DCoordinate3d{1, 1, 1});
    releasePath();
    return hasBothEnds() && createPath();
}

bool Connector3D::createPath() {
    if (!hasBothEnds())
        return false;
    // Assigning alone would construct the new path while the old one still exists, with both
    // working on the same connector.
    path_.reset();
    path_ = std::make_unique<VisualConnectorPath>(*this);
    return true;
}

// Does one or the other: the default graphic is cleared here only if there was no path, so a
// second call in a row does clear it.
void Connector3D::releasePath() {
    if (path_)
        path_.reset();
    else
        clearDefaultGraphic();
}

void Connector3D::followMovedObject(const GraphObject* moved) {
    if (path_)
        path_->endMoved(moved);
}

void Connector3D::attributeChanged(Attribute* changed, const void* source) {
    if (rubberBand_ && changed == attribute(positionAttribute))
        rubberBand_->endMoved(this);
    GraphObject::attributeChanged(changed, source);
}

void Connector3D::redraw() {
    if (path_)
        path_->rebuild();
    else
        createPath();
}

void Connector3D::writeToStream(ObjFileWriter& writer) const {
    if (hasBothEnds()) {
        writer.beginBlock(predecessorKeyword);
        endA_.writeTo(writer);
        writer.endBlock();
        writer.beginBlock(successorKeyword);
        endB_.writeTo(writer);
        writer.endBlock();
    }
    GraphObject::writeToStream(writer);
}

int Connector3D::readFromStream(ObjFileReader& reader) {
    // Takes the end blocks in either order, and none at all for a connector stored without ends.
    // The first other keyword is only peeked at, so the base class still finds it; a repeated
    // block is read into the same end again.
    for (;;) {
        const std::string_view keyword = reader.peekKeyword();
        ConnectorEnd* end = keyword == predecessorKeyword ? &endA_
                            : keyword == successorKeyword ? &endB_
                                                          : nullptr;
        if (!end)
            break;
        reader.consumeKeyword();
        if (!end->readFrom(reader, *root()))
            return ObjectStreamBlock::readFailed;
    }
    return GraphObject::readFromStream(reader);
}
