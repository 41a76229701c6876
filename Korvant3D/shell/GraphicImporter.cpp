/*
 * Brings a graphic file into an object's scene by the kind of its extension. JT files are imported
 * directly and drawings as a ready node; VRML and solid files are first converted into a temporary
 * JT file, which then takes the JT way. The result is the one-based place of the new graphic among
 * its parent's children, or -1 on failure.
 */
#include "Korvant3D/shell/GraphicImporter.h"

#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/scene/DrawingImport.h"
#include "Korvant3D/scene/GraphicFileImport.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "Korvant3D/scene/VectorArithmetic.h"
#include "Korvant3D/scene/VectorOperations.h"
#include "Korvant3D/shell/GraphicImportKind.h"
#include "Korvant3D/shell/SolidConversionWindow.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "platform/jt/JtGroup.h"
#include "platform/paths/TemporaryFiles.h"

#include <QString>

#include <filesystem>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The temporary JT file of one conversion, gone with the object.
class TemporaryJtFile {
public:
    TemporaryJtFile() : path_(TemporaryFiles::createUnique("Korvant3D", ".jt")) {}
    // Not copyable, as the first copy to go would delete the file under the others.
    TemporaryJtFile(const TemporaryJtFile&) = delete;
    TemporaryJtFile& operator=(const TemporaryJtFile&) = delete;
    ~TemporaryJtFile() {
        // With an error code the removal does not throw for a file that is locked or already gone,
        // which matters in a destructor.
        std::error_code ignored;
        if (!path_.empty())
            fs::remove(path_, ignored);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// 120 degrees about (1, 1, 1): x becomes y, y becomes z and z becomes x, so that what was up
// along y stands up along z. It goes into the children, after their own transforms.
void turnYUpToZUp(JtGroup& node) {
    // The group's own transform is dropped. With row vectors the point (1, 2, 3) becomes (3, 1,
    // 2): its y of 2 is now its height.
    clearNodeTransform(node);
    const Matrix4d turn({0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1});
    for (int i = 0; i < node.numChildren(); ++i) {
        JtNode& child = *node.child(i);
        // The child's own transform stands on the left and so acts first, the turn after it.
        setNodeTransform(child, multiplyMatrices(getNodeTransform(child), turn));
    }
}

// Centres x and y but sets the lowest point on z = 0. A box from (2, 0, 5) to (6, 4, 9) is moved
// by (-4, -2, -5). An empty box has no middle, so the node stays where it is.
void centreOnOrigin(JtNode& node) {
    const JtBBox box = node.bBox();
    if (box.isEmpty())
        return;
    translateNode(node,
                  {-(box.min[0] + box.max[0]) / 2, -(box.min[1] + box.max[1]) / 2, -box.min[2]});
}

} // namespace

GraphicImporter::GraphicImporter(ConverterPrograms converters, ConversionProgress* progress)
    : converters_(std::move(converters)), progress_(progress) {}

int GraphicImporter::importWithProgress(const std::string& path, GraphObject& object,
                                        const DCoordinate3d& offset, bool yUp, bool centre,
                                        const char* groupName) {
    // Outlives the import below, which holds a plain pointer to it. The window appears only for
    // solid files, and not if message boxes are turned off.
    std::optional<SolidConversionWindow> progress;
    if (GraphicImportKind::isSolid(GraphicImportKind::of(path)) &&
        !CommandLineOptions::noMessageBox())
        progress.emplace();
    return GraphicImporter(ConverterPrograms(), progress ? &*progress : nullptr)
        .importIntoObject(path, object, offset, yUp, centre, groupName);
}

int GraphicImporter::importIntoObject(const std::string& path, GraphObject& object,
                                      const DCoordinate3d& offset, bool yUp, bool centre,
                                      const char* groupName) const {
    const int kind = GraphicImportKind::of(path);
    if (kind == GraphicImportKind::jt)
        return importJt(path, object, offset, yUp, centre, groupName);
    // Offset, turn and centring do not apply to drawings.
    if (GraphicImportKind::isDrawing(kind))
        return importDrawing(path, object, groupName);
    if (kind != GraphicImportKind::vrml && !GraphicImportKind::isSolid(kind))
        return -1;
    // The file must last until importJt has read it; it is removed when this function returns, on
    // failure too.
    const TemporaryJtFile converted;
    if (converted.path().empty() || !convert(kind, path, converted.path().string()))
        return -1;
    return importJt(converted.path().string(), object, offset, yUp, centre, groupName);
}

bool GraphicImporter::convert(int kind, const std::string& input, const std::string& output) const {
    // Only the solid converter reports progress.
    return kind == GraphicImportKind::vrml ? converters_.runMeshvert(input, output)
                                           : converters_.runSolvert(input, output, progress_);
}

int GraphicImporter::importJt(const std::string& path, GraphObject& object,
                              const DCoordinate3d& offset, bool yUp, bool centre,
                              const char* groupName) const {
    std::error_code error;
    // The error code keeps an unreadable path from throwing; it counts as no file.
    if (!object.sceneNode() || !fs::is_regular_file(path, error))
        return -1;
    std::string text;
    // Through the object, so that graphics it shows of its class become its own first.
    const JtRef<JtGroup> imported(
        object.importGraphicFile(path, JtString::fromUtf8(groupName ? groupName : ""), text));
    if (!imported)
        return -1;
    // The order matters: centring measures the box as it is after the turn, and the offset comes
    // last, since centring would otherwise cancel its x and y and reset its height.
    if (yUp)
        turnYUpToZUp(*imported);
    if (centre)
        centreOnOrigin(*imported);
    if (!VectorArithmetic::isZero(offset))
        translateNode(*imported, offset);
    JtGroup* group = imported->parent(imported->numParents() - 1);
    // findChild counts from 0, so the first child gives 1.
    return group->findChild(imported.get()) + 1;
}

int GraphicImporter::importDrawing(const std::string& path, GraphObject& object,
                                   const char* groupName) {
    // Silently, on white, as the plug-ins' callers ask for a drawing.
    const JtRef<JtNode> drawing =
        importDrawingGraphic(QString::fromStdString(path), 0xFFFFFF, false);
    if (!drawing || !object.sceneNode())
        return -1;
    object.importGraphicNode(*drawing, JtString::fromUtf8(groupName ? groupName : ""));
    // Whether the object took the drawing in shows only by its having a parent now.
    if (drawing->numParents() == 0)
        return -1;
    const int index = drawing->parent(drawing->numParents() - 1)->findChild(drawing.get());
    // A plain index + 1 would turn "not found" into 0 instead of -1.
    return index < 0 ? -1 : index + 1;
}
