/*
 * Builds scenes through the entity factory and checks them as entities, as toolkit objects and as
 * files read back from disk. The fixture starts the toolkit before each test and stops it
 * afterwards, and its two builders supply a boundary model and a whole plant for the export and
 * lifetime tests. Reference counts run through everything: a factory object arrives with one
 * reference for its creator, a container adds its own, and getters that fill a pointer add one the
 * caller must release. The remaining tests cover traversal, the rules for children and attributes,
 * primitive bindings, messages, refused input and memory accounting.
 */
#include "platform/jt/JtFileReader.h"
#include "platform/jt/JtPlatform.h"
#include "platform/mshk/MshkAttribute.h"
#include "platform/mshk/MshkBrep.h"
#include "platform/mshk/MshkCADExporter.h"
#include "platform/mshk/MshkClientData.h"
#include "platform/mshk/MshkEntityFactory.h"
#include "platform/mshk/MshkHierarchy.h"
#include "platform/mshk/MshkInfo.h"
#include "platform/mshk/MshkLight.h"
#include "platform/mshk/MshkProperty.h"
#include "platform/mshk/MshkShape.h"
#include "platform/mshk/MshkTraverser.h"
#include "tests/platform/jt/JtSceneText.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace {

using F = MshkEntityFactory;

// The toolkit runs for each test; messages are caught rather than printed.
class MshkScene : public testing::Test {
protected:
    // init has to come first, because the factory returns null while the toolkit is not running.
    void SetUp() override {
        F::init(0, 0, nullptr);
        MshkInfo::setOutput(&errors, &messages);
    }
    // The output pointers lead into this fixture's streams, so they are cleared before those are
    // destroyed. The filter is shared by all tests and one of them widens it, hence the reset to
    // the default.
    void TearDown() override {
        MshkInfo::setOutput(nullptr, nullptr);
        MshkInfo::setFilter(MshkInfo::defaultFilter);
        F::fini();
    }

    // The node takes its own reference, so the creator's can go at once. A failed ASSERT here
    // leaves only this helper; the calling test goes on.
    static void addProperty(MshkHierarchy& node, const char* key, const char* value) {
        MshkProperty* property = F::createProperty(key, MshkString(value), 1, 1);
        ASSERT_EQ(node.addProperty(property), 1);
        property->unref();
    }

    // Unit square patch in the x-y plane, bounded by a loop of four coedges, the last one on
    // the second edge again, reversed; a second, reversed face shares the first edge.
    static MshkBrep* buildBrep() {
        // Knots for degree 1 with two control points: a NURBS needs count + degree + 1 of them,
        // here 2 + 1 + 1 = 4. The same array serves the edge curves, the trims and both directions
        // of the patch.
        static const double linear[4] = {0, 0, 1, 1};
        const auto xyzLine = [](double x0, double y0, double x1, double y1) {
            MshkXYZCurve* curve = F::createXYZCurve(1, 2);
            // Four numbers to a point, the last being the weight. It has to be non-zero, since a
            // zero weight is refused.
            const double points[8] = {x0, y0, 0, 1, x1, y1, 0, 1};
            EXPECT_EQ(curve->setKnotVector(linear), 1);
            EXPECT_EQ(curve->setControlPoints(points), 1);
            return curve;
        };
        // Takes over the caller's reference to the curve: once the edge holds it, the creator's is
        // dropped. That is why the curves made inline below need no release of their own.
        const auto edgeOn = [](MshkXYZCurve* curve) {
            MshkEdge* edge = F::createEdge(-1);
            EXPECT_EQ(edge->setCurve(curve), 1);
            curve->unref();
            return edge;
        };
        MshkEdge* edges[3] = {edgeOn(xyzLine(0, 0, 1, 0)), edgeOn(xyzLine(1, 0, 1, 1)),
                              edgeOn(xyzLine(1, 1, 0, 1))};
        const int edgeOfCoedge[4] = {0, 1, 2, 1};
        MshkLoop* loop = F::createLoop(-1);
        for (int k = 0; k < 4; ++k) {
            MshkUVCurve* trim = F::createUVCurve(1, 2);
            // Three numbers to a point here, with the weight last. The end point moves with k,
            // from (0, 1) for the first trim to (3, 1) for the fourth, so no two trims are alike.
            const double uv[6] = {0, 0, 1, double(k), 1, 1};
            trim->setKnotVector(linear);
            EXPECT_EQ(trim->setControlPoints(uv), 1);
            MshkCoedge* coedge = F::createCoedge(-1);
            coedge->setEdge(edges[edgeOfCoedge[k]]);
            coedge->setTrimmingCurve(trim);
            if (k == 3) {
                EXPECT_EQ(coedge->setSense(-1), 1);
            }
            loop->addCoedge(coedge);
            coedge->unref();
            trim->unref();
        }
        loop->setFlag(1);
        MshkNURBSSurface* patch = F::createNURBSSurface(1, 1, 2, 2);
        // A two by two grid of corners, (0,0), (1,0), (0,1) and (1,1) at z = 0, each with weight
        // 1.
        const double corners[16] = {0, 0, 0, 1, 1, 0, 0, 1, 0, 1, 0, 1, 1, 1, 0, 1};
        EXPECT_EQ(patch->setKnotVectors(linear, linear), 1);
        EXPECT_EQ(patch->setControlPoints(corners), 1);
        MshkFace* face = F::createFace(-1);
        face->setSurface(patch);
        face->addLoop(loop);
        MshkFace* back = F::createFace(-1);
        // The second face uses the same surface object as the first, not an equal copy, just as
        // its coedge uses the first edge object.
        back->setSurface(patch);
        MshkLoop* backLoop = F::createLoop(-1);
        MshkCoedge* shared = F::createCoedge(-1);
        shared->setEdge(edges[0]);
        backLoop->addCoedge(shared);
        back->addLoop(backLoop);
        back->reverse();
        MshkShell* shell = F::createShell(-1);
        shell->addFace(face);
        shell->addFace(back);
        MshkRegion* region = F::createRegion(-1);
        region->addShell(shell);
        MshkBrep* brep = F::createBrep(-1);
        brep->addRegion(region);
        brep->setName("brep");
        // Each of these is now held by its container, or by its coedges or faces in the case of
        // edges and patch, so the creator's references can go. The brep is left out: its reference
        // passes to the caller.
        for (MshkRefCounted* held :
             std::initializer_list<MshkRefCounted*>{edges[0], edges[1], edges[2], loop, patch, face,
                                                    back, backLoop, shared, shell, region})
            held->unref();
        return brep;
    }

