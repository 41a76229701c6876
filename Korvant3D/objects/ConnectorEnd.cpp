/*
 * Keeps one end of a connector as two deletable links and a kind, works out where that end lies,
 * and reads and writes it as text. Changes to the links and the kind go through set(), whether
 * they come from a copy, the core's parameters or a text. endPosition() combines the three: the
 * kind picks a reference point, the interface may supply that point instead, and the object's
 * matrix carries the result into the parent's frame. Keywords and kinds are matched through one
 * table.
 */
#include "Korvant3D/objects/ConnectorEnd.h"

#include "Korvant3D/model/Attribute_Bool.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/GraphicOf.h"
#include "Korvant3D/objects/Interface3D.h"
#include "KorvantCore/api/NwArcParam.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <algorithm>
#include <iterator>

namespace {

struct KindKeyword {
    std::int32_t kind;
    std::string_view keyword;
};

// The first entry of a kind gives its keyword; the older words only read.
constexpr KindKeyword kindKeywords[] = {
    {ConnectorEnd::origin, "Origin"},
    {ConnectorEnd::entrance, "Entrance"},
    {ConnectorEnd::exit, "Exit"},
    {ConnectorEnd::angleDependent, "AngleDep"},
    {ConnectorEnd::left, "Left"},
    {ConnectorEnd::right, "Right"},
    {ConnectorEnd::entrance, "Predecessor"},
    {ConnectorEnd::exit, "Successor"},
};

constexpr std::string_view typeKeyword = "Type";
constexpr std::string_view interfaceKeyword = "Interface";

// The fourth coordinate of 1 makes the matrix's translation count. That of the result is dropped
// without a division, so the matrix must not be a perspective one.
DCoordinate3d transformed(const GraphObject::Matrix4& matrix, const DCoordinate3d& point) {
    const GraphObject::Matrix4::Row image = matrix.multVecLeft({point.x, point.y, point.z, 1});
    return {image[0], image[1], image[2]};
}

bool showsContent(const GraphObject& object) {
    // A missing attribute, or one of another type, counts as content that is not shown.
    const auto* setting =
        dynamic_cast<const Attribute_Bool*>(object.attribute(GraphObject::showContentAttribute));
    return setting && setting->value();
}

} // namespace

ConnectorEnd::ConnectorEnd(const ConnectorEnd& other) {
    set(other.object(), other.kind_, other.interface());
}

ConnectorEnd& ConnectorEnd::operator=(const ConnectorEnd& other) {
    if (this != &other)
        set(other.object(), other.kind_, other.interface());
    return *this;
}

ConnectorEnd::~ConnectorEnd() = default;

// The arguments are plain pointers, fetched before release() runs, so they do not depend on the
// links dropped here. A null argument leaves its link empty, and object() or interface() then
// gives null.
void ConnectorEnd::set(GraphObject* object, std::int32_t kind, Interface3D* interface) {
    release();
    kind_ = kind;
    if (object)
        object_ = std::make_unique<GenObjLink<GraphObject>>(object);
    if (interface)
        interface_ = std::make_unique<GenObjLink<Interface3D>>(interface);
}

void ConnectorEnd::release() {
    object_.reset();
    interface_.reset();
}

GraphObject* ConnectorEnd::object() const {
    return object_ ? object_->object() : nullptr;
}

Interface3D* ConnectorEnd::interface() const {
    return interface_ ? interface_->object() : nullptr;
}

// The flags rank: angle dependence overrides the other two. successorKind() mirrors the rest, so
// with flipped and vertical both set this gives left (257) and the successor side gives right
// (258).
std::int32_t ConnectorEnd::predecessorKind(bool flipped, bool vertical, bool angleDependent) {
    if (angleDependent)
        return ConnectorEnd::angleDependent;
    if (flipped)
        return vertical ? left : entrance;
    return vertical ? right : exit;
}

std::int32_t ConnectorEnd::successorKind(bool flipped, bool vertical, bool angleDependent) {
    if (angleDependent)
        return ConnectorEnd::angleDependent;
    if (flipped)
        return vertical ? right : exit;
    return vertical ? left : entrance;
}

void ConnectorEnd::setFromPredecessorSide(const NwArcParam& param) {
    set(graphicOf(param.predecessor),
        predecessorKind(param.predecessorFlipped, param.predecessorVertical,
                        param.predecessorAngleDependent),
        graphicOf<Interface3D>(param.predecessorInterface));
}

void ConnectorEnd::setFromSuccessorSide(const NwArcParam& param) {
    set(graphicOf(param.successor),
        successorKind(param.successorFlipped, param.successorVertical,
                      param.successorAngleDependent),
        graphicOf<Interface3D>(param.successorInterface));
}

