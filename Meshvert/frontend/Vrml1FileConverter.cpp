/*
 * Reads one VRML 1.0 file and builds its assembly in the way the hierarchy setting asks for: by
 * separators, as one part, or by face sets. Line sets are then added to the last two, and
 * primitives to the face set form alone. The scene is needed through all these steps and is
 * released once they are done. Parts are handed to the root and their creation reference is
 * dropped straight away.
 */
#include "Meshvert/frontend/Vrml1FileConverter.h"

#include "Meshvert/frontend/ConverterSettings.h"
#include "Meshvert/frontend/FaceSetCollectors.h"
#include "Meshvert/frontend/JtLibraryUse.h"
#include "Meshvert/frontend/PrimitiveWalkers.h"
#include "Meshvert/frontend/SeparatorPartBuilder.h"
#include "Meshvert/frontend/ToolkitStrings.h"
#include "Meshvert/parsers/vrml1/QvFileReading.h"
#include "Meshvert/parsers/vrml1/QvGroup.h"
#include "Meshvert/parsers/vrml1/QvSceneQueries.h"
#include "platform/mshk/MshkEntityFactory.h"
#include "platform/mshk/MshkHierarchy.h"
#include "platform/mshk/MshkShape.h"

#include <cstdio>

namespace meshvert {

namespace {

// Gathers the face sets of the whole scene into one tri-strip set. If the set cannot be created,
// the part is still added, without a shape.
void addSinglePart(MshkAssembly& root, const QvGroup* scene, const std::string& name,
                   const Vrml1Translation& translation) {
    MshkPart* part = MshkEntityFactory::createPart(toMshkString(name), 0, -1);
    if (!part)
        return;
    addSourceProperties(part, translation.identity);
    if (MshkTriStripSet* set = MshkEntityFactory::createTriStripSet(1, 3, 0)) {
        collectFaceSets(scene, *set, QvBuildContext{}, translation.run);
        // Read after the collecting, which is handed the run state. That state lasts across files,
        // so normals met in an earlier file count here too.
        if (!translation.settings.FlatShading && translation.run.computedNormals)
            part->setSmoothShading();
        part->addShape(set, 0);
        set->unref();
    }
    root.addChild(part);
    part->unref();
}

// One line part serves the whole scene: the name "bolt" gives "bolt_line".
void addLinePart(MshkAssembly& root, const QvGroup* scene, const std::string& name,
                 const Vrml1Translation& translation) {
    MshkPart* part = MshkEntityFactory::createPart(toMshkString(name + "_line"), 0, -1);
    if (!part)
        return;
    addSourceProperties(part, translation.identity);
    if (MshkLineStripSet* set = MshkEntityFactory::createLineStripSet(0, 3, 0)) {
        collectLineSets(scene, *set, QvBuildContext{});
        part->addShape(set, 0);
        set->unref();
    }
    root.addChild(part);
    part->unref();
}

MshkAssembly* buildByFaceSets(const QvGroup* scene, const std::string& name,
                              const Vrml1Translation& translation) {
    // An empty assembly is returned rather than null, so that line sets and primitives still have
    // a root to go under.
    if (!containsKind(scene, QvNodeType::IndexedFaceSet))
        return MshkEntityFactory::createAssembly(toMshkString(name), 0, -1);
    Vrml1GroupTranslator translator(translation);
    QvBuildContext state;
    int counter = 0;
    MshkAssembly* root = translator.translateGroup(scene, name, state, counter);
    // The collapse may drop even the root's assembly when nothing was left in it.
    return root ? root : MshkEntityFactory::createAssembly(toMshkString(name), 0, -1);
}

} // namespace

MshkAssembly* convertVrml1File(const std::string& path, const std::string& name,
                               const Vrml1Translation& translation) {
    // Declared first, so it is destroyed last, after the scene has been released.
    const JtLibraryUse library;
    QvGroup* scene = readVrml1Scene(path);
    // Leaves without the message printed below, which is for a missing root.
    if (!scene)
        return nullptr;

    const int hierarchy = translation.settings.HierarchyType;
    MshkAssembly* root = nullptr;
    if (hierarchy == BySeparator) {
        root = translateBySeparator(scene, name, translation.identity);
    } else if (hierarchy == SinglePart) {
        root = MshkEntityFactory::createAssembly(toMshkString(name), 0, -1);
        if (root && containsKind(scene, QvNodeType::IndexedFaceSet))
            addSinglePart(*root, scene, name, translation);
    } else {
        // Any setting other than the two above ends up here.
        root = buildByFaceSets(scene, name, translation);
    }
    // The separator form is left out, since its parts carry no shapes.
    if (root && hierarchy != BySeparator && containsKind(scene, QvNodeType::IndexedLineSet))
        addLinePart(*root, scene, name, translation);
    if (root && hierarchy != BySeparator && hierarchy != SinglePart) {
        for (const QvNodeType kind :
             {QvNodeType::Cube, QvNodeType::Cone, QvNodeType::Cylinder, QvNodeType::Sphere}) {
            // Starts again for each kind: two cubes and a cone become "cube1", "cube2" and
            // "cone1", with the cubes first.
            int counter = 0;
            if (containsKind(scene, kind))
                translatePrimitives(scene, kind, *root, QvBuildContext{}, counter,
                                    translation.identity);
        }
    }
    if (!root)
        std::fputs("Read failed on VRML file\n", stdout);
    // Gives up this function's reference; records made by separator hold their own, so the nodes
    // they point at outlive this call.
    scene->releaseReference();
    return root;
}

} // namespace meshvert