    // A plant: an assembly with units, properties, a transform and two lights, holding a
    // station assembly with a wheel part (a tri-strip set with a material), a frame part (a
    // polygon, line-strip, point, cylinder and sphere set and a texture) and an instance of
    // the wheel. The caller holds the one reference to the root.
    static MshkAssembly* buildPlant() {
        MshkAssembly* plant = F::createAssembly("plant", 0, -1);
        plant->setUnits(2);
        addProperty(*plant, "CAD Source", "VRML 1.0/2.0 and Inventor");
        MshkProperty* count = F::createProperty("Stations", 1, 1, 1);
        plant->addProperty(count);
        count->unref();
        // Row-vector layout with the offset in the last row, so elements 12 to 14 hold 10, 20 and
        // 30.
        const float placement[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10, 20, 30, 1};
        MshkTransform* transform = F::createTransform(placement);
        plant->setTransform(transform);
        transform->unref();

        MshkInfiniteLight* sun = F::createInfiniteLight();
        const float down[3] = {0, 0, -2};
        const float warm[4] = {1, 0.9f, 0.8f, 1};
        sun->setDirection(down);
        sun->setDiffuse(warm);
        sun->setIntensity(0.75f);
        sun->setName("sun");
        // Given as an integer, but read back through getProperty as the text "0".
        MshkProperty* disabled = F::createProperty("JT_LIGHT_DISABLE", 0, 1, 1);
        EXPECT_EQ(sun->addProperty(disabled), 1);
        disabled->unref();
        plant->addAttribute(sun);
        sun->unref();
        MshkPointLight* lamp = F::createPointLight();
        const float at[3] = {1, 2, 3};
        const float falloff[3] = {1, 0.5f, 0.25f};
        lamp->setPosition(at);
        lamp->setSpreadAngle(45);
        lamp->setAttenuation(falloff);
        plant->addAttribute(lamp);
        lamp->unref();

        // A viewpoint as the converter records it.
        PMIAttrDesignGroup group;
        group.name = "Model_View_DesignGroup1";
        plant->addDesignGroup(group, 1);
        PMIAttrModelView view;
        view.direction = {0, 0, -1, 1};
        view.eye = {0, 0, 10};
        view.target = {0, 0, 5};
        view.extent = {300, 300, 300};
        view.scale = 0.25f;
        view.aspect = 2;
        view.mode = 1;
        view.viewId = 1;
        view.name = "Entry";
        plant->addModelView(view, 1);
        const std::int32_t association[12] = {3, 31, 1, 0, 0, 0, 0, 0, 73, 3, 98, 1};
        // The twelve numbers and the four trailing zeros reappear as two bracketed groups in the
        // scene text that the export test searches for.
        plant->addAssociation(association, 0, 0, 0, 0);

        MshkAssembly* station = F::createAssembly("station", 0, -1);
        station->setUnits(2);
        plant->addChild(station);
        // The pointer stays usable below because the plant now holds the station. Releasing before
        // addChild would drop the last reference.
        station->unref();

        MshkPart* wheel = F::createPart("wheel", 0, -1);
        wheel->setUnits(2);
        wheel->setSmoothShading();
        // The arguments bind normals, colours and texture coordinates in that order: 1 is one per
        // vertex, 3 one per strip, 0 none. The strip added below fits with four vertices, four
        // normals, one colour and no coordinates.
        MshkTriStripSet* strips = F::createTriStripSet(1, 3, 0);
        const float quad[12] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0};
        const float up[12] = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
        const float red[3] = {1, 0, 0};
        EXPECT_EQ(strips->addPrimitive(quad, 4, up, 4, red, 1, nullptr, 0), 1);
        MshkMaterial* rubber = F::createMaterial();
        const float black[4] = {0.1f, 0.1f, 0.1f, 1};
        rubber->setDiffuse(black);
        rubber->setShininess(12);
        strips->setMaterial(rubber);
        // The same material object serves both the strip set and the part, so the creator's
        // reference is dropped only after both have it.
        wheel->addMaterial(rubber);
        rubber->unref();
        strips->finish();
        wheel->addShape(strips, 0);
        strips->unref();
        station->addChild(wheel);

