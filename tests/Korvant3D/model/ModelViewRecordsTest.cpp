/*
 * Checks how the open model windows are stored in the root object and opened again from there.
 * Storing writes a camera record and a parameter string per window into two root attributes, which
 * belong together by index. Reopening goes through the records, calls back to open a window on the
 * recorded object and then calls back to raise windows in stacking order. The tests put callbacks
 * that note their arguments in place of real windows, and the first test also sends the records
 * through the model's text in between.
 */
#include "Korvant3D/model/ModelViewRecords.h"

#include "Korvant3D/model/AttrCameraDataArray.h"
#include "Korvant3D/model/AttrStringArray.h"
#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/ObjectStreamBlock.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/scene/OptViewList.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class ModelWindows : public ::testing::Test {
protected:
    void SetUp() override {
        // Counted before the tree is created, so TearDown can tell whether deleting the root
        // released all of it.
        liveAtStart = GraphObject::liveObjectCount();
        root = RootObject::createRoot(true);
        line = Network3D::createNetworkObject(root, nullptr, 4);
        line->setName("Line");
        cell = Network3D::createNetworkObject(line, nullptr, 4);
        cell->setName("Cell");
    }
    void TearDown() override {
        // The list was given plain pointers to the views, so they are taken out before the views
        // and the objects they show are gone.
        for (const std::unique_ptr<OptView>& view : views)
            OptViewList::remove(view.get());
        delete currentRoot;
        currentRoot = nullptr;
        EXPECT_EQ(GraphObject::liveObjectCount(), liveAtStart);
    }

    void openView(GraphObject* shown) {
        // The size is read before the view is added, so the mask bits run 1, 2, 4 in the order of
        // opening.
        views.push_back(std::make_unique<OptView>(1u << views.size(), shown));
        OptViewList::add(views.back().get());
    }
    std::string writeRoot(KeywordTextFile& file) const {
        return file.write([this](ObjFileWriter& writer) {
            writer.beginBlock("Root");
            root->writeToStream(writer);
            writer.endBlock();
        });
    }
    // Refers to the vector inside the root's attribute, so a reference taken before the root is
    // replaced must not be used afterwards.
    std::vector<CameraData>& records() const {
        return const_cast<std::vector<CameraData>&>(
            static_cast<AttrCameraDataArray*>(root->attribute(RootObject::lastViewpointAttribute))
                ->value());
    }
    void setRecords(const std::vector<CameraData>& viewpoints) {
        static_cast<AttrCameraDataArray*>(root->attribute(RootObject::lastViewpointAttribute))
            ->set(viewpoints);
    }
    AttrStringArray& params() const {
        return *static_cast<AttrStringArray*>(root->attribute(RootObject::viewParamAttribute));
    }

    // Opens windows that answer as `answer` tells, noting what they were opened on.
    int reopen(const std::array<int, 4>& version = {},
               const ModelViewRecords::OpenedWindow& answer = {true}, int failAt = -1) {
        // The calls are added to the lists and not cleared first, so a second reopen in the same
        // test extends them.
        return ModelViewRecords::reopenModelWindows(
            *root, version, 0,
            [&](GraphObject& object, const CameraData& record, std::optional<bool> grid,
                int index) {
                openedOn.push_back(&object);
                openedPaths.push_back(record.scenePath);
                grids.push_back(grid);
                ModelViewRecords::OpenedWindow window = answer;
                // failAt overrides the answer's opened flag and nothing else; its default of -1
                // matches no index, so then every window opens.
                window.opened = index != failAt;
                return window;
            },
            [&](int index) { broughtToTop.push_back(index); });
    }

    int liveAtStart = 0;
    RootObject* root = nullptr;
    Network3D* line = nullptr;
    Network3D* cell = nullptr;
    std::vector<std::unique_ptr<OptView>> views;
    std::vector<GraphObject*> openedOn;
    std::vector<std::string> openedPaths;
    std::vector<std::optional<bool>> grids;
    std::vector<int> broughtToTop;
};

// An empty path stands for the root object itself.
CameraData stackedAt(int zOrder, const char* path = "") {
    CameraData record;
    record.zOrder = zOrder;
    record.scenePath = path;
    return record;
}