const char* ConnectorEnd::keywordOf(std::int32_t kind) {
    const auto* entry =
        std::find_if(std::begin(kindKeywords), std::end(kindKeywords),
                     [kind](const KindKeyword& candidate) { return candidate.kind == kind; });
    // data() ends in a null character only because the table's keywords are whole string literals.
    // A view of part of a string would not do here.
    return (entry == std::end(kindKeywords) ? kindKeywords[0] : *entry).keyword.data();
}

std::int32_t ConnectorEnd::kindOf(std::string_view keyword) {
    const auto* entry = std::find_if(
        std::begin(kindKeywords), std::end(kindKeywords),
        [keyword](const KindKeyword& candidate) { return candidate.keyword == keyword; });
    // Old words come back as current kinds: "Successor" gives exit (2), which keywordOf() then
    // writes as "Exit".
    return entry == std::end(kindKeywords) ? origin : entry->kind;
}

DCoordinate3d ConnectorEnd::endPosition(int which, const ConnectorEnd* other) const {
    GraphObject* attached = object();
    if (!attached)
        return {};
    const GraphObject::Matrix4 local = attached->getLocalMatrix();
    const bool leaving = which == leavingSide;
    // The point of the kind, facing the other end where there is one.
    auto facing = [&](std::int32_t kind) {
        if (!other)
            return attached->getReferencePoint(kind, leaving, nullptr);
        // The other end is asked without an end of its own to face, which stops the two from
        // calling each other for ever. Its position counts as lying in the parent frame of this
        // object, so the inverse local matrix can turn it into a hint in this object's frame.
        const DCoordinate3d otherPosition =
            other->endPosition(which == leavingSide ? enteringSide : leavingSide, nullptr);
        const DCoordinate3d hint = transformed(attached->getInverseLocalMatrix(), otherPosition);
        return attached->getReferencePoint(kind, leaving, &hint);
    };
    DCoordinate3d point;
    if (Interface3D* through = interface()) {
        if (showsContent(*attached)) {
            // The marker is found in the interface's own frame. Its local matrix brings it into
            // the attached object's frame, where the other branches have their point already, so
            // the last step is the same for them.
            const DCoordinate3d marker = through->getReferencePoint(kind_, leaving, nullptr);
            point = transformed(through->getLocalMatrix(), marker);
        } else if (kind_ != angleDependent) {
            // With the content hidden, the interface has no part in the position, and a fixed kind
            // needs no hint.
            point = attached->getReferencePoint(kind_, leaving, nullptr);
        } else {
            point = facing(kind_);
        }
    } else {
        point = facing(kind_);
    }
    return transformed(local, point);
}

void ConnectorEnd::writeTo(ObjFileWriter& writer) const {
    const GraphObject* attached = object();
    writer.writeString(attached ? attached->getPath() : "");
    writer.writeKeyword(typeKeyword);
    writer.writeString(keywordOf(kind_));
    // An interface that has been deleted since reads null here, so its keyword is left out too.
    if (const Interface3D* through = interface()) {
        writer.writeKeyword(interfaceKeyword);
        writer.writeString(through->getPath());
    }
}

bool ConnectorEnd::readFrom(ObjFileReader& reader, GraphObject& root) {
    // The empty path names no object (not the root it would find).
    auto find = [&root](const char* path) {
        return path && *path ? root.findByPath(path) : nullptr;
    };
    GraphObject* attached = find(reader.readString());
    std::int32_t kind = origin;
    Interface3D* through = nullptr;
    // The keywords may come in any order or be absent: without "Type" the kind is origin, and of
    // repeated ones the last counts. An unknown keyword returns before set(), so this end keeps
    // its former links and kind.
    while (const char* pending = reader.nextBlockKeyword()) {
        const std::string_view keyword = pending;
        if (keyword == typeKeyword) {
            reader.consumeKeyword();
            const char* word = reader.readString();
            kind = kindOf(word ? word : "");
        } else if (keyword == interfaceKeyword) {
            reader.consumeKeyword();
            GraphObject* found = find(reader.readString());
            // The class check must come before the cast. A path to another kind of object gives no
            // interface but does not fail the read.
            through = found && found->isKindOf(Interface3D::myClass)
                          ? static_cast<Interface3D*>(found)
                          : nullptr;
        } else {
            return false;
        }
    }
    set(attached, kind, through);
    // The loop also stops when the text runs out before the block is closed. That fails the read,
    // though the values found so far are already set.
    return !reader.textEnded();
}
