/*
 * Checks the tables and locks that the render contexts of one share group have in common. The
 * groups are made without a GL context, so the object names in the tables are plain numbers the
 * tests put there. Lookups through a const reference act as a reader and must leave the tables
 * alone, while the non-const shader lookup grows its table. The last two tests run threads against
 * the read, write and render locks.
 */
#include "Glavern/context/SharedGroupGAPIData.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace {

using Group = DaRIRRenderContext::SharedGroupGAPIData;

JtRef<Group> newGroup() {
    return JtRef<Group>(new Group);
}

TEST(SharedGroupGAPIData, ANewGroupHoldsNoObjectsAndNoDeletions) {
    auto group = newGroup();
    EXPECT_TRUE(group->_vDspListID.empty());
    EXPECT_TRUE(group->_vVtxVBOID.empty());
    EXPECT_TRUE(group->_vShaderRec.empty());
    EXPECT_TRUE(group->_hmGLSLShaders.empty());
    EXPECT_TRUE(group->_hmGLSLPrograms.empty());
    EXPECT_EQ(group->_hCompilingLQZDlist, 0u);
    EXPECT_FALSE(group->_bDeletesPending);
    EXPECT_TRUE(group->_vbDspListsToDelete.empty());
    EXPECT_TRUE(group->_vTexObjsToDelete.empty());
    EXPECT_TRUE(group->_vBufObjsToDelete.empty());
    EXPECT_TRUE(group->_vFBOsToDelete.empty());
    EXPECT_TRUE(group->_vRBOsToDelete.empty());
    // The lock word is 0 when nobody holds the lock; the lock test further down sees 1 while one
    // reader does.
    EXPECT_EQ(group->lockWord(), 0u);
}

TEST(SharedGroupGAPIData, HandlesPastTheEndAnswerNothingAndGrowNoTable) {
    auto group = newGroup();
    // The tables are indexed by handle. Each gets two slots, so handle 1 is the last one stored
    // and handle 2 the first past the end. Every table stores a different number, so a lookup in
    // the wrong table would show.
    group->_vDspListID = {0, 11};
    group->_vTexObjID = {0, 12};
    group->_vRBOID = {0, 13};
    group->_vFBOID = {0, 14};
    group->_vBufObjID = {0, 15};
    // The index buffer lookup answers the first value of the pair, 16.
    group->_vIdxVBOID = {{}, {16, 64}};
    Jt::OGLVtxVBOHandles vertices;
    vertices.nAttribs = 2;
    vertices.ahVtxAttribs[0] = 17;
    group->_vVtxVBOID = {{}, vertices};

    struct Query {
        const char* name;
        std::function<std::uint32_t(std::uint32_t)> query;
        std::uint32_t stored;
    };
    const Group& reader = *group;
    const Query queries[] = {
        {"display list", [&](std::uint32_t h) { return reader.queryDspListID(h); }, 11},
        {"texture", [&](std::uint32_t h) { return reader.queryTexObjID(h); }, 12},
        {"render buffer", [&](std::uint32_t h) { return reader.queryRBOID(h); }, 13},
        {"frame buffer", [&](std::uint32_t h) { return reader.queryFBOID(h); }, 14},
        {"buffer object", [&](std::uint32_t h) { return reader.queryBufObjID(h); }, 15},
        {"index buffer", [&](std::uint32_t h) { return reader.queryIdxVBOID(h); }, 16},
        {"vertex buffer", [&](std::uint32_t h) { return reader.queryVtxVBOID(h).ahVtxAttribs[0]; },
         17},
    };
    for (const Query& q : queries) {
        SCOPED_TRACE(q.name);
        EXPECT_EQ(q.query(1), q.stored);
        // Handle 2 equals the table size, which is where an off-by-one bounds check would read
        // past the end.
        EXPECT_EQ(q.query(2), 0u);
        EXPECT_EQ(q.query(1000), 0u);
    }
    // Past the end the vertex lookup answers a default record, which is not all zeros: the bind
    // point of attribute 8 is 16.
    EXPECT_EQ(reader.queryVtxVBOID(5), Jt::OGLVtxVBOHandles());
    EXPECT_EQ(reader.queryVtxVBOID(5).aeAttribBindPoint[8], 16);
    EXPECT_EQ(group->_vDspListID.size(), 2u);
    EXPECT_EQ(group->_vVtxVBOID.size(), 2u);
    EXPECT_EQ(group->_vIdxVBOID.size(), 2u);
}

TEST(SharedGroupGAPIData, AWriterGrowsTheShaderTableToTheHandle) {
    auto group = newGroup();
    // The handle is the index, so handle 7 needs 7 + 1 = 8 records.
    DaRIRRenderContext::LQZProgramRec& record = group->queryShaderRec(7);
    EXPECT_EQ(group->_vShaderRec.size(), 8u);
    for (const auto& stage : record.shaders)
        EXPECT_FALSE(stage);
}

