// The editable picture of a point list of a 3D object: one handle object per point, which the
// user picks and drags in the 3D view, and one line object "PathEdges" that draws the polyline
// through the points with drop lines from raised points down to the ground plane of the path.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/model/GenObjLink.h"
#include "Korvant3D/model/PolylineGeometry.h"
#include "KorvantCore/graphics/DCoordinate3d.h"

#include <cstdint>
#include <memory>
#include <vector>

class GraphObject;

class KORVANT_3D_API VisualPath {
public:
    static constexpr const char* lineObjectName = "PathEdges";
    // Points this close to the ground plane get no drop line.
    static constexpr double groundTolerance = 1e-6;

    // Colours are 0x00BBGGRR words.
    VisualPath(int kind, std::uint32_t colour);
    VisualPath(const VisualPath&) = delete;
    VisualPath& operator=(const VisualPath&) = delete;
    // The handles still there and the line object go with the path.
    virtual ~VisualPath();

    int kind() const { return kind_; }
    std::uint32_t colour() const { return colour_; }
    // A width of 0 or less is drawn as 1.
    double lineWidth() const { return lineWidth_; }
    int handleCount() const { return static_cast<int>(handles_.size()); }
    // Null outside the handles and for a handle deleted elsewhere.
    GraphObject* handle(int index) const;
    // -1 when the object is not one of the handles.
    int handleIndex(const GraphObject* object) const;
    GraphObject* lineObject() const { return lineObject_ ? lineObject_->object() : nullptr; }
    bool isUpdateLocked() const { return updateLock_ > 0; }

    virtual int pointCount() const { return handleCount(); }
    // False outside the handles; else the handle's link goes and the path is drawn again.
    virtual bool removePoint(int index);
    // Whether the view may hold the pointer of the next point on its locked axis.
    virtual bool allowsAxisConstraint() const { return true; }
    // The object the path belongs to.
    virtual GraphObject* getTarget() const { return getHandleParent(); }
    // The points drawn as the polyline, and the points whose raised ones get drop lines.
    virtual PolylinePoints linePoints() const = 0;
    virtual PolylinePoints markerPoints() const = 0;
    // Draws the polyline and the drop lines into the line object, made when missing; nothing
    // while the update lock is held or without handle parent.
    virtual void rebuild();
    // The object the handles and the line object are placed under: the parent of the first
    // handle, none without handles.
    virtual GraphObject* getHandleParent() const;
    // A general clear of the registry removes the path.
    virtual bool isTransient() const { return true; }

    // Held around every change of several steps, so that the path is drawn once afterwards.
    class UpdateLock {
    public:
        explicit UpdateLock(VisualPath& path) : path_(path) { ++path_.updateLock_; }
        UpdateLock(const UpdateLock&) = delete;
        UpdateLock& operator=(const UpdateLock&) = delete;
        ~UpdateLock() { --path_.updateLock_; }

    private:
        VisualPath& path_;
    };

protected:
    // Where a point of the lists is drawn in the handle parent's frame; as it stands here.
    virtual DCoordinate3d drawnPoint(const std::vector<double>& point) const;
    // The line object under the parent; a plain object here.
    virtual GraphObject* createLineObject(GraphObject* parent);
    void appendHandle(GraphObject* handle);
    void removeHandleLink(int index);
    void setLineWidth(double width) { lineWidth_ = width; }

private:
    std::vector<std::unique_ptr<GenObjLink<GraphObject>>> handles_;
    double lineWidth_ = 2.0;
    std::uint32_t colour_;
    std::unique_ptr<GenObjLink<GraphObject>> lineObject_;
    int updateLock_ = 0;
    int kind_;
};