        MshkPart* frame = F::createPart("frame", 0, -1);
        frame->setFlatShading();
        // One normal for the whole polygon, no colours, and a texture coordinate per vertex, so
        // the triangle comes with one normal, no colour and three coordinate pairs.
        MshkPolygonSet* polygons = F::createPolygonSet(3, 0, 1);
        const float triangle[9] = {0, 0, 0, 2, 0, 0, 0, 2, 0};
        const float normal[3] = {0, 0, 1};
        const float uvs[6] = {0, 0, 1, 0, 0, 1};
        EXPECT_EQ(polygons->addPrimitive(triangle, 3, normal, 1, nullptr, 0, uvs, 3), 1);
        frame->addShape(polygons, 0);
        polygons->unref();
        MshkLineStripSet* lines = F::createLineStripSet(0, 3, 0);
        const float blue[3] = {0, 0, 1};
        EXPECT_EQ(lines->addPrimitive(triangle, 3, nullptr, 0, blue, 1, nullptr, 0), 1);
        // The second argument is the level that getShape hands back with the shape. The lines go
        // to level 1, the polygons and points to level 0.
        frame->addShape(lines, 1);
        lines->unref();
        // Point sets take only the normal and colour bindings. Colours are per vertex here, so
        // three points bring three colours.
        MshkPointSet* points = F::createPointSet(0, 1);
        const float colours[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
        EXPECT_EQ(points->addPrimitive(triangle, 3, nullptr, 0, colours, 3, nullptr, 0), 1);
        frame->addShape(points, 0);
        points->unref();
        MshkCylinderSet* cylinders = F::createCylinderSet(1, 0);
        const float origin[3] = {0, -1, 0};
        const float cone[5] = {0, 2, 0, 1, 0};
        // These counts are array lengths in floats: 3, 5 and 3. In addPrimitive above, a 3 means
        // three vertices, which is nine floats.
        EXPECT_EQ(cylinders->addCylinder(origin, 3, cone, 5, red, 3), 1);
        frame->addPrimSet(cylinders, 0);
        cylinders->unref();
        MshkSphereSet* spheres = F::createSphereSet(1, 0);
        const float centre[3] = {0, 0, 0};
        const float radius = 0.5f;
        EXPECT_EQ(spheres->addSphere(centre, 3, &radius, 1, blue, 3), 1);
        frame->addPrimSet(spheres, 2);
        spheres->unref();
        MshkTexImage* image = F::createTexImage(2);
        image->setSize(2, 1);
        image->setPixelFormat(1);
        image->setWrap(1, 2, 2);
        image->setRotation(0.5f);
        unsigned char pixels[6] = {1, 2, 3, 4, 5, 6};
        unsigned char* buffer = pixels;
        // No length is passed, so the size and pixel format have to be set beforehand. Two pixels
        // by one with six bytes makes three bytes a pixel, and the export test looks for the
        // resulting bytes=6.
        EXPECT_EQ(image->setPixels(&buffer), 1);
        frame->addTexImage(image);
        image->unref();
        MshkBrep* brep = buildBrep();
        frame->setBrep(brep);
        brep->unref();
        station->addChild(frame);
        frame->unref();

        // The instance refers to the very part the station already holds, so the station's three
        // children lead to only two different parts.
        MshkInstance* again = F::createInstance(wheel, -1);
        again->setName("wheel_Instance1");
        station->addChild(again);
        again->unref();
        wheel->unref();
        return plant;
    }

    std::ostringstream errors;
    std::ostringstream messages;
};

TEST_F(MshkScene, ExportedSceneReadsBackAsItWasBuilt) {
    TempFolder folder;
    MshkAssembly* plant = buildPlant();
    MshkCADExporter* exporter = F::createCADExporter();
    // The options come back from the file in the order they were set, 38 before 15, and the
    // comparison below depends on that order.
    exporter->setOption(38);
    exporter->setOption(15);
    ASSERT_EQ(exporter->setOutputDirectory(folder.path().string().c_str()), 1);
    ASSERT_EQ(exporter->exportRoot(plant), 1) << exporter->lastError();
    // The file name is the root's name with .jt added, inside the output directory.
    EXPECT_EQ(exporter->lastPath(), (folder / "plant.jt").string());

    JtFileContents read;
    std::string error;
    ASSERT_TRUE(JtFileReader::readFile((folder / "plant.jt").string(), read, error)) << error;
    // Described after the export, so the file is compared with the scene as the exporter left it.
    const std::string built = JtSceneText::describe(plant->object());
    EXPECT_EQ(JtSceneText::describe(*read.root), built);
    EXPECT_EQ(read.options, (std::vector<std::int32_t>{38, 15}));
    // The scene holds what was given, not an empty tree that happens to match.
    EXPECT_NE(built.find("JtPointSet"), std::string::npos);
    EXPECT_NE(built.find("wheel_Instance1"), std::string::npos);
    EXPECT_NE(built.find("bytes=6"), std::string::npos);
    EXPECT_NE(built.find("JtBrepCoedge sense=-1"), std::string::npos);
    EXPECT_NE(built.find("group(1 1 Model_View_DesignGroup1 0 0) view(1(0 0 -1 1)(0 0 10)"),
              std::string::npos);
    EXPECT_NE(built.find("association(3 31 1 0 0 0 0 0 73 3 98 1)(0 0 0 0)"), std::string::npos);
    exporter->unref();
    plant->unref();
}

