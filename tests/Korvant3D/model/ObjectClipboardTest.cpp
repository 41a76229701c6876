/*
 * Checks how 3D objects are copied, cut and pasted through the clipboard of the model's root. The
 * fixture builds a fresh tree for each test: an object goes from a frame into the clipboard and
 * from there into a target, and the tests read child names, positions and status texts to see what
 * happened. Later tests cover which origins a target accepts and how links to core objects change
 * the outcome. Tests that make core objects unbind and destroy them before the fixture deletes the
 * root.
 */
#include "Korvant3D/model/ObjectClipboard.h"

#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/Clipboard.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/NwObjFolder3D.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/shell/Engine3dFacade.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "tests/Korvant3D/model/OwnEngineState.h"
#include "tests/Korvant3D/model/StatusTextRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A model of two frames and a folder, with 3D-only objects in the first frame.
class ClipboardOf3DObjects : public ::testing::Test {
protected:
    void SetUp() override {
        // Taken before the root exists, so the root and whatever it brings along count as leaks if
        // they outlive TearDown.
        liveAtStart = GraphObject::liveObjectCount();
        root = RootObject::createRoot(true);
        first = Network3D::createNetworkObject(root, nullptr, 4);
        first->setName("First");
        second = Network3D::createNetworkObject(root, nullptr, 4);
        second->setName("Second");
        folder = NwObjFolder3D::createFolderObject(root, nullptr, 4);
        folder->setName("Lib");
        table = placed(first, "Table", {1, 2, 0});
    }
    // Deleting the root has to take frames, clipboard content and pasted copies with it, since the
    // tests delete none of these themselves.
    void TearDown() override {
        delete currentRoot;
        EXPECT_EQ(GraphObject::liveObjectCount(), liveAtStart);
    }

    GraphObject* placed(GraphObject* parent, const char* name, const DCoordinate3d& position) {
        GraphObject* made = StationaryObject::create<StationaryObject>(parent, nullptr, 4);
        made->setName(name);
        positionOf(made).setQuietly(position);
        return made;
    }
    // The object must have a position attribute: the result is cast and dereferenced without a
    // check.
    static Attribute_Coordinate& positionOf(GraphObject* object) {
        return *static_cast<Attribute_Coordinate*>(
            object->attribute(GraphObject::positionAttribute));
    }
    // Follows the sibling chain, so names come in child order and duplicates are kept, which lets
    // the tests use the size as a count. A parent without children gives an empty vector.
    std::vector<std::string> namesIn(const GraphObject* parent) const {
        std::vector<std::string> names;
        for (GraphObject* child = parent->firstChild(); child; child = child->nextSibling())
            names.push_back(child->getName());
        return names;
    }
    Clipboard& clipboard() const { return *root->clipboard(); }

    int liveAtStart = 0;
    RootObject* root = nullptr;
    GraphObject* first = nullptr;
    GraphObject* second = nullptr;
    GraphObject* folder = nullptr;
    GraphObject* table = nullptr;
    // Texts pile up over the calls of a test, so a test that checks what a paste reports clears
    // the text of the copy first.
    StatusTextRecorder status;
};

TEST_F(ClipboardOf3DObjects, ACopyGoesIntoTheClipboardUnderTheObjectsNameAndIsReported) {
    const std::string path = table->getPath();
    ObjectClipboard::copyToClipboard(table, false);
    // An ASSERT, because the position check below dereferences the first child of the clipboard.
    ASSERT_EQ(namesIn(&clipboard()), (std::vector<std::string>{"Table"}));
    EXPECT_EQ(namesIn(first), (std::vector<std::string>{"Table"})) << "the original stays";
    EXPECT_EQ(positionOf(clipboard().firstChild()).value(), (DCoordinate3d{1, 2, 0}));
    EXPECT_EQ(status.texts,
              (std::vector<std::string>{"The object '" + path + "' has been copied."}));
}

