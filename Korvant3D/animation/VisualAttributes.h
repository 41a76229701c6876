// A visual path whose points are the data of one attribute of its object: an animation's anchor
// points, a robot-arm animation's positions, an MU animation area's corners. Dragging a handle
// writes the point back into the attribute; editing begins with the path's construction (an
// inherited attribute takes its value as its own) and ends when the registry removes the path
// (an unchanged value is inherited again).
#pragma once

#include "Korvant3D/animation/VisualPath.h"

#include <memory>
#include <span>
#include <string>
#include <utility>

class Attribute;

class KORVANT_3D_API VisualAttributes : public VisualPath {
public:
    VisualAttributes(int kind, std::uint32_t colour, const char* name, Attribute* attribute);
    // Does not end editing: the registry does that before it deletes the path.
    ~VisualAttributes() override;

    const std::string& name() const { return name_; }
    Attribute* getAttribute() const { return attribute_; }
    // The index of the last point when editing began or last ended; -1 until set.
    int committedLastIndex() const { return committedLastIndex_; }
    // Set while the path moves its own handles, so that their moves are not taken for drags.
    bool writingHandle() const { return writingHandle_; }

    // The data points.
    int pointCount() const override;
    // The handle and its data point go; false outside the handles or for a handle deleted
    // elsewhere.
    bool removePoint(int index) override;
    // The owner of the edited attribute.
    GraphObject* getTarget() const override;
    PolylinePoints linePoints() const override;
    PolylinePoints markerPoints() const override;

    // A point at the end with its handle, announced.
    virtual void insertPoint(const DCoordinate3d& position);
    // The moved handles among the objects write their positions into their points; true, the
    // change announced and the path drawn again, when any point changed.
    virtual bool handlesMoved(std::span<GraphObject* const> objects);
    // The handle's turn taken into its point; false when the path keeps no turns or the object
    // is no handle of it.
    virtual bool handleRotated(GraphObject*) { return false; }
    // The kind's label, a blank and the name in double quotes; false, with nothing appended, for
    // a kind without label.
    virtual bool describe(std::string& text) const;
    // Every point added since editing began goes, from the last backwards; announced.
    virtual void discardAddedPoints();
    // The attribute is inherited again when its value is the one it inherited when editing
    // began; the points so far count as committed. The committed last index (0 without data).
    virtual int endEditing();
    // The data point list; null when there is none.
    virtual const PolylinePoints* points() const = 0;
    // Tells the edited attribute that its value changed.
    virtual void announceChange();
    // A copy of the prototype (the first handle without one) as handle of the point, named by
    // its one-based index; nothing while another handle is being made or while handle creation
    // is suppressed.
    virtual void createHandle(int index, GraphObject* prototype);
    // The new point's index, or -1 when it cannot be added.
    virtual int appendPoint(const DCoordinate3d& position) = 0;
    virtual void removeDataPoint(int index) = 0;
    // Whether the user may delete the anchor points one by one: a path of fixed points says no.
    virtual bool mayDeleteAnchors() const { return true; }
    virtual void setPoint(int index, const DCoordinate3d& position) = 0;
    // The handles follow the data after a change made elsewhere: surplus handles go, each point's
    // handle takes its position (missing handles are made) and the path is drawn again.
    virtual void resyncPositions();
    // The handles take the turns the data gives them; nothing for paths without turns.
    virtual void resyncOrientations() {}
    // Handles of animation paths stand where their points are drawn, through the target's scale.
    virtual bool scalesHandles() const { return false; }

    // The handles of a new path: the first from the prototype (also without points), the rest
    // from the first; then the path is drawn.
    void createHandles(GraphObject* prototype);
    // What the view shows for a handle: the description, "Anchor Point" and the handle's
    // one-based index (0 for an object that is no handle), each ending a line, then the path of
    // the object the path belongs to.
    std::string handleTooltip(const GraphObject* object) const;
    // The name of the handle of a one-based index: the prototype's name without its trailing
    // digits and underscores (the first character stays), "_" and the index.
    static std::string handleName(const char* prototypeName, int oneBasedIndex);

    class WritingHandle {
    public:
        explicit WritingHandle(VisualAttributes& path)
            : path_(path), was_(std::exchange(path.writingHandle_, true)) {}
        WritingHandle(const WritingHandle&) = delete;
        WritingHandle& operator=(const WritingHandle&) = delete;
        ~WritingHandle() { path_.writingHandle_ = was_; }

    private:
        VisualAttributes& path_;
        bool was_;
    };

protected:
    // A path tool of this path, shaped by the kind: a pointer cone for robot arms and areas, a
    // side marker for extrusion profiles, else a direction marker.
    GraphObject* createLineObject(GraphObject* parent) override;
    // The points so far count as committed.
    void commitPoints();
    // The handle takes the point's position and, for a point of eight values, its turn.
    void placeHandle(GraphObject& handle, const std::vector<double>& point);
    // The point's position, unchanged ones left alone.
    void moveHandleTo(GraphObject& handle, const DCoordinate3d& position);

private:
    std::string name_;
    int committedLastIndex_ = -1;
    std::unique_ptr<Attribute> savedInherited_;
    bool writingHandle_ = false;
    Attribute* attribute_;
};