TEST_F(MshkScene, ReadBackSceneShowsThroughTheInterfaceAsBuilt) {
    TempFolder folder;
    MshkAssembly* plant = buildPlant();
    MshkCADExporter* exporter = F::createCADExporter();
    exporter->setOutputDirectory(folder.path().string().c_str());
    ASSERT_EQ(exporter->exportRoot(plant), 1);
    exporter->unref();
    // The built scene is let go before the file is read, so every check below is about objects
    // that came from the file.
    plant->unref();

    JtFileContents read;
    std::string error;
    ASSERT_TRUE(JtFileReader::readFile((folder / "plant.jt").string(), read, error)) << error;
    // This pointer is not released at the end, unlike those filled in by getters such as
    // getAttribute and getChild; the root belongs to the contents in read, which must outlive it.
    auto* root = MshkEntity::as<MshkAssembly>(read.root.get());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getName().toUtf8(), "plant");
    EXPECT_EQ(root->getUnits(), 2);
    MshkString source;
    ASSERT_EQ(root->getProperty("CAD Source", source), 1);
    EXPECT_EQ(source.toUtf8(), "VRML 1.0/2.0 and Inventor");
    // Stored as the integer 1, returned as the text "1".
    ASSERT_EQ(root->getProperty("Stations", source), 1);
    EXPECT_EQ(source.toUtf8(), "1");
    EXPECT_EQ(root->numAttributes(MshkEntity::LIGHT), 2);
    MshkAttribute* sun = nullptr;
    ASSERT_EQ(root->getAttribute(0, MshkEntity::INFINITE_LIGHT, sun), 1);
    MshkString disabled;
    ASSERT_EQ(sun->getProperty("JT_LIGHT_DISABLE", disabled), 1);
    EXPECT_EQ(disabled.toUtf8(), "0");
    EXPECT_EQ(sun->getProperty("absent", disabled), 0);
    sun->unref();
    MshkTransform* transform = nullptr;
    ASSERT_EQ(root->getTransform(transform), 1);
    double* matrix = nullptr;
    // The matrix is allocated for the caller and has to go back through deleteMemory. It holds
    // doubles, although the transform was made from floats.
    ASSERT_EQ(transform->getMatrix(matrix), 1);
    EXPECT_EQ(matrix[12], 10);
    EXPECT_EQ(matrix[14], 30);
    F::deleteMemory(matrix);
    transform->unref();

    MshkHierarchy* station = nullptr;
    ASSERT_EQ(root->getChild(0, station), 1);
    auto* stationAssembly = dynamic_cast<MshkAssembly*>(station);
    ASSERT_NE(stationAssembly, nullptr);
    ASSERT_EQ(stationAssembly->numChildren(), 3);
    MshkHierarchy* wheel = nullptr;
    stationAssembly->getChild(0, wheel);
    ASSERT_TRUE(wheel->isOfType(MshkEntity::PART));
    MshkShape* strips = nullptr;
    int level = -1;
    ASSERT_EQ(static_cast<MshkPart*>(wheel)->getShape(0, strips, level), 1);
    int normal = 0, colour = 0, texture = 0;
    // getBinding gives texture before colour, whereas createTriStripSet takes colour before
    // texture. The expected 1, 3 and 0 are therefore normal, colour and texture, just as the wheel
    // was built.
    ASSERT_EQ(strips->getBinding(normal, texture, colour), 1);
    EXPECT_EQ(normal, 1);
    EXPECT_EQ(colour, 3);
    EXPECT_EQ(texture, 0);
    MshkMaterial* material = nullptr;
    ASSERT_EQ(strips->getMaterial(material), 1);
    EXPECT_FLOAT_EQ(material->getDiffuse()[0], 0.1f);
    EXPECT_FLOAT_EQ(material->getShininess(), 12);
    material->unref();
    strips->unref();
    MshkHierarchy* frame = nullptr;
    stationAssembly->getChild(1, frame);
    MshkBrep* brep = nullptr;
    ASSERT_EQ(static_cast<MshkPart*>(frame)->getBrep(brep), 1);
    EXPECT_EQ(brep->getName().toUtf8(), "brep");
    // The faces share their edge in the file as in the scene.
    const auto& shell = *static_cast<const JtBrep&>(brep->object()).part(0)->part(0);
    // Steps from face to loop to coedge on both sides and compares the edge pointers. Two equal
    // edges would not pass; it has to be one object.
    EXPECT_EQ(shell.part(0)->part(0)->part(0)->edge(), shell.part(1)->part(0)->part(0)->edge());
    EXPECT_TRUE(shell.part(1)->isReversed());
    brep->unref();
    frame->unref();
    MshkHierarchy* instance = nullptr;
    stationAssembly->getChild(2, instance);
    MshkHierarchy* original = nullptr;
    ASSERT_EQ(static_cast<MshkInstance*>(instance)->getOriginal(original), 1);
    // Compared while the test still holds the wheel, so the pointer cannot belong to an entity
    // that has been freed and made anew at the same address.
    EXPECT_EQ(original, wheel);
    original->unref();
    instance->unref();
    wheel->unref();
    station->unref();
}

TEST_F(MshkScene, ReleasingTheRootReleasesEveryObjectOfTheScene) {
    // The counters cover every live object of the process, so the test compares with their values
    // at the start rather than with zero.
    const std::int64_t objects = JtRefCounted::liveObjects();
    const std::int64_t entities = MshkRefCounted::liveObjects();
    MshkAssembly* plant = buildPlant();
    EXPECT_GT(JtRefCounted::liveObjects(), objects + 20);
    EXPECT_EQ(plant->useCount(), 1);

    // A child whose creator let go lives on in its parent, and its entity with it.
    MshkHierarchy* station = nullptr;
    ASSERT_EQ(plant->getChild(0, station), 1);
    // One reference belongs to the plant and one came from getChild. After the unref below only
    // the plant's is left, and the name can still be read.
    EXPECT_EQ(station->useCount(), 2);
    station->unref();
    EXPECT_EQ(station->getName().toUtf8(), "station");

    plant->unref();
    EXPECT_EQ(JtRefCounted::liveObjects(), objects);
    EXPECT_EQ(MshkRefCounted::liveObjects(), entities);
}

TEST_F(MshkScene, ClientDataLivesAsLongAsItsNode) {
    struct Record : MshkClientData {
        // The record writes to a flag outside itself, so its destruction can be seen after the
        // memory is gone.
        explicit Record(bool& gone) : gone(gone) {}
        ~Record() override { gone = true; }
        bool& gone;
    };
    bool gone = false;
    auto* record = new Record(gone);
    // Made with new rather than by the factory, so the test takes its own reference explicitly and
    // gives it back once the node holds the record.
    record->ref();
    MshkAssembly* root = F::createAssembly("root", 0, -1);
    MshkPart* part = F::createPart("part 1", 0, -1);
    part->setClientData(record);
    record->unref();
    root->addChild(part);
    part->unref();
    MshkHierarchy* child = nullptr;
    root->getChild(0, child);
    // The test has released its pointer to the part by now, yet the child fetched through the
    // parent still carries the same record.
    EXPECT_EQ(child->getClientData(), record);
    child->unref();
    EXPECT_FALSE(gone);
    root->unref();
    EXPECT_TRUE(gone);
}

TEST_F(MshkScene, TraverserVisitsEachNodeBeforeItsChildrenInOrder) {
    // a { b { d, e }, c }, with the part e shared as c's original.
    MshkAssembly* a = F::createAssembly("a", 0, -1);
    MshkAssembly* b = F::createAssembly("b", 0, -1);
    MshkPart* d = F::createPart("d", 0, -1);
    MshkPart* e = F::createPart("e", 0, -1);
    MshkInstance* c = F::createInstance(e, -1);
    c->setName("c");
    b->addChild(d);
    b->addChild(e);
    a->addChild(b);
    a->addChild(c);
    for (MshkRefCounted* held : std::initializer_list<MshkRefCounted*>{b, c, d, e})
        held->unref();

    struct Walk {
        std::string visited;
        std::string skip;
    };
    MshkTraverser* traverser = F::createTraverser();
    // The callback captures nothing; its state arrives through the data pointer given to traverse.
    // Returning 0 skips the node's children but not its siblings.
    traverser->setCallback([](MshkHierarchy* node, int depth, void* data) {
        auto& walk = *static_cast<Walk*>(data);
        const std::string name = node->getName().toUtf8();
        walk.visited += name + std::to_string(depth) + " ";
        return name == walk.skip ? 0 : 1;
    });
    Walk all;
    ASSERT_EQ(traverser->traverse(a, &all), 1);
    EXPECT_EQ(all.visited, "a0 b1 d2 e2 c1 ");
    Walk pruned{"", "b"};
    traverser->traverse(a, &pruned);
    // With b skipped, d and e go unvisited. Since e does not turn up below c either, the walk does
    // not pass from an instance to its original.
    EXPECT_EQ(pruned.visited, "a0 b1 c1 ");
    EXPECT_EQ(traverser->traverse(nullptr, &all), 0);
    traverser->unref();
    a->unref();
}

