// One end of a 3D connector: the object it is attached to, the interface inside that object it
// runs through where the connection enters or leaves a frame, and the point of the object it
// sits at. Both links read null once their object is deleted.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/model/GenObjLink.h"
#include "KorvantCore/graphics/DCoordinate3d.h"

#include <cstdint>
#include <memory>
#include <string_view>

class GraphObject;
class Interface3D;
class ObjFileReader;
class ObjFileWriter;
struct NwArcParam;

class KORVANT_3D_API ConnectorEnd {
public:
    // The point of the object, as the object's reference points name them.
    enum Kind : std::int32_t {
        origin = 0,
        entrance = 1,
        exit = 2,
        angleDependent = 16,
        left = 257,
        right = 258,
    };
    // The side of the line an end is asked for: where units enter the line (its to end) or
    // where they leave the node onto it (its from end).
    enum Which : int { enteringSide = 0, leavingSide = 1 };

    ConnectorEnd() = default;
    // A copy links the same object and interface itself.
    ConnectorEnd(const ConnectorEnd& other);
    ConnectorEnd& operator=(const ConnectorEnd& other);
    ~ConnectorEnd();

    // The old links go first.
    void set(GraphObject* object, std::int32_t kind, Interface3D* interface);
    void release();
    GraphObject* object() const;
    Interface3D* interface() const;
    std::int32_t kind() const { return kind_; }

    // From the core's description of the connection: the 3D objects of that side's node and
    // interface, and the point by that side's flags.
    void setFromPredecessorSide(const NwArcParam& param);
    void setFromSuccessorSide(const NwArcParam& param);
    static std::int32_t predecessorKind(bool flipped, bool vertical, bool angleDependent);
    static std::int32_t successorKind(bool flipped, bool vertical, bool angleDependent);
    // The kind's keyword in the text; "Origin" for a kind not listed. Null-free.
    static const char* keywordOf(std::int32_t kind);
    // "Predecessor" and "Successor" name the entrance and the exit as well; 0 for anything else.
    static std::int32_t kindOf(std::string_view keyword);

    // Where the end lies in the frame of the attached object's parent; the origin without an
    // object. The other end, when given, is what an end that follows the approach faces.
    DCoordinate3d endPosition(int which, const ConnectorEnd* other) const;

    // After the caller's keyword: the object's path, then "Type" and, with an interface,
    // "Interface" with its path.
    void writeTo(ObjFileWriter& writer) const;
    // From behind the caller's keyword up to and with the block's "}", paths found from the
    // root; an unknown keyword fails the read.
    bool readFrom(ObjFileReader& reader, GraphObject& root);

private:
    std::unique_ptr<GenObjLink<GraphObject>> object_;
    std::unique_ptr<GenObjLink<Interface3D>> interface_;
    std::int32_t kind_ = origin;
};