TEST_F(ModelWindows, TheRecordsOfThreeWindowsReadBackInOrderAndStackAsTheyWere) {
    openView(cell);
    openView(root);
    openView(line);
    // The window in front was the last one opened, the cell's lay at the back.
    const int stacking[] = {2, 1, 0};
    ModelViewRecords::storeOpenWindows(*root, [&](const OptView& view) {
        ModelViewRecords::WindowState state;
        // Turns the mask bits 1, 2 and 4 into 0, 1 and 2. The values below depend on that number,
        // so a record that changed places would be noticed after reading back.
        const int i = view.maskBit() == 1 ? 0 : view.maskBit() == 2 ? 1 : 2;
        state.viewpoint.zOrder = stacking[i];
        state.viewpoint.windowLeft = 100 * i;
        state.viewpoint.position = {1.0 * i, 2, 3};
        state.gridShown = i == 1;
        return state;
    });
    ASSERT_EQ(records().size(), 3u);
    // The second field follows gridShown, which is set for the root's window alone.
    EXPECT_EQ(params().value(),
              (std::vector<std::string>{"0;0;1;00;7;", "0;1;1;00;7;", "0;0;1;00;7;"}));

    // The model's text of the root, read into a fresh model: the frames and both settings.
    KeywordTextFile first;
    const std::string written = writeRoot(first);
    // As a model's 3D text holds it: with the 3D data version its point clouds are read by.
    std::string header = KeywordTextFile::header("18.0.0");
    // Inserted before the header's last character, so that character still ends the header.
    header.insert(header.size() - 1, " Common: 1.7.1.1");
    first.writeText(header + written);
    // The views refer to objects of the root that is deleted next, so they go first. From here on
    // the written text is the only source of the records.
    for (const std::unique_ptr<OptView>& view : views)
        OptViewList::remove(view.get());
    views.clear();
    delete root;
    root = RootObject::createRoot(true);
    ObjFileReader& reader = first.read();
    ASSERT_STREQ(reader.peekKeyword(), "Root");
    reader.consumeKeyword();
    // The mode is global, so it is set for the reading alone and put back right after it.
    engineMode = engineModeReading3DText;
    EXPECT_EQ(root->readFromStream(reader), ObjectStreamBlock::endOfModel);
    engineMode = engineModeNormal;
    // Origins and pending name attributes are settled once the whole tree has been read, before it
    // is written again and searched by path.
    ObjectStreamBlock::resolveOriginsBelow(*root);
    ObjectStreamBlock::applyPendingNameAttributes();
    KeywordTextFile second;
    EXPECT_EQ(writeRoot(second), written);
    GraphObject* readCell = root->findByPath("Line.Cell");
    GraphObject* readLine = root->findByPath("Line");
    ASSERT_NE(readCell, nullptr);
    EXPECT_TRUE(readCell->isMemberOf(Network3D::myClass));

    EXPECT_EQ(reopen(), 3);
    EXPECT_EQ(openedPaths, (std::vector<std::string>{"Line.Cell", "", "Line"}));
    EXPECT_EQ(openedOn, (std::vector<GraphObject*>{readCell, root, readLine}));
    EXPECT_EQ(grids, (std::vector<std::optional<bool>>{false, true, false}));
    EXPECT_EQ(records()[1].windowLeft, 100);
    EXPECT_EQ(records()[2].position, (DCoordinate3d{2, 2, 3}));
    // Topmost last: the line's window (place 0) ends in front.
    EXPECT_EQ(broughtToTop, (std::vector<int>{0, 1, 2}));
}

TEST_F(ModelWindows, AtMost32WindowsOpenAndALostFrameOpensOnTheRoot) {
    // Forty records exceed the limit of 32, and no object has the path Line.Gone, so the limit and
    // the fallback to the root are tested together.
    std::vector<CameraData> many(40, stackedAt(0, "Line.Gone"));
    setRecords(many);
    EXPECT_EQ(reopen(), 32);
    EXPECT_EQ(openedOn.size(), 32u);
    EXPECT_EQ(openedOn.front(), root);
    // The view parameters follow the windows reopened, each as the default.
    EXPECT_EQ(params().value().size(), 32u);
    EXPECT_EQ(grids.front(), false);
    // All shared place 0: only the last of them comes to the top.
    EXPECT_EQ(broughtToTop, (std::vector<int>{31}));
}

TEST_F(ModelWindows, AWindowThatDoesNotOpenEndsTheReopening) {
    setRecords({stackedAt(1), stackedAt(0), stackedAt(2)});
    // Both strings end before the second field, so the grid setting is unknown and is passed on as
    // an empty optional instead of false.
    params().set({"0;", "0"});
    // The opener is called for records 0 and 1 and the third is not tried. The result counts the
    // windows that opened, not the attempts.
    EXPECT_EQ(reopen({}, {true}, 1), 1);
    EXPECT_EQ(openedOn.size(), 2u);
    EXPECT_EQ(grids, (std::vector<std::optional<bool>>{std::nullopt, std::nullopt}));
    // Only the record before the failing one is stacked.
    EXPECT_TRUE(broughtToTop.empty());
    // The failure dropped no record: the same root opens all three on the next attempt.
    EXPECT_EQ(reopen({}, {true}, -1), 3);
}

TEST_F(ModelWindows, FramesOfOlderModelsTakeTheirViewOptionsFromTheirWindows) {
    struct Case {
        std::array<int, 4> version;
        std::uint32_t expected;
    };
    // With all flags on, an option missing from the result was held back by the version and not by
    // the window.
    const ModelViewRecords::OpenedWindow window{true, true, true, true};
    const std::uint32_t start =
        NetworkViewOptions::namesVisible | NetworkViewOptions::connectionsVisible;
    const Case cases[] = {
        {{1, 6, 14, 9},
         start | NetworkViewOptions::gridVisible | NetworkViewOptions::shadowsVisible |
             NetworkViewOptions::planningView},
        {{1, 6, 15, 0}, start | NetworkViewOptions::planningView},
        {{1, 6, 16, 1}, start},
        {{}, start},
    };
    for (const Case& c : cases) {
        // Puts the options back to the start value, so bits taken over in one case cannot carry
        // into the next.
        line->setViewOptions({start});
        setRecords({stackedAt(0, "Line")});
        reopen(c.version, window);
        EXPECT_EQ(line->viewOptions().word, c.expected) << c.version[2] << "." << c.version[3];
    }
}

} // namespace