TEST_F(MshkScene, TraverserVisitsASharedNodeOnceWhereItIsFirstReached) {
    // Two assemblies on each level, both holding both of the next level's: 2^levels ways down
    // to the part at the bottom.
    constexpr int levels = 40;
    MshkPart* bottom = F::createPart("bottom", 0, -1);
    // Both entries are the same part, so each assembly on the lowest level is offered it twice.
    // The second addChild succeeds without adding a second child.
    std::vector<MshkHierarchy*> below{bottom, bottom};
    // Built from level 40 up to level 1, because the children have to exist before the assemblies
    // that hold them.
    for (int level = levels; level > 0; --level) {
        std::vector<MshkHierarchy*> here;
        for (const char* side : {"l", "r"}) {
            MshkAssembly* assembly =
                F::createAssembly((side + std::to_string(level)).c_str(), 0, -1);
            for (MshkHierarchy* child : below)
                assembly->addChild(child);
            here.push_back(assembly);
        }
        // Both assemblies of this level now hold the ones below, so the creator's references can
        // go. The bottom part is left out: it stands twice in the list but has only one creator's
        // reference, which is released after the loop.
        for (MshkHierarchy* held : below)
            if (held != bottom)
                held->unref();
        below = here;
    }
    bottom->unref();
    MshkAssembly* root = F::createAssembly("root", 0, -1);
    for (MshkHierarchy* held : below) {
        root->addChild(held);
        held->unref();
    }
    std::vector<std::string> visited;
    MshkTraverser* traverser = F::createTraverser();
    traverser->setCallback([](MshkHierarchy* node, int depth, void* data) {
        static_cast<std::vector<std::string>*>(data)->push_back(node->getName().toUtf8() + "@" +
                                                                std::to_string(depth));
        return 1;
    });
    ASSERT_EQ(traverser->traverse(root, &visited), 1);
    // The root, 2 x 40 assemblies and the bottom part: 82 visits.
    ASSERT_EQ(visited.size(), 2u * levels + 2);
    EXPECT_EQ(visited[0], "root@0");
    EXPECT_EQ(visited[1], "l1@1");
    // The walk goes straight down the left side, so index 40 is l40 at depth 40 and index 41 the
    // bottom part at depth 41. The right-hand assemblies follow on the way back up, from r40 to
    // r1, which makes r1 the last.
    EXPECT_EQ(visited[levels], "l" + std::to_string(levels) + "@" + std::to_string(levels));
    EXPECT_EQ(visited[levels + 1], "bottom@" + std::to_string(levels + 1));
    EXPECT_EQ(visited.back(), "r1@1");
    traverser->unref();
    root->unref();
}

TEST_F(MshkScene, EntitiesAreOfTheirTypeAndItsBases) {
    MshkPart* part = F::createPart("p", 0, -1);
    MshkAssembly* assembly = F::createAssembly("a", 0, -1);
    MshkPointLight* lamp = F::createPointLight();
    MshkInfiniteLight* sun = F::createInfiniteLight();
    MshkCylinderSet* cylinders = F::createCylinderSet(1, 0);
    EXPECT_TRUE(part->isOfType(MshkEntity::PART));
    EXPECT_TRUE(part->isOfType(MshkEntity::HIERARCHY));
    EXPECT_FALSE(part->isOfType(MshkEntity::ASSEMBLY));
    // Plain numbers rather than enumerators, so this test also holds the numeric type codes in
    // place: 35 fits an assembly and 36 does not, while 74 fits both kinds of light.
    EXPECT_TRUE(assembly->isOfType(35));
    EXPECT_FALSE(assembly->isOfType(36));
    EXPECT_TRUE(lamp->isOfType(74));
    EXPECT_TRUE(sun->isOfType(74));
    EXPECT_FALSE(sun->isOfType(MshkEntity::POINT_LIGHT));
    EXPECT_TRUE(cylinders->isOfType(MshkEntity::PRIM_SET));
    EXPECT_TRUE(cylinders->isOfType(MshkEntity::SHAPE));
    // A cylinder set is a shape but has no place among the vertex shapes; the plant adds it with
    // addPrimSet instead of addShape.
    EXPECT_FALSE(cylinders->isOfType(MshkEntity::VERTEX_SHAPE));
    for (MshkRefCounted* held :
         std::initializer_list<MshkRefCounted*>{part, assembly, lamp, sun, cylinders})
        held->unref();
}

