/*
 * Ties a handle object in the scene to one point of a visual path. Moves and turns go from the
 * handle to the path, through the current registry when there is one, while selection makes the
 * path current and deletion removes the point. The handle only refers to its path, and a guard on
 * the path keeps the path's own writes from coming back as user edits.
 */
#include "Korvant3D/animation/PathTool.h"

#include "Korvant3D/animation/VisualAttributes.h"
#include "Korvant3D/animation/VisualAttributesList.h"
#include "Korvant3D/model/Attribute.h"
#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "KorvantBase/MetaClassInitializer.h"

#include <string>

XQHRuntimeClass PathTool::myClass{&GraphObject::myClass, 0, 0, "PathTool", sizeof(PathTool)};

namespace {

const MetaClassInitializer pathToolRecord(&PathTool::myClass);

} // namespace

PathTool* PathTool::createPathTool(GraphObject* parent, JtNode* shape, const char* name) {
    auto* tool = create<PathTool>(parent, nullptr, 4);
    if (KvObject* node = tool->sceneNode())
        node->setUnbound(true);
    if (shape)
        tool->replaceDefaultGraphic(*shape);
    // A null and an empty name both give the bare base name; "A" gives "PathTool_A".
    const std::string toolName =
        name && *name ? std::string(baseName) + "_" + name : std::string(baseName);
    tool->setName(toolName.c_str());
    tool->setFlag(notCopiedWithParent, true);
    return tool;
}

GraphObject* PathTool::createCopy(int, GraphObject* parent, int) {
    PathTool* copy = createPathTool(parent, nullptr, nullptr);
    // Set after creation, because passing the name to createPathTool would put the "PathTool_"
    // prefix on it a second time.
    copy->setName(getName());
    copy->copyGraphicsFrom(*this, false);
    copy->visualPath_ = visualPath_;
    return copy;
}

GraphObject* PathTool::duplicate(GraphObject* parent, int, int flag) {
    return createCopy(4, parent, flag);
}

void PathTool::deleteObject() {
    VisualAttributes* path = visualPath_;
    const GraphObject* holder = parent();
    // A handle deleted with its parent leaves the data alone; the registry ends the path.
    if (path && !(holder && (holder->hasFlag(deleted) || holder->hasFlag(deleting)))) {
        // A negative index means the path does not list this handle, and deletion then takes the
        // ordinary way below.
        if (const int index = path->handleIndex(this); index >= 0) {
            // The path deletes the handle together with its point.
            path->removePoint(index);
            if (path->pointCount() == 0)
                if (VisualAttributesList* registry = VisualAttributesList::current())
                    registry->remove(path);
            // The handle is gone by now, so no member may be touched and the base deletion must
            // not run as well.
            return;
        }
    }
    visualPath_ = nullptr;
    GraphObject::deleteObject();
}

void PathTool::attributeChanged(Attribute* attribute, const void* source) {
    // While the path is writing a handle, the change is its own and is not reported back, which
    // would otherwise loop. The base class is still told at the end in each case.
    if (attribute && visualPath_ && !visualPath_->writingHandle()) {
        VisualAttributes& path = *visualPath_;
        if (attribute->index() == positionAttribute) {
            const VisualAttributes::WritingHandle writing(path);
            if (VisualAttributesList* registry = VisualAttributesList::current())
                registry->handleMoved(path, this);
            else
                path.handlesMoved({std::array<GraphObject*, 1>{this}});
        } else if (attribute->index() == rotationAttribute) {
            const VisualAttributes::WritingHandle writing(path);
            path.handleRotated(this);
        }
    }
    GraphObject::attributeChanged(attribute, source);
}

void PathTool::select() {
    GraphObject::select();
    if (visualPath_)
        if (VisualAttributesList* registry = VisualAttributesList::current())
            registry->setCurrentPath(visualPath_);
}

// The current path is cleared only if it is still this handle's path, so a late deselect does not
// undo the choice of another path.
void PathTool::deselect() {
    GraphObject::deselect();
    if (visualPath_)
        if (VisualAttributesList* registry = VisualAttributesList::current();
            registry && registry->currentPath() == visualPath_)
            registry->setCurrentPath(nullptr);
}

void PathTool::getBoundingBoxIn(const Matrix4& matrix, JtBBox& out) const {
    extendBoxByTransformedPoint(matrix, out, {0, 0, 0});
}

std::string PathTool::buildTooltip() const {
    return visualPath_ ? visualPath_->handleTooltip(this) : std::string();
}

void PathTool::updateTransformation() {
    // The path's line object draws points placed already.
    if (!visualPath_ || !visualPath_->scalesHandles() || visualPath_->handleIndex(this) < 0 ||
        !parent() || !sceneNode()) {
        GraphObject::updateTransformation();
        return;
    }
    // Rotation and size stay as in the local matrix; only the translation row is replaced. Entries
    // 0 to 2 of the scale are factors and 3 to 5 offsets: x 3 with factor 2 and offset 1 is placed
    // at 7.
    Matrix4 placement = getLocalMatrix();
    WorldScale scale = neutralWorldScale;
    parent()->accumulateWorldScale(scale);
    const auto* position = dynamic_cast<const Attribute_Coordinate*>(attribute(positionAttribute));
    const DCoordinate3d p = position ? position->value() : DCoordinate3d{};
    placement(3, 0) = scale[0] * p.x + scale[3];
    placement(3, 1) = scale[1] * p.y + scale[4];
    placement(3, 2) = scale[2] * p.z + scale[5];
    setNodeTransform(*sceneNode(), placement);
}
