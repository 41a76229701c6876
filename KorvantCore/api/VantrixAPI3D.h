// What the 3D engine asks the core about its model tree beyond the facade object: a container's
// child by name with the kind of 3D object it needs, the name check, the clipboard and the
// model's 3D settings; and what it tells the core: renames, placements and the connectors to
// show again.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <string>
#include <vector>

struct DCoordinate3d;
struct ModelSettings3D;
struct NwArcParam;
class NwObj;

namespace VantrixAPI3D {

// The kinds of 3D object, as the core reports them for its objects.
enum GraphObjectType : int {
    otherType = 0,
    movableObjectType = 1,
    workerType = 2,
    interfaceType = 3,
    connectorType = 4,
    stationaryObjectType = 5,
    folderType = 6,
    rootObjectType = 7,
    extrusionObjectType = 8,
    crossingObjectType = 9,
    networkType = 10,
    storeType = 11,
    robotType = 12,
};

// The child of a folder or frame of that name (letter case aside) and the kind of 3D object it
// stands for; null, and the type otherType, when there is none.
KORVANT_CORE_API NwObj* getChildWithName(NwObj* parent, const char* name, GraphObjectType& type);
// The kind of 3D object the core object stands for: one of the kinds getChildWithName reports.
KORVANT_CORE_API GraphObjectType typeOf(const NwObj& object);
// Whether the object is a chart, which the 3D view shows as its picture (its kind is otherType).
KORVANT_CORE_API bool isChart(const NwObj* object);
// Whether the object is a folder that holds a class library (it has a library record).
KORVANT_CORE_API bool isLibrary(const NwObj* object);
// Nonzero when the text may not name an object.
KORVANT_CORE_API int isInvalidIdentifier(const char* text);
// The core's clipboard folder; null before the model has one.
KORVANT_CORE_API NwObj* getClipboard();
// The clipboard as the 3D views copy and paste through it. Resetting deletes the clipboard
// folder's objects, the last first; the origin of the content is the frame it was copied from
// (null, or an object that is no frame, leaves none).
KORVANT_CORE_API void resetClipboard();
KORVANT_CORE_API void setOriginOfClipboardContent(NwObj* object);
// Copies of the clipboard's objects pasted into a frame or a folder, in a vector that the next
// paste reuses; null for any other target and when nothing was pasted.
KORVANT_CORE_API const std::vector<NwObj*>* pasteClipboard(NwObj* target);
// `count` pastes, the copies of the k-th that have 3D objects (connectors aside) moved in 3D by
// k offsets, all of them in one vector that the next multiple paste reuses; null for no target
// and when a paste pasted nothing (the copies before it stay in the model).
KORVANT_CORE_API const std::vector<NwObj*>* multiPasteClipboard(NwObj* target, int count,
                                                                const DCoordinate3d& offset);
// The objects to copy are collected first, connectors apart, and go into the clipboard folder
// together, connectors first, in place of what it held; a cut deletes them afterwards. With a
// text their paths are listed in it, one a line, and go onto the clipboard, so that a frame
// pastes them. Null is not collected; an empty list changes nothing.
KORVANT_CORE_API void addToCopylist(NwObj* object);
KORVANT_CORE_API void copyListToClipboard(bool cut, std::string* paths);
// Whether the target may take the object (or its class) as content.
KORVANT_CORE_API bool canAdopt(NwObj* target, NwObj* object);
// The object at a path from the root; null for none (or no text).
KORVANT_CORE_API NwObj* inqObjFromPath(const char* path);
// An instance of the class in the frame or folder, at a frame's axes origin, named as the
// container makes the name unique; null when the core refuses it.
KORVANT_CORE_API NwObj* createObject(const char* name, NwObj* target, NwObj* objectClass);
// A new object placed in a 3D view. Into a frame it goes as a click of the 3D view at the
// position inserts the class chosen in the toolbox (the class argument is not read), the
// receiver being the object under the mouse; the position (metres, y upwards) becomes the
// frame's grid point, (0, 0) without one, kept within the frame's positions; a position that is
// no number makes nothing. Into any other container an object of the class is created there.
// Null when nothing was made.
KORVANT_CORE_API NwObj* createObject(NwObj* target, NwObj* objectClass, NwObj* receiver,
                                     const DCoordinate3d* position);
// The core is creating an object interactively: a connector or a curve is being drawn in a frame.
KORVANT_CORE_API bool isCreatingAnObject();
// The 3D view has drawn the new object's curve: a turn table turns about the middle of its line,
// and the Constructor Control runs for the object and the objects derived from it.
KORVANT_CORE_API void finishObjectCreation(NwObj* object);
// Whether a new connector may start at the object.
KORVANT_CORE_API bool isPredecessorAllowed(const NwObj* object);
// Whether a connector may join the source to the target; a frame at an end leaves it to its
// interfaces.
KORVANT_CORE_API bool isConnectionAllowed(NwObj* source, NwObj* target);
// The interface of the frame through which a connector of the class (null: any) leaves it
// (exit) or enters it, chosen as a connector drawn in the frame's window chooses it: with the
// node at the other end given, interfaces leading to what cannot join it are passed over;
// several left are the user's to choose from. Null for no frame, and when none fits, which the
// user is told.
KORVANT_CORE_API NwObj* selectInterface(NwObj* frame, bool exit, const NwObj* connectorClass,
                                        NwObj* otherEnd);
// A connector of the class (null: the class library's) joining the described nodes, through
// their interfaces where given and meeting them flipped and vertically as described, made in
// the frame the predecessor stands in and shown in 3D. False when the core refuses it.
KORVANT_CORE_API bool createNwArc(NwObj* connectorClass, const NwArcParam& param);
// Through which sides a curve drawn in 3D may enter or leave the object: the horizontal sides
// (all but a few classes), the vertical ones (a few classes) and the opposite (flipped) ones.
KORVANT_CORE_API bool isHorizontalEntryNwArcAllowed(const NwObj* object);
KORVANT_CORE_API bool isHorizontalExitNwArcAllowed(const NwObj* object);
KORVANT_CORE_API bool isVerticalEntryNwArcAllowed(const NwObj* object);
KORVANT_CORE_API bool isVerticalExitNwArcAllowed(const NwObj* object);
KORVANT_CORE_API bool isFlippedNwArcAllowed(const NwObj* object);
// Whether the object's user-defined attributes may be edited from a 3D view: it is an icon
// object, but not the coupling object of the PLC emulation.
KORVANT_CORE_API bool offersUserDefinedAttributes(const NwObj* object);
// The class chosen in the toolbox for insertion; null for none.
KORVANT_CORE_API NwObj* getSelectedToolboxObject();
// The toolbox back to the arrow; a choice kept over insertions (Ctrl) stays unless forced.
KORVANT_CORE_API void deselectToolboxObject(bool force);
// The current model's 3D settings; the engine writes the grid back into them (kept with the
// settings in effect, in PredestSettings.cpp).
KORVANT_CORE_API ModelSettings3D& getModelSettings3D();
// Every connector at the node that has a 3D object is shown or hidden in 3D again.
KORVANT_CORE_API void updateAdjacentConnectorVisibility(const NwObj* node);
// The engine renamed the object's 3D object: with a name the object takes it (false when it
// refuses); without, an own name goes back to the origin's.
KORVANT_CORE_API bool rename(NwObj* object, const char* name);
// The label of an icon object; null when it is empty and for other objects.
KORVANT_CORE_API const char16_t* getLabel(const NwObj* object);
// An icon object that shows its origin's label, having none of its own.
KORVANT_CORE_API bool isLabelInherited(const NwObj* object);

// The placement a coupled 3D object passes on. A position (metres in the frame, y upwards, z the
// height) becomes the object's own; inheriting takes its origin's again and is refused (false)
// without an origin. Rotation and mirroring are the turn and the mirroring about the vertical
// axis of an icon's placement, the 2D view's y running downwards: a rotation by the angle
// (radians) about (0, 0, -1) is the icon's turn by it. A rotation about any other than the
// vertical axis, and one of an object without icon, is refused. Inheriting either takes the
// origin icon's placement again; false without one.
KORVANT_CORE_API bool isIcon(const NwObj* object);
KORVANT_CORE_API void setPosition(NwObj* object, const DCoordinate3d& position);
KORVANT_CORE_API bool inheritPosition(NwObj* object);
KORVANT_CORE_API bool setRotation(NwObj* object, double angle, const DCoordinate3d& axis);
KORVANT_CORE_API bool inheritRotation(NwObj* object);
KORVANT_CORE_API void setMirrored(NwObj* object, bool on);
KORVANT_CORE_API bool inheritMirroring(NwObj* object);

} // namespace VantrixAPI3D