TEST_F(ClipboardOf3DObjects, ACutDeletesTheObjectAndItsCopyKeepsTheName) {
    // The path is copied into a string first: the cut deletes the table, and the message is
    // compared after that.
    const std::string path = table->getPath();
    ObjectClipboard::copyToClipboard(table, true);
    EXPECT_EQ(first->firstChild(), nullptr);
    EXPECT_EQ(namesIn(&clipboard()), (std::vector<std::string>{"Table"}));
    EXPECT_EQ(status.texts, (std::vector<std::string>{"The object '" + path + "' has been cut."}));
}

TEST_F(ClipboardOf3DObjects, APasteCopiesTheContentAtItsPlaceFreeOfOriginsAndReportsIt) {
    ObjectClipboard::copyToClipboard(table, false);
    status.texts.clear();
    ObjectClipboard::pasteInto(second, 1);
    ASSERT_EQ(namesIn(second), (std::vector<std::string>{"Table"}));
    GraphObject* pasted = second->firstChild();
    EXPECT_EQ(positionOf(pasted).value(), (DCoordinate3d{1, 2, 0}));
    // The pasted object must not derive from the clipboard's object, which the next transfer
    // removes.
    EXPECT_FALSE(pasted->hasRealOrigin());
    EXPECT_EQ(namesIn(&clipboard()), (std::vector<std::string>{"Table"}))
        << "the clipboard keeps its content for the next paste";
    // The message gives the pasted object by its bare name but the target by its path.
    EXPECT_EQ(status.texts, (std::vector<std::string>{"The object 'Table' has been pasted into "
                                                      "the object '" +
                                                      std::string(second->getPath()) + "'."}));
}

TEST_F(ClipboardOf3DObjects, AMultiplePasteOfThreeLaysTheCopiesOneTwoAndThreeOffsetsAway) {
    OwnEngineState engine;
    // Copy n lies n offsets from the source, so even the first is moved: from {1, 2, 0}, one
    // offset gives {3, 2.5, 0}, two give {5, 3, 0} and three give {7, 3.5, 0}. These values are
    // exact in binary, so comparing with == works.
    engine.multiPasteOffset = {2.0, 0.5, 0.0};
    ObjectClipboard::copyToClipboard(table, false);
    ObjectClipboard::pasteInto(second, 3);
    std::vector<DCoordinate3d> positions;
    for (GraphObject* child = second->firstChild(); child; child = child->nextSibling())
        positions.push_back(positionOf(child).value());
    EXPECT_EQ(positions, (std::vector<DCoordinate3d>{{3, 2.5, 0}, {5, 3, 0}, {7, 3.5, 0}}));
    EXPECT_EQ(namesIn(second).size(), 3u);
}

TEST_F(ClipboardOf3DObjects, NothingOfTheClipboardIsPastedIntoAFolder) {
    ObjectClipboard::copyToClipboard(table, false);
    status.texts.clear();
    // A refused paste is silent: it makes no child and reports no text.
    ObjectClipboard::pasteInto(folder, 1);
    EXPECT_EQ(folder->firstChild(), nullptr);
    EXPECT_TRUE(status.texts.empty());
}

TEST_F(ClipboardOf3DObjects, AMapRecordsTheCopyOfEachClipboardObjectWithItsOffset) {
    ObjectClipboard::copyToClipboard(table, false);
    ObjectClipboard::PasteMap map;
    map.offset = {0, 0, 1};
    ObjectClipboard::pasteClipboardContent(map, second);
    // The map is keyed by the object in the clipboard, not by the table it was copied from. The
    // lookup gives the address of the stored pointer, or null without an entry, hence the ASSERT
    // before it is dereferenced.
    GraphObject* const* copy = map.copies.find(clipboard().firstChild());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(*copy, second->firstChild());
    EXPECT_EQ(positionOf(*copy).value(), (DCoordinate3d{1, 2, 1}));
}