TEST_F(MshkScene, ANodeHasOneTransformAndOneMaterialAndAnyNumberOfLights) {
    const float shift[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 0, 0, 1};
    const float lift[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 7, 0, 1};
    MshkAssembly* node = F::createAssembly("node", 0, -1);
    MshkTransform* first = F::createTransform(shift);
    MshkTransform* second = F::createTransform(lift);
    MshkMaterial* paint = F::createMaterial();
    MshkMaterial* other = F::createMaterial();
    MshkPointLight* lamp = F::createPointLight();
    MshkInfiniteLight* sun = F::createInfiniteLight();
    node->setTransform(first);
    node->addMaterial(paint);
    node->addAttribute(lamp);
    node->setTransform(second);
    node->addMaterial(other);
    node->addAttribute(sun);
    // Adding the same light again is refused with 0, unlike a repeated addChild, which returns 1
    // and changes nothing.
    EXPECT_EQ(node->addAttribute(sun), 0);
    EXPECT_EQ(node->numAttributes(MshkEntity::TRANSFORM), 1);
    EXPECT_EQ(node->numAttributes(MshkEntity::MATERIAL), 1);
    EXPECT_EQ(node->numAttributes(MshkEntity::LIGHT), 2);
    // One transform, one material and two lights. The replaced transform and material no longer
    // count.
    EXPECT_EQ(node->numAttributes(MshkEntity::ATTRIBUTE), 4);
    MshkTransform* held = nullptr;
    ASSERT_EQ(node->getTransform(held), 1);
    EXPECT_EQ(held, second);
    held->unref();
    MshkMaterial* material = nullptr;
    ASSERT_EQ(node->getMaterial(material), 1);
    EXPECT_EQ(material, other);
    material->unref();
    MshkAttribute* light = nullptr;
    // The index counts only attributes of the type asked for, in the order they were added: the
    // lamp is light 0 and the sun light 1, whatever else the node holds.
    ASSERT_EQ(node->getAttribute(1, MshkEntity::LIGHT, light), 1);
    EXPECT_EQ(light, sun);
    light->unref();
    // Past the last light the call returns 0 and also clears the pointer, which until then still
    // pointed at the released sun.
    EXPECT_EQ(node->getAttribute(2, MshkEntity::LIGHT, light), 0);
    EXPECT_EQ(light, nullptr);
    // Passing null takes the transform away; getTransform then reports 0.
    node->setTransform(nullptr);
    EXPECT_EQ(node->getTransform(held), 0);
    for (MshkRefCounted* object :
         std::initializer_list<MshkRefCounted*>{first, second, paint, other, lamp, sun, node})
        object->unref();
}

TEST_F(MshkScene, ATransformOrMaterialAddedAsAnAttributeTakesThePlaceOfTheNodesOwn) {
    const float shift[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 0, 0, 1};
    MshkAssembly* node = F::createAssembly("node", 0, -1);
    MshkTransform* first = F::createTransform(shift);
    // Both transforms have the same values, so only the pointer comparison below can tell which
    // one the node kept.
    MshkTransform* second = F::createTransform(shift);
    MshkMaterial* paint = F::createMaterial();
    MshkMaterial* other = F::createMaterial();
    node->setTransform(first);
    node->addMaterial(paint);
    // The general addAttribute returns 1 here and replaces the transform set before, so the count
    // stays at one, as it does for the material.
    EXPECT_EQ(node->addAttribute(second), 1);
    EXPECT_EQ(node->addAttribute(other), 1);
    EXPECT_EQ(node->numAttributes(MshkEntity::TRANSFORM), 1);
    EXPECT_EQ(node->numAttributes(MshkEntity::MATERIAL), 1);
    MshkTransform* transform = nullptr;
    ASSERT_EQ(node->getTransform(transform), 1);
    EXPECT_EQ(transform, second);
    transform->unref();
    MshkMaterial* material = nullptr;
    ASSERT_EQ(node->getMaterial(material), 1);
    EXPECT_EQ(material, other);
    material->unref();
    for (MshkRefCounted* object :
         std::initializer_list<MshkRefCounted*>{first, second, paint, other, node})
        object->unref();
}

TEST_F(MshkScene, AChildIsAddedOnceAndNeverUnderItself) {
    MshkAssembly* root = F::createAssembly("root", 0, -1);
    MshkAssembly* sub = F::createAssembly("sub", 0, -1);
    EXPECT_EQ(root->addChild(sub), 1);
    // A child already present counts as success, but the number of children stays at one.
    EXPECT_EQ(root->addChild(sub), 1);
    EXPECT_EQ(root->numChildren(), 1);
    EXPECT_EQ(sub->addChild(root), 0);
    EXPECT_EQ(root->addChild(root), 0);
    EXPECT_EQ(root->addChild(nullptr), 0);
    MshkInstance* ofRoot = F::createInstance(root, -1);
    // The loop would close through the instance: root holds sub, sub the instance, and the
    // instance leads back to root. Placing the instance directly under root is refused for the
    // same reason.
    EXPECT_EQ(sub->addChild(ofRoot), 0);
    EXPECT_EQ(root->addChild(ofRoot), 0);
    ofRoot->unref();
    EXPECT_EQ(root->removeChild(sub), 1);
    // The second removal finds nothing and returns 0.
    EXPECT_EQ(root->removeChild(sub), 0);
    sub->unref();
    root->unref();
}

TEST_F(MshkScene, NoChildLeadsBackToItsAssemblyThroughAnInstance) {
    // a holds an instance of b: an instance of a may not go into b.
    MshkAssembly* a = F::createAssembly("a", 0, -1);
    MshkAssembly* b = F::createAssembly("b", 0, -1);
    MshkInstance* ofB = F::createInstance(b, -1);
    ASSERT_EQ(a->addChild(ofB), 1);
    MshkInstance* ofA = F::createInstance(a, -1);
    // a reaches b through ofB, so b holding ofA would lead from a to b and back to a.
    EXPECT_EQ(b->addChild(ofA), 0);
    // x holds an instance of a: x may not go into a, nor into b below it.
    MshkAssembly* x = F::createAssembly("x", 0, -1);
    // The instance refused by b is accepted here, because nothing below a leads to x.
    ASSERT_EQ(x->addChild(ofA), 1);
    EXPECT_EQ(a->addChild(x), 0);
    // The longest of the loops: b to x, through ofA to a, and through ofB back to b.
    EXPECT_EQ(b->addChild(x), 0);
    EXPECT_EQ(a->numChildren(), 1);
    EXPECT_EQ(b->numChildren(), 0);
    // An assembly reached from both sides is shared, not looped.
    EXPECT_EQ(x->addChild(b), 1);
    for (MshkRefCounted* object : std::initializer_list<MshkRefCounted*>{a, b, ofA, ofB, x})
        object->unref();
}

