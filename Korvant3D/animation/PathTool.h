// The small 3D object that stands for one editable point of a visual path: the user picks and
// drags it like any object, and every change of its position or turn is handed to the path it
// belongs to. It is never bound to a core object and never copied along with its parent.
#pragma once

#include "Korvant3D/model/GraphObject.h"

class VisualAttributes;

class KORVANT_3D_API PathTool : public GraphObject {
public:
    static XQHRuntimeClass myClass;
    static constexpr const char* baseName = "PathTool";

    PathTool(GraphObject* parent, GraphObject* origin, int mode)
        : GraphObject(parent, origin, mode) {}
    // Under the parent (unless none), without origin; the shape, when given, is its graphic.
    // Named "PathTool", or "PathTool_" and the name.
    static PathTool* createPathTool(GraphObject* parent, JtNode* shape, const char* name);

    const XQHRuntimeClass* getMetaClass() const override { return &myClass; }

    VisualAttributes* visualPath() const { return visualPath_; }
    void setVisualPath(VisualAttributes* path) { visualPath_ = path; }

    // A new tool under the parent with this one's name, graphic and path.
    GraphObject* createCopy(int mode, GraphObject* parent, int flag) override;
    // The copy alone: a handle has no children worth copying.
    GraphObject* duplicate(GraphObject* parent, int mode, int flag) override;
    // The user deleted the handle: its point leaves the path, and a path without points goes
    // from the registry. Not while the handle's parent is itself being deleted.
    void deleteObject() override;
    // A move or turn not made by the path itself goes to the path.
    void attributeChanged(Attribute* attribute, const void* source) override;
    // A selected handle makes its path the current one.
    void select() override;
    void deselect() override;
    // Only the tool's origin counts, not its shape.
    void getBoundingBoxIn(const Matrix4& matrix, JtBBox& out) const override;
    // Handles of animation paths stand where the path draws the points: moved through the
    // parent's scale in the world.
    void updateTransformation() override;
    // The tool tip of its point, from the path.
    std::string buildTooltip() const override;

private:
    VisualAttributes* visualPath_ = nullptr;
};
