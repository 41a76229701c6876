// The engine's registry of visual paths: it owns every path shown in the 3D views and knows the
// current one (the last created, or the one whose handle was selected last). Removing a path
// through the registry ends its editing first. Handles moved together are taken over by their
// paths once all of them have moved.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

#include <cstdint>
#include <memory>
#include <vector>

class AttrIndexedAnimations;
class AttrObjectNamePairIndexedAnimations;
class Attribute;
class CrossingObject;
class ExtrusionObject;
class GraphObject;
class OptView;
class PolycurvePath;
class VisualAttributes;
class VisualEdge;
class VisualPath;

class KORVANT_3D_API VisualAttributesList {
public:
    // Lists as the objects number them, and shapes of their paths.
    enum ListKind : int { muAnimations = 0, selfAnimations = 1, cameraAnimations = 2 };
    enum Shape : int { lines = 0, polycurve = 1, spline = 2 };
    // The colours the callers give the paths of the three lists (0x00BBGGRR).
    static constexpr std::uint32_t muColour = 0x0000FF;
    static constexpr std::uint32_t selfColour = 0x00FFFF;
    static constexpr std::uint32_t cameraColour = 0x00F500;

    VisualAttributesList();
    VisualAttributesList(const VisualAttributesList&) = delete;
    VisualAttributesList& operator=(const VisualAttributesList&) = delete;
    ~VisualAttributesList();

    // The engine's registry; null while the engine does not run.
    static VisualAttributesList* current();

    // The path kind of a list and shape; 0 for a list or shape there is none of.
    static int animationPathKind(int listKind, int shape);
    // Replaces the path of the same object, kind and name: the new path's handles are made from
    // the prototype, which is deleted; with select the current view selects them. Null, with
    // the prototype left alone, for a list kind or shape there is none of, and for no list.
    VisualAttributes* createAnimationPath(int listKind, int shape, const char* name,
                                          GraphObject* prototype, std::uint32_t colour,
                                          AttrIndexedAnimations* attribute, bool select);

    // The robot's path of the move between the two orientations, replacing the one of the same
    // pair (names compared without regard to ASCII case); its handles are pointer cones.
    VisualAttributes* createRobotArmAnimation(const char* from, const char* to,
                                              AttrObjectNamePairIndexedAnimations* attribute,
                                              bool select);

    // The object's MU animation area with a handle at each corner and at the centre, replacing
    // the object's one.
    VisualAttributes* createMUAnimationArea(GraphObject* object, bool select);

    // The crossing's crossing points, replacing the editor it had, with direction markers as
    // handles; current, its handles not selected.
    VisualAttributes* createCrossing(CrossingObject& crossing);

    // The extrusion's profile path, replacing the one it had, with direction markers as handles;
    // current, its handles not selected.
    VisualAttributes* createExtrusionPolycurve(ExtrusionObject& extrusion);

    // False when the path is not in the registry.
    bool remove(VisualPath* path);
    // The last path holding the object as a handle.
    bool removeContaining(const GraphObject* handle);
    // Every path of the target and kind (and name, without regard to ASCII case); true when
    // any went.
    bool removeFor(const GraphObject* target, int kind);
    bool removeFor(const GraphObject* target, int kind, const char* name);
    // The object is being deleted: its paths go, and the edges with an end at it.
    void removeAllFor(const GraphObject* object);
    // Every path whose handles stand under the object goes, without ending editing; `keep` stays.
    void removeByLineTarget(const GraphObject* object, const VisualPath* keep = nullptr);
    // Every transient path goes, and every edge.
    void clear();
    // The last path of the target; null for none.
    VisualAttributes* findFor(const GraphObject* target) const;

    // Straight edges shown beside the paths, such as the rubber band of a connector being
    // drawn: held here until they are removed, the registry is cleared or an end's object goes.
    VisualEdge* appendEdge(std::unique_ptr<VisualEdge> edge);
    // False when the edge is not in the registry.
    bool removeEdge(const VisualEdge* edge);
    // The last edge whose to end lies at the object; null for none.
    VisualEdge* edgeEndingAt(const GraphObject* object) const;
    int edgeCount() const { return static_cast<int>(edges_.size()); }

    int count() const { return static_cast<int>(paths_.size()); }
    VisualPath* at(int index) const;
    VisualAttributes* currentPath() const { return current_; }
    void setCurrentPath(VisualAttributes* path) { current_ = path; }

    // The polycurve tool, on the current path when that edits a polycurve. Starting it
    // puts the pointer object "PolycurveTool" under the path's handle parent (under the object
    // without one) and starts the current view's drawing with the mode; false without path or
    // view.
    bool startPolycurveTool(GraphObject* object, int mode);
    // The view's drawing ends; the polycurve keeps its points and the defaults dialog closes. A
    // profile's path leaves the registry.
    void endPolycurveTool(OptView* view);
    // The points added since editing began go; a polycurve left with its start alone goes with
    // its animation, or with its extrusion object while that is not bound to a model object.
    // The drawing ends.
    void cancelPolycurve(OptView* view);
    // Cancels in the current view and ends the view's interaction.
    void abortPolycurve();
    // The last point goes; a polycurve left with its start alone is aborted.
    void deleteLastPolycurvePoint();
    // The next click starts an arc (refused unless a line would come next, arcs are allowed and
    // the polycurve does not end vertically); true when the arc is the polycurve's first
    // segment. Off, a pending arc start becomes a line again.
    bool toggleArcMode(bool on);
    // The next click adds a vertical arc down or up; the other direction while one is pending
    // goes back to a line.
    void toggleVerticalArc(bool down);
    PolycurvePath* currentPolycurve() const;

    // Moves of several handles at once: while deferred, each moved handle waits; the flush hands
    // all of them to every waiting path and brings the paths' handles in line with their data.
    void beginDeferredMoves() { deferred_ = true; }
    bool deferringMoves() const { return deferred_; }
    void flushDeferredMoves();
    // A handle of the path moved; whether the path took the move (false while deferred).
    bool handleMoved(VisualAttributes& path, GraphObject* handle);
    // The attribute changed: each path editing it brings its handles in line, unless the
    // change is the path's own.
    void attributeChanged(const Attribute& attribute);

private:
    // The new path becomes current, gets its handles from the prototype, which goes, and is
    // registered; with select the current view selects its handles.
    VisualAttributes* registerPath(std::unique_ptr<VisualAttributes> made, GraphObject* prototype,
                                   bool select);
    // Ends editing and deletes the path at the index.
    void removeAt(int index);
    // Removes every path the test picks, from the last to the first.
    template <class Test> bool removeMatching(const Test& test);
    // Removes every edge the test picks; whether any went.
    template <class Test> bool dropEdges(const Test& test);

    std::vector<std::unique_ptr<VisualPath>> paths_;
    std::vector<std::unique_ptr<VisualEdge>> edges_;
    VisualAttributes* current_ = nullptr;
    bool deferred_ = false;
    std::vector<VisualAttributes*> pendingPaths_;
    std::vector<GraphObject*> pendingObjects_;
};