TEST_F(MshkScene, PrimitivesMustMatchTheirSetsBindings) {
    // Each array holds data for four vertices, so every count used in the table stays within its
    // array.
    const float v[12] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0};
    const float n[12] = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 1};
    const float c[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 1, 1, 1};
    const float t[8] = {0, 0, 1, 0, 0, 1, 1, 1};
    struct Case {
        const char* what;
        int normalBinding, colorBinding, textureBinding;
        const float* vertices;
        int numVertices, numNormals, numColors, numUvs;
        int expected;
    };
    // A strip of four vertices has two facets, hence two colours for binding 2. A count of zero is
    // accepted even for bound data, but any other count must match: three normals for four
    // vertices are refused. A strip needs at least three vertices.
    const Case cases[] = {
        {"per vertex everything", 1, 1, 1, v, 4, 4, 4, 4, 1},
        {"one colour per strip", 1, 3, 0, v, 4, 4, 1, 0, 1},
        {"a colour per facet", 0, 2, 0, v, 4, 0, 2, 0, 1},
        {"unbound data is dropped", 0, 0, 0, v, 3, 3, 3, 3, 1},
        {"bound colours left out", 1, 3, 0, v, 3, 3, 0, 0, 1},
        {"too few normals", 1, 0, 0, v, 4, 3, 0, 0, 0},
        {"two colours for one strip", 1, 3, 0, v, 4, 4, 2, 0, 0},
        {"no uvs for a texture", 0, 0, 1, v, 3, 0, 0, 0, 1},
        {"four uvs for three vertices", 0, 0, 1, v, 3, 0, 0, 4, 0},
        {"two vertices", 0, 0, 0, v, 2, 0, 0, 0, 0},
    };
    for (const Case& k : cases) {
        MshkTriStripSet* strips =
            F::createTriStripSet(k.normalBinding, k.colorBinding, k.textureBinding);
        EXPECT_EQ(strips->addPrimitive(k.vertices, k.numVertices, n, k.numNormals, c, k.numColors,
                                       t, k.numUvs),
                  k.expected)
            << k.what;
        // The expected value does double duty: an accepted call returns 1 and leaves one
        // primitive, a refused one returns 0 and leaves none.
        EXPECT_EQ(strips->numPrimitives(), k.expected) << k.what;
        strips->unref();
    }
    float broken[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    // Element 4 is the y of the second vertex; one value that is not a number is enough to refuse
    // the whole primitive.
    broken[4] = std::numeric_limits<float>::quiet_NaN();
    MshkTriStripSet* strips = F::createTriStripSet(0, 0, 0);
    EXPECT_EQ(strips->addPrimitive(broken, 3, nullptr, 0, nullptr, 0, nullptr, 0), 0);
    EXPECT_EQ(strips->addPrimitive(nullptr, 3, nullptr, 0, nullptr, 0, nullptr, 0), 0);
    strips->unref();
    // The binding codes run from 0 to 3, so 4 and -1 yield no set at all.
    EXPECT_EQ(F::createTriStripSet(4, 0, 0), nullptr);
    EXPECT_EQ(F::createPolygonSet(0, -1, 0), nullptr);
}

TEST_F(MshkScene, FinishMergesVerticesThatAreEqualInEveryDatum) {
    MshkTriStripSet* strips = F::createTriStripSet(0, 3, 0);
    const float first[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    // Starts with the last two vertices of the first strip and brings one new position, (1, 1, 0).
    const float second[9] = {1, 0, 0, 0, 1, 0, 1, 1, 0};
    const float red[3] = {1, 0, 0};
    const float green[3] = {0, 1, 0};
    strips->addPrimitive(first, 3, nullptr, 0, red, 1, nullptr, 0);
    strips->addPrimitive(second, 3, nullptr, 0, red, 1, nullptr, 0);
    // The same positions as the strip before but in green. The strip's colour counts as part of
    // each vertex, so none of the three merges: the two red strips need 3 + 1 vertices and this
    // one adds 3.
    strips->addPrimitive(second, 3, nullptr, 0, green, 1, nullptr, 0);
    ASSERT_EQ(strips->finish(), 1);
    const auto& set = static_cast<const JtTriStripSet&>(strips->object());
    // Two red strips share two vertices; the green one shares nothing.
    EXPECT_EQ(set.mesh().numVertices(), 4 + 3);
    EXPECT_EQ(set.mesh().numPrimitives(), 3);
    const std::span<const std::int32_t> secondStrip = set.mesh().primitive(1);
    // After merging, the second strip's first two indices are the first strip's second and third,
    // so the strips are joined by index and not merely by equal positions.
    EXPECT_EQ(secondStrip[0], set.mesh().primitive(0)[1]);
    EXPECT_EQ(secondStrip[1], set.mesh().primitive(0)[2]);
    strips->unref();
}

TEST_F(MshkScene, FailedExportSaysWhyAndReportsNoSuccess) {
    TempFolder folder;
    MshkAssembly* unnamed = F::createAssembly("", 0, -1);
    MshkAssembly* named = F::createAssembly("line", 0, -1);
    MshkCADExporter* exporter = F::createCADExporter();
    // The folder does not exist and the exporter does not create it, so opening the file fails.
    exporter->setOutputDirectory((folder / "missing").string().c_str());
    EXPECT_EQ(exporter->exportRoot(named), 0);
    EXPECT_NE(exporter->lastError().find("cannot open"), std::string::npos);
    // The reason is also posted to the error stream, which the fixture catches.
    EXPECT_NE(errors.str().find(exporter->lastError()), std::string::npos);
    // The directory is valid from here on, which leaves the empty name as the reason for the next
    // refusal.
    exporter->setOutputDirectory(folder.path().string().c_str());
    EXPECT_EQ(exporter->exportRoot(unnamed), 0);
    EXPECT_NE(exporter->lastError().find("no name"), std::string::npos);
    EXPECT_EQ(exporter->exportRoot(nullptr), 0);
    exporter->unref();
    unnamed->unref();
    named->unref();
}

TEST_F(MshkScene, FileNameLosesTheCleansedCharactersAndStaysInItsFolder) {
    TempFolder folder;
    MshkCADExporter* exporter = F::createCADExporter();
    exporter->setOutputDirectory(folder.path().string().c_str());
    // The cleanse string outlasts the test and TearDown does not reset it, so it is saved here and
    // put back below.
    MshkString saved;
    F::getCleanseString(saved);
    F::setCleanseString("#");
    MshkAssembly* root = F::createAssembly("../up#1", 0, -1);
    ASSERT_EQ(exporter->exportRoot(root), 1) << exporter->lastError();
    // The # is replaced because the cleanse string names it, the slash although it does not. The
    // dots stay, but without a slash they no longer lead out of the folder.
    EXPECT_EQ(exporter->lastPath(), (folder / ".._up_1.jt").string());
    EXPECT_TRUE(std::filesystem::exists(folder / ".._up_1.jt"));
    F::setCleanseString(saved);
    root->unref();
    exporter->unref();
}

TEST_F(MshkScene, MessagesGoOnlyToTheStreamsTheFilterShows) {
    // Hidden by the default filter, while the build error after it gets through.
    MshkInfo::post(MshkInfo::TRACE) << "hidden trace\n";
    MshkInfo::post(MshkInfo::BUILD_ERROR) << "shown error\n";
    // The filter is a mask of kinds joined by bits. It replaces the old one whole, so the error
    // kinds have to be named again next to TRACE.
    MshkInfo::setFilter(MshkInfo::ERROR_STREAM | MshkInfo::BUILD_ERROR | MshkInfo::WARNING |
                        MshkInfo::TRACE);
    MshkInfo::post(MshkInfo::TRACE) << "shown trace\n";
    // Errors go to the first stream given to setOutput and traces to the second.
    EXPECT_EQ(errors.str(), "shown error\n");
    EXPECT_EQ(messages.str(), "shown trace\n");
}

TEST_F(MshkScene, NothingIsMadeWhileTheToolkitIsNotRunning) {
    F::fini();
    EXPECT_EQ(F::createAssembly("a", 0, -1), nullptr);
    EXPECT_EQ(F::createCADExporter(), nullptr);
    EXPECT_EQ(F::createProperty("k", 1, 1, 1), nullptr);
    // Started again so that TearDown's fini has a running toolkit to stop, and to show that the
    // factory works after a restart.
    F::init(0, 0, nullptr);
    MshkAssembly* made = F::createAssembly("a", 0, -1);
    EXPECT_NE(made, nullptr);
    made->unref();
}

TEST_F(MshkScene, ToolkitTextsComeBackAsCopiesTheCallerGivesBack) {
    const std::int64_t held = JtPlatform::memoryInUse();
    // The second letter is given as its two UTF-8 bytes. In UTF-16 it is a single unit, so the
    // length is 10 although the input has 11 bytes.
    MshkString name("F\xC3\xB6rderband");
    char16_t* text = nullptr;
    std::int32_t length = 0;
    ASSERT_EQ(name.getString(text, length), 1);
    EXPECT_EQ(std::u16string(text), u"F\u00F6rderband");
    EXPECT_EQ(length, 10);
    EXPECT_GT(JtPlatform::memoryInUse(), held);
    F::deleteMemory(text);
    // The count is back at its start while name still lives, so only the copy handed out by
    // getString was counted.
    EXPECT_EQ(JtPlatform::memoryInUse(), held);
}

} // namespace