TEST_F(ClipboardOf3DObjects, NeitherTheRootNorWhatTheClipboardHoldsIsCopiedAgain) {
    ObjectClipboard::copyToClipboard(root, false);
    EXPECT_EQ(clipboard().firstChild(), nullptr);
    ObjectClipboard::copyToClipboard(table, false);
    // Were the clipboard's own object accepted as a source, a second "Table" would appear beside
    // it; the count of 1 shows the refusal.
    ObjectClipboard::copyToClipboard(clipboard().firstChild(), false);
    EXPECT_EQ(namesIn(&clipboard()).size(), 1u);
    ObjectClipboard::pasteInto(clipboard().firstChild(), 1);
    EXPECT_EQ(clipboard().firstChild()->firstChild(), nullptr) << "nothing is pasted inside it";
    EXPECT_EQ(namesIn(&clipboard()).size(), 1u);
}

TEST_F(ClipboardOf3DObjects, ANewTransferEmptiesTheClipboard) {
    ObjectClipboard::copyToClipboard(table, false);
    // The transfer clears the clipboard even though nothing is copied afterwards, and the original
    // in the frame is not touched.
    ObjectClipboard::beginClipboardTransfer(nullptr);
    EXPECT_EQ(clipboard().firstChild(), nullptr);
    EXPECT_EQ(namesIn(first), (std::vector<std::string>{"Table"}));
}

TEST_F(ClipboardOf3DObjects, TheFacadesResetEmptiesTheClipboard) {
    ObjectClipboard::copyToClipboard(table, false);
    // Copies add up: the second call does not replace the first, and the equal name is no
    // obstacle.
    ObjectClipboard::copyToClipboard(table, false);
    ASSERT_EQ(namesIn(&clipboard()).size(), 2u);
    GetVantrix3dAPI()->resetClipboard();
    EXPECT_EQ(clipboard().firstChild(), nullptr);
}

TEST_F(ClipboardOf3DObjects, OriginsOfObjectsWithoutCoreObjectsAreAcceptableOutsideFolders) {
    EXPECT_TRUE(ObjectClipboard::isAcceptableOrigin(&clipboard(), folder));
    EXPECT_TRUE(ObjectClipboard::isAcceptableOrigin(table, second));
    EXPECT_TRUE(ObjectClipboard::isAcceptableOrigin(table, folder))
        << "neither is bound to a core object";
}

// The first argument is the origin, the second the target. With both bound the core decides; with
// only the origin bound the answer is no; with only the target bound it is no for the folder but
// yes for the frame.
TEST_F(ClipboardOf3DObjects, ABoundOriginIsAcceptableWhereTheCoreLetsTheTargetAdoptIt) {
    auto* library = new NwObjFolder("Lib", true);
    auto* stationClass = new NwObjFolder("Station", true);
    auto* plain = new NwObjFolder("Plain", true);
    folder->linkCoreObject(library, false);
    table->linkCoreObject(stationClass, false);
    // Compared with the core's own answer instead of a fixed value, so the test holds whichever
    // way the core decides.
    EXPECT_EQ(ObjectClipboard::isAcceptableOrigin(table, folder), library->canAdopt(stationClass));
    EXPECT_FALSE(ObjectClipboard::isAcceptableOrigin(table, second))
        << "a target without core object takes no bound origin";
    EXPECT_FALSE(ObjectClipboard::isAcceptableOrigin(second, folder))
        << "a bound folder takes no origin without core object";
    second->linkCoreObject(plain, false);
    EXPECT_TRUE(ObjectClipboard::isAcceptableOrigin(first, second));
    // Unbinding comes before destroying, so that no 3D object still refers to a core object that
    // is gone when the root is deleted.
    for (GraphObject* bound : {folder, table, second})
        bound->unbindCoreObject();
    for (NwObjFolder* core : {library, stationClass, plain})
        core->destroyNow();
}

TEST_F(ClipboardOf3DObjects, AClipboardObjectBoundToACoreObjectIsLeftToTheCore) {
    ObjectClipboard::copyToClipboard(table, false);
    auto* core = new NwObjFolder("Table", true);
    // The link alone makes the difference: the same paste without it gives the frame a child.
    clipboard().firstChild()->linkCoreObject(core, false);
    ObjectClipboard::pasteInto(second, 1);
    EXPECT_EQ(second->firstChild(), nullptr);
    clipboard().firstChild()->unbindCoreObject();
    core->destroyNow();
}

} // namespace