TEST(SharedGroupGAPIData, AReaderOfTheShaderTableLeavesItAsItIs) {
    auto group = newGroup();
    const Group& reader = *group;
    // The table is empty, so this reference cannot be to one of its records, yet it must read as a
    // record without shaders.
    const DaRIRRenderContext::LQZProgramRec& record = reader.queryShaderRec(3);
    EXPECT_FALSE(record.shaders[0]);
    EXPECT_TRUE(group->_vShaderRec.empty());

    // The non-const lookup grows the table to two records, so for the reader handle 1 is now
    // stored and handle 2 is still past the end.
    group->queryShaderRec(1).shaders[1] =
        makeJtRef<DaRIRRenderContext::GLSLShaderTblRec>(JtString("void main() {}"), 9u);
    EXPECT_EQ(reader.queryShaderRec(1).shaders[1]->glName, 9u);
    EXPECT_FALSE(reader.queryShaderRec(2).shaders[1]);
}

TEST(SharedGroupGAPIData, ShadersAndProgramsAreFoundBySourceAndByStageNames) {
    auto group = newGroup();
    const JtString source("void main() { gl_Position = vec4(0.0); }");
    group->_hmGLSLShaders[source] = makeJtRef<DaRIRRenderContext::GLSLShaderTblRec>(source, 4u);
    auto program = makeJtRef<DaRIRRenderContext::GLSLProgramTblRec>();
    program->shaderNames = {4, 5, 0};
    program->programName = 6;
    // The key is the stage names in order and is given separately from the record's own
    // shaderNames, so the two have to be kept equal by hand. {5, 4, 0} is a different key.
    group->_hmGLSLPrograms[{4, 5, 0}] = program;

    // A string built anew from the same text finds the shader, so the lookup goes by content.
    EXPECT_EQ(
        group->_hmGLSLShaders.at(JtString("void main() { gl_Position = vec4(0.0); }"))->glName, 4u);
    EXPECT_EQ(group->_hmGLSLPrograms.at({4, 5, 0})->programName, 6u);
    EXPECT_EQ(group->_hmGLSLPrograms.count({5, 4, 0}), 0u);
}

TEST(SharedGroupGAPIData, ReadersShareTheLockAndWritersExcludeEveryone) {
    auto group = newGroup();
    group->lockRead();
    bool secondReaderGotIn = false;
    // The main thread still holds its read lock here. If readers shut each other out, the join
    // would hang instead of a check failing.
    std::thread([&] {
        group->lockRead();
        secondReaderGotIn = true;
        group->unlockRead();
    }).join();
    EXPECT_TRUE(secondReaderGotIn);
    EXPECT_EQ(group->lockWord(), 1u);

    // The writer waits for the reader: it must see what the reader wrote before letting go.
    int writtenUnderReadLock = 0;
    // -1 means the writer never got in, 0 that it got in ahead of the reader's write, 42 that it
    // waited.
    int seenByWriter = -1;
    std::atomic<bool> writerStarted{false};
    std::thread writer([&] {
        writerStarted = true;
        group->lockWrite();
        seenByWriter = writtenUnderReadLock;
        group->unlockWrite();
    });
    // The flag goes up before lockWrite, so it shows that the thread runs, not that it is already
    // waiting. Either way the read lock is held until after the write below, so the writer must
    // see 42.
    while (!writerStarted)
        std::this_thread::yield();
    writtenUnderReadLock = 42;
    group->unlockRead();
    writer.join();
    EXPECT_EQ(seenByWriter, 42);
    EXPECT_EQ(group->lockWord(), 0u);
}

// The counter is guarded by the render lock alone, the table by both. Both threads take the render
// lock first and the write lock second, so neither can hold one while waiting for the other in
// reverse. A lost update would leave a total below 2 × 20000 = 40000.
TEST(SharedGroupGAPIData, TheRenderLockThenTheWriteLockSerialiseTheGroupsContexts) {
    auto group = newGroup();
    constexpr int rounds = 20000;
    int rendered = 0;
    std::vector<std::uint32_t>& table = group->_vTexObjID;
    auto render = [&] {
        for (int i = 0; i < rounds; ++i) {
            group->lockRender();
            ++rendered;
            group->lockWrite();
            table.push_back(static_cast<std::uint32_t>(i));
            group->unlockWrite();
            group->unlockRender();
        }
    };
    std::thread first(render);
    std::thread second(render);
    first.join();
    second.join();
    EXPECT_EQ(rendered, 2 * rounds);
    EXPECT_EQ(table.size(), static_cast<std::size_t>(2 * rounds));
}

} // namespace