namespace {

TEST_F(MshkScene, BrepEntitiesRefuseShapesTheirDegreeAndCountDoNotAllow) {
    EXPECT_EQ(F::createXYZCurve(0, 2), nullptr);
    // A curve of degree 2 needs three control points and has two. The surface below fails in the
    // same way in one of its directions.
    EXPECT_EQ(F::createUVCurve(2, 2), nullptr);
    EXPECT_EQ(F::createNURBSSurface(1, 2, 2, 2), nullptr);
    EXPECT_EQ(F::createNURBSSurface(1, 1, -2, 2), nullptr);
    // Each count is only 2048, but together they ask for 2^22 points, so the product is limited
    // too. The curve is refused at 2^20 + 1 points.
    EXPECT_EQ(F::createNURBSSurface(1, 1, 1 << 11, 1 << 11), nullptr);
    EXPECT_EQ(F::createXYZCurve(1, (1 << 20) + 1), nullptr);
    MshkXYZCurve* curve = F::createXYZCurve(1, 2);
    // The third knot falls back from 1 to 0; repeated knots, as in rising, are allowed.
    const double falling[4] = {0, 1, 0, 1};
    const double rising[4] = {0, 0, 1, 1};
    // The second point has weight 0, the last of its four numbers.
    const double noWeight[8] = {0, 0, 0, 1, 1, 0, 0, 0};
    const double infinite[8] = {0, 0, 0, 1, std::numeric_limits<double>::infinity(), 0, 0, 1};
    EXPECT_EQ(curve->setKnotVector(falling), 0);
    EXPECT_EQ(curve->setKnotVector(rising), 1);
    EXPECT_EQ(curve->setControlPoints(noWeight), 0);
    EXPECT_EQ(curve->setControlPoints(infinite), 0);
    EXPECT_EQ(curve->setControlPoints(nullptr), 0);
    // None of the three refused calls left any points behind.
    EXPECT_TRUE(static_cast<const JtNurbsCurve&>(curve->object()).controlPoints().empty());
    MshkCoedge* coedge = F::createCoedge(-1);
    // A sense of 0 gives no direction and is refused; buildBrep relies on -1 being accepted.
    EXPECT_EQ(coedge->setSense(0), 0);
    EXPECT_EQ(coedge->setEdge(nullptr), 0);
    coedge->unref();
    curve->unref();
}

TEST_F(MshkScene, ShapeArraysCountInTheToolkitsMemoryUntilReleased) {
    const std::int64_t held = JtPlatform::memoryInUse();
    MshkPolygonSet* polygons = F::createPolygonSet(0, 0, 0);
    const float triangle[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    ASSERT_EQ(polygons->addPrimitive(triangle, 3, nullptr, 0, nullptr, 0, nullptr, 0), 1);
    // At least the nine floats of the triangle must be counted. The bound is a lower one, as the
    // set may take more memory for itself.
    EXPECT_GE(JtPlatform::memoryInUse(), held + static_cast<std::int64_t>(sizeof triangle));
    polygons->unref();
    EXPECT_EQ(JtPlatform::memoryInUse(), held);
}

} // namespace
