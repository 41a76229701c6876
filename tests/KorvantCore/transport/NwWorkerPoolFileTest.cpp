/*
 * Loads frames from hand-written object text in which worker pools contain worker blocks, then
 * checks who owns the workers. Each case's text is wrapped into a complete file, read and adopted
 * by the root, and the pools found in the frame are compared by position with the expected worker
 * counts. One test then resets the pools and expects empty lists before the frame goes; the other
 * deletes the frame while the workers are still listed.
 */
#include "KorvantCore/broker/WorkerExporter.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/registry/ClassFactory.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/SavedObjectTable.h"
#include "KorvantCore/transport/NwWorker.h"
#include "KorvantCore/transport/NwWorkerPool.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/frames/FrameFixture.h"
#include "tests/support/KeywordTextFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Pool blocks holding workers' blocks of their own; each worker must end up listed by exactly
// one pool, which deletes it.
struct NestedWorkersCase {
    const char* name;
    const char* nodes;
    // Expected worker count per pool, in child order; its length is also the number of pools that
    // must be read. {1, 0} means the first pool keeps its worker and the second lists none.
    std::vector<std::size_t> listed;
    // Text the console must contain; when empty, the console is not checked.
    const char* note;
};

std::ostream& operator<<(std::ostream& out, const NestedWorkersCase& c) {
    return out << c.name;
}

class NestedWorkersTest : public FrameTest, public testing::WithParamInterface<NestedWorkersCase> {
protected:
    void TearDown() override {
        // The table is reached through a static call, not through the fixture, so it is released
        // here before another case uses a number such as 6 again.
        ObjFileReader::savedObjects().release();
        FrameTest::TearDown();
    }
    // The frame block as a model load reads it: read, relocate, complete, placed in the root.
    Network* loadFrame(const std::string& nodes) {
        file.writeText(KeywordTextFile::header("18.0.2") + "\nNetwork {\n" + nodes + "\n}\n");
        NwObj* read = file.readBlock();
        if (!read)
            return nullptr;
        root->adopt(read, false);
        // The cast holds because the outermost block written above is a Network.
        return static_cast<Network*>(read);
    }
    static std::vector<NwWorkerPool*> pools(Network& frame) {
        std::vector<NwWorkerPool*> found;
        for (std::int32_t i = 0; i < frame.childCount(); ++i)
            if (auto* pool = dynamic_cast<NwWorkerPool*>(frame.childAt(i)))
                found.push_back(pool);
        return found;
    }

    KeywordTextFile file;
};

TEST_P(NestedWorkersTest, EachWorkerIsListedByOnePoolAndGoesAtTheReset) {
    Network* frame = loadFrame(GetParam().nodes);
    ASSERT_NE(frame, nullptr);
    const std::vector<NwWorkerPool*> read = pools(*frame);
    // Must stop the test on a mismatch, since the loop below indexes the expected counts by pool.
    ASSERT_EQ(read.size(), GetParam().listed.size()) << console.output;
    std::vector<const NwWorker*> seen;
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i]->assignedWorkers().size(), GetParam().listed[i]) << console.output;
        for (const NwWorker* worker : read[i]->assignedWorkers()) {
            EXPECT_EQ(worker->exporter().pool(), read[i]);
            // The list of seen workers spans all pools, so this catches a worker shared by two
            // pools as well as one repeated within a pool.
            EXPECT_EQ(std::count(seen.begin(), seen.end(), worker), 0) << "listed twice";
            seen.push_back(worker);
        }
    }
    if (*GetParam().note) {
        EXPECT_NE(console.output.find(GetParam().note), std::string::npos) << console.output;
    }

    // The loaded frame has no controller of its own; any controller's reset runs the same step.
    EventCtl* ctl = controller(FrameTest::frame(root, "Host"));
    ASSERT_NE(ctl, nullptr);
    for (NwWorkerPool* pool : read) {
        pool->simReset(*ctl);
        EXPECT_TRUE(pool->assignedWorkers().empty());
    }
    frame->deleteObject();
}

TEST_P(NestedWorkersTest, DeletingThePoolsDeletesEachWorkerOnce) {
    Network* frame = loadFrame(GetParam().nodes);
    ASSERT_NE(frame, nullptr);
    // Under the sanitizers a worker deleted twice, or left behind, fails the test.
    frame->deleteObject();
}

// In the last case the text stops inside the worker; the brace that loadFrame appends closes only
// that block, leaving the pool, the nodes and the frame open, yet the worker must still be listed.
INSTANTIATE_TEST_SUITE_P(
    Blocks, NestedWorkersTest,
    testing::Values(
        NestedWorkersCase{
            "NestedAlone", "nodes 1 {\nNwWorkerPool {\nNwWorker {\nPtr 6\n}\n}\n}", {1}, ""},
        NestedWorkersCase{"NestedAndListedByNumber",
                          "nodes 1 {\nNwWorkerPool {\nassignedWorkers 1 6\nNwWorker {\nPtr 6\n}"
                          "\n}\n}",
                          {1},
                          ""},
        NestedWorkersCase{"TwoNested",
                          "nodes 1 {\nNwWorkerPool {\nNwWorker {\nPtr 6\n}\nNwWorker {\nPtr 7\n}"
                          "\n}\n}",
                          {2},
                          ""},
        NestedWorkersCase{"NestedInOnePoolListedByAnother",
                          "nodes 2 {\nNwWorkerPool {\nName \"A\"\nNwWorker {\nPtr 6\nName "
                          "\"Turner\"\n}\n}\nNwWorkerPool {\nName \"B\"\nassignedWorkers 1 6\n}\n}",
                          {1, 0},
                          "The worker Turner listed by"},
        NestedWorkersCase{
            "NestedBlockBreaksOff", "nodes 1 {\nNwWorkerPool {\nNwWorker {\nPtr 6\n", {1}, ""}),
    [](const testing::TestParamInfo<NestedWorkersCase>& info) { return info.param.name; });

} // namespace
