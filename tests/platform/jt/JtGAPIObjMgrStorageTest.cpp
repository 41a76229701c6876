/*
 * Exercises how the object manager places index and vertex data in buffers, counts references to
 * blocks and buffers, and gets the data into render contexts. A test asks for storage and receives
 * a block handle, plus a buffer handle when it stores bare indices or vertex pools. It then passes
 * the same data and block to a fill call, which uploads through the context unless that context
 * already holds the block. The tests share one manager instance, so a block left alive by one of
 * them would shift the offsets and handles that the next expects. Handles are therefore released
 * by helper destructors or by explicit unref calls, and deletions are watched through a bound
 * context.
 */
#include "platform/jt/JtErrorState.h"
#include "platform/jt/JtGAPIObjMgr.h"
#include "platform/jt/JtLineStripTopoMesh.h"
#include "platform/jt/JtTriStripTopoMesh.h"
#include "tests/platform/jt/PlainRenderContext.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <latch>
#include <thread>
#include <vector>

namespace {

using Kind = Jt::GAPIObjKind;

Jt::GAPIObjMgr& storageMgr() {
    return Jt::GAPIObjMgr::instance();
}

// Strips 0 1 2 3 and 2 3 4 of five vertices.
template <class Mesh = JtTriStripTopoMesh> JtRef<Mesh> storedStrips() {
    auto mesh = makeJtRef<Mesh>();
    const auto writing = mesh->lockWrite();
    for (int i = 0; i < 5; ++i) {
        JtTopoMesh::Vertex vertex;
        vertex.position = {float(i % 2), float(i / 2), 0};
        mesh->addVertex(writing, vertex);
    }
    const std::array<std::int32_t, 4> first{0, 1, 2, 3};
    const std::array<std::int32_t, 3> second{2, 3, 4};
    mesh->addPrimitive(writing, first);
    mesh->addPrimitive(writing, second);
    return mesh;
}

// A pool of records records with positions (3) and, when asked, colours (3).
struct StoragePool {
    // Positions and colours point at the same floats, since these tests look at the fields and
    // sizes of a record and not at its values. The pool points into the vector of this object, so
    // the object has to outlive each call that reads the pool.
    explicit StoragePool(std::uint32_t records, bool colored = false)
        : values(std::size_t{records} * 3, 0.5f) {
        pool.nRecords = records;
        pool.position = {values.data(), 3};
        if (colored)
            pool.color = {values.data(), 3};
    }
    std::vector<float> values;
    JtVertexRecordPoolConstInternals pool;
};

struct StorageIndices {
    // The indices are all 0; only their number matters here. The primitives refer to the vector
    // beside them, which is sized before they are set.
    explicit StorageIndices(std::size_t count) : values(count, 0) { primitives.indices = values; }
    std::vector<std::uint32_t> values;
    JtTopoMeshConstPrimitives primitives;
};

// An index block of the primitives form, with its buffer's handle; both let go of at the end.
struct IdxBlock {
    // The handles have their 0 initialisers applied before this body runs, so a refused request
    // can be recognised by handles that are still 0.
    explicit IdxBlock(std::size_t count, std::uint8_t primType = 5) : indices(count) {
        stored = storageMgr().allocateVBOStorage(indices.primitives, primType, hBlock, hVBO);
    }
    ~IdxBlock() { release(); }
    // Gives back the two references that the allocation handed out. Zeroing the handles keeps the
    // destructor from releasing them a second time after an explicit release, when the same
    // numbers may already belong to another block.
    void release() {
        storageMgr().unrefLQZIdxVBOHdl(hVBO);
        storageMgr().unrefLQZIdxVBOBlockHdl(hBlock);
        hVBO = hBlock = 0;
    }
    // The query adds a reference to the buffer it reports, so that reference is dropped here. The
    // handle left in the result is then just a number to compare, and calling this repeatedly
    // leaves the counts as they were.
    Jt::GAPIObjMgr::VBOBlockMetrics metrics() const {
        Jt::GAPIObjMgr::VBOBlockMetrics m;
        storageMgr().getVBOBlockMetrics(0, hBlock, m);
        storageMgr().unrefLQZIdxVBOHdl(m.hIdxVBO);
        return m;
    }
    StorageIndices indices;
    std::uint32_t hBlock = 0;
    std::uint32_t hVBO = 0;
    bool stored = false;
};

class StorageLayoutScope {
public:
    // The old layout is read before the new one is set, and the destructor puts it back even when
    // a failed ASSERT leaves the test early.
    explicit StorageLayoutScope(Jt::VBOStorageLayout layout)
        : saved_(storageMgr().vboStorageLayout()) {
        storageMgr().setVBOStorageLayout(layout);
    }
    ~StorageLayoutScope() { storageMgr().setVBOStorageLayout(saved_); }

private:
    Jt::VBOStorageLayout saved_;
};

TEST(JtGAPIObjMgrStorage, IndexBlocksShareABufferAndAFreedStretchIsTakenAgain) {
    // Held by pointer so that it can be freed while the second block still keeps the buffer alive.
    auto first = std::make_unique<IdxBlock>(6);
    IdxBlock second(4);
    ASSERT_TRUE(first->stored && second.stored);
    EXPECT_NE(first->hBlock, second.hBlock);
    EXPECT_EQ(first->hVBO, second.hVBO);
    EXPECT_EQ(first->metrics().firstIndex, 0u);
    // The first block takes indices 0 to 5, so the second starts at 6. Its four indices form one
    // group, which is written as the start 0 and the end 4.
    EXPECT_EQ(second.metrics().firstIndex, 6u);
    EXPECT_EQ(second.metrics().nIndices, 4u);
    EXPECT_EQ(second.metrics().groupStarts, (std::vector<std::uint32_t>{0, 4}));
    // Every block of the buffer reports the buffer's size.
    EXPECT_EQ(storageMgr().backingIdxVBOSize(second.hBlock),
              Jt::GAPIObjMgr::cIdxBackingIndices * 4);
    // The buffer's own reference and the two callers'.
    EXPECT_EQ(storageMgr().hdlRefCount(Kind::IdxVBO, second.hVBO), 3);

    // Copied out because the block object is gone after the reset. The third block needs 5 indices
    // and the freed stretch has 6, so it goes to index 0 and not behind the second block, at 10.
    const std::uint32_t buffer = first->hVBO;
    first.reset();
    IdxBlock third(5);
    EXPECT_EQ(third.hVBO, buffer);
    EXPECT_EQ(third.metrics().firstIndex, 0u);
}

TEST(JtGAPIObjMgrStorage, TheLastReferenceFreesTheBlockAndItsBuffer) {
    auto context = makeJtRef<PlainRenderContext>();
    // The context has to be bound before the buffer goes, as the test expects it to hear of the
    // deletion.
    context->bind();
    IdxBlock block(3);
    ASSERT_TRUE(block.stored);
    const std::uint32_t hBlock = block.hBlock;
    const std::uint32_t hVBO = block.hVBO;
    EXPECT_TRUE(storageMgr().addRefLQZIdxVBOBlockHdl(hBlock));
    EXPECT_EQ(storageMgr().hdlRefCount(Kind::IdxVBOBlock, hBlock), 2);
    EXPECT_TRUE(storageMgr().unrefLQZIdxVBOBlockHdl(hBlock));
    EXPECT_EQ(block.metrics().nIndices, 3u);

    // The caller's buffer reference goes first: the buffer lives on for its stretches.
    EXPECT_TRUE(storageMgr().unrefLQZIdxVBOHdl(hVBO));
    EXPECT_TRUE(storageMgr().isValidHdl(Kind::IdxVBO, hVBO));
    EXPECT_TRUE(context->deletedIdxVBOs.empty());
    // This is the last reference to the only block in the buffer, so the stretch, the buffer and
    // both handles go in one call. A block left over from another test in the same buffer would
    // keep it alive and fail the checks below.
    EXPECT_TRUE(storageMgr().unrefLQZIdxVBOBlockHdl(hBlock));
    // Both references were given back by hand, so the destructor must not find the handles again.
    block.hBlock = block.hVBO = 0;

    Jt::GAPIObjMgr::VBOBlockMetrics metrics;
    EXPECT_FALSE(storageMgr().getVBOBlockMetrics(0, hBlock, metrics));
    EXPECT_EQ(metrics.nIndices, 0u);
    EXPECT_EQ(metrics.hIdxVBO, 0u);
    EXPECT_EQ(storageMgr().backingIdxVBOSize(hBlock), 0u);
    EXPECT_FALSE(storageMgr().isValidHdl(Kind::IdxVBO, hVBO));
    EXPECT_EQ(context->deletedIdxVBOs, (std::vector<std::uint32_t>{hVBO}));
    context->unbind();
}

TEST(JtGAPIObjMgrStorage, NothingToStoreOrABadPrimitiveIsRefused) {
    IdxBlock empty(0);
    EXPECT_FALSE(empty.stored);
    EXPECT_EQ(empty.hBlock, 0u);
    EXPECT_EQ(empty.hVBO, 0u);

    StoragePool none(0);
    std::uint32_t hVtxBlock = 0;
    std::uint32_t hVtxVBO = 0;
    EXPECT_FALSE(storageMgr().allocateVBOStorage(none.pool, hVtxBlock, hVtxVBO));
    EXPECT_EQ(hVtxBlock, 0u);
    EXPECT_EQ(hVtxVBO, 0u);

    // Vertices without strips give nothing to draw: no block for either.
    auto stripless = makeJtRef<JtTriStripTopoMesh>();
    {
        const auto writing = stripless->lockWrite();
        stripless->addVertex(writing, JtTopoMesh::Vertex());
    }
    std::uint32_t hIdxBlock = 0;
    EXPECT_FALSE(storageMgr().allocateVBOStorage(stripless.get(), hIdxBlock, hVtxBlock));
    EXPECT_EQ(hIdxBlock, 0u);
    EXPECT_EQ(hVtxBlock, 0u);
    EXPECT_EQ(storageMgr().vboBlockHdl(stripless.get(), Kind::VtxVBOBlock), 0u);

    // Errors are kept just around the call that is meant to fail, and the kept one can still be
    // taken after keeping is switched off. The value 8 is the first that the condition uPrimType <
    // 8 turns down.
    JtErrorState::setKeepErrors(true);
    IdxBlock badPrimitive(3, 8);
    JtErrorState::setKeepErrors(false);
    EXPECT_FALSE(badPrimitive.stored);
    EXPECT_EQ(badPrimitive.hBlock, 0u);
    const auto error = JtErrorState::takeLastError();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->condition(), "uPrimType < 8");

    auto context = makeJtRef<PlainRenderContext>();
    // Filling from an empty pool throws, whereas allocating for it merely returned false. Nothing
    // may have reached the context by then.
    EXPECT_THROW(storageMgr().fillVBOStorage(none.pool, 4000, context.get()), Jt::StdException);
    EXPECT_TRUE(context->uploads.empty());
}

TEST(JtGAPIObjMgrStorage, ABlockLargerThanASharedBufferHasOneOfItsOwn) {
    IdxBlock small(2);
    // One index more than a shared buffer holds. The block starts at 0 in a buffer of exactly its
    // own size, at 4 bytes per index, with no rounding up to a multiple of the shared size.
    IdxBlock large(Jt::GAPIObjMgr::cIdxBackingIndices + 1);
    ASSERT_TRUE(small.stored && large.stored);
    EXPECT_NE(large.hVBO, small.hVBO);
    EXPECT_EQ(large.metrics().firstIndex, 0u);
    EXPECT_EQ(storageMgr().backingIdxVBOSize(large.hBlock),
              (Jt::GAPIObjMgr::cIdxBackingIndices + 1) * 4);
}

TEST(JtGAPIObjMgrStorage, PoolsWithTheSameFieldsShareAVertexBufferInTheSharedLayout) {
    const StorageLayoutScope layout(Jt::VBO_LAYOUT_INTERLEAVED_SHARED);
    StoragePool a(4);
    StoragePool b(3);
    StoragePool colored(3, true);
    std::array<std::uint32_t, 3> blocks{};
    std::array<std::uint32_t, 3> buffers{};
    ASSERT_TRUE(storageMgr().allocateVBOStorage(a.pool, blocks[0], buffers[0]));
    ASSERT_TRUE(storageMgr().allocateVBOStorage(b.pool, blocks[1], buffers[1]));
    ASSERT_TRUE(storageMgr().allocateVBOStorage(colored.pool, blocks[2], buffers[2]));
    EXPECT_EQ(buffers[0], buffers[1]);
    EXPECT_NE(buffers[2], buffers[0]);
    Jt::GAPIObjMgr::VBOBlockMetrics metrics;
    // The first pool has 4 records, so the second one's vertices start at record 4 of the shared
    // buffer. This base is counted in records, not in bytes or floats.
    storageMgr().getVBOBlockMetrics(blocks[1], 0, metrics);
    EXPECT_EQ(metrics.hVtxVBO, buffers[1]);
    EXPECT_EQ(metrics.baseVertex, 4u);
    EXPECT_EQ(metrics.nVertices, 3u);
    storageMgr().unrefLQZVtxVBOHdl(metrics.hVtxVBO);
    // A record with just a position is 3 floats of 4 bytes, hence 12. The coloured pool has longer
    // records, which is why it could not join this buffer.
    EXPECT_EQ(storageMgr().backingVtxVBOSize(blocks[1]), Jt::GAPIObjMgr::cVtxBackingRecords * 12);

    // A pool that still fits keeps its block; one that does not gets a new one, and the old
    // goes.
    const std::uint32_t kept = blocks[0];
    // The handles are read as well as written: a block passed in is reused if the pool fits it.
    // The count stays 1, so asking again does not add a reference that the caller would have to
    // give back.
    ASSERT_TRUE(storageMgr().allocateVBOStorage(a.pool, blocks[0], buffers[0]));
    EXPECT_EQ(blocks[0], kept);
    EXPECT_EQ(storageMgr().hdlRefCount(Kind::VtxVBOBlock, kept), 1);
    StoragePool grown(6);
    // Six records do not fit the block made for 4. The caller's reference moves to the new block,
    // which leaves the old one without any.
    ASSERT_TRUE(storageMgr().allocateVBOStorage(grown.pool, blocks[0], buffers[0]));
    EXPECT_NE(blocks[0], kept);
    EXPECT_FALSE(storageMgr().isValidHdl(Kind::VtxVBOBlock, kept));

    // Filling calls back the context once per block, at the block's place.
    auto context = makeJtRef<PlainRenderContext>();
    ASSERT_TRUE(storageMgr().fillVBOStorage(b.pool, blocks[1], context.get()));
    // The repeated fill succeeds without a second upload, because this context already holds the
    // block.
    ASSERT_TRUE(storageMgr().fillVBOStorage(b.pool, blocks[1], context.get()));
    ASSERT_EQ(context->uploads.size(), 1u);
    EXPECT_EQ(context->uploads[0].hVBO, buffers[1]);
    EXPECT_EQ(context->uploads[0].first, 4u);
    // Another pool's fields would not match the buffer's records.
    JtErrorState::setKeepErrors(true);
    // This context has not filled blocks[0] yet, so the call cannot succeed merely by finding the
    // work done; it has to compare the fields.
    EXPECT_FALSE(storageMgr().fillVBOStorage(colored.pool, blocks[0], context.get()));
    JtErrorState::setKeepErrors(false);
    ASSERT_TRUE(JtErrorState::takeLastError().has_value());

    for (std::size_t i = 0; i < blocks.size(); ++i) {
        storageMgr().unrefLQZVtxVBOHdl(buffers[i]);
        storageMgr().unrefLQZVtxVBOBlockHdl(blocks[i]);
    }
}

TEST(JtGAPIObjMgrStorage, AMeshKeepsItsBlocksAndFillsTheContextWithItsTriangleList) {
    auto mesh = storedStrips();
    EXPECT_EQ(Jt::GAPIObjMgr::s_VBOMeshPrimType(mesh.get()), 4);
    std::uint32_t hIdxBlock = 0;
    std::uint32_t hVtxBlock = 0;
    ASSERT_TRUE(storageMgr().allocateVBOStorage(mesh.get(), hIdxBlock, hVtxBlock));
    EXPECT_EQ(storageMgr().vboBlockHdl(mesh.get(), Kind::IdxVBOBlock), hIdxBlock);
    EXPECT_EQ(storageMgr().vboBlockHdl(mesh.get(), Kind::VtxVBOBlock), hVtxBlock);
    // The mesh's reference and the caller's.
    EXPECT_EQ(storageMgr().hdlRefCount(Kind::IdxVBOBlock, hIdxBlock), 2);

    auto context = makeJtRef<PlainRenderContext>();
    ASSERT_TRUE(storageMgr().fillVBOStorage(mesh.get(), hIdxBlock, hVtxBlock, context.get()));
    ASSERT_EQ(context->uploads.size(), 2u);
    EXPECT_TRUE(context->uploads[0].vertices);
    EXPECT_EQ(context->uploads[0].count, 5u);
    // The strip 0 1 2 3 gives the triangles 0 1 2 and 2 1 3, where the second has its first two
    // corners swapped to keep the winding. The strip 2 3 4 gives one more, so there are 9 indices
    // in a single group from 0 to 9.
    EXPECT_EQ(context->uploadedIndices, (std::vector<std::uint32_t>{0, 1, 2, 2, 1, 3, 2, 3, 4}));
    ASSERT_TRUE(storageMgr().fillVBOStorage(mesh.get(), hIdxBlock, hVtxBlock, context.get()));
    EXPECT_EQ(context->uploads.size(), 2u);

    Jt::GAPIObjMgr::VBOBlockMetrics metrics;
    ASSERT_TRUE(storageMgr().getVBOBlockMetrics(hVtxBlock, hIdxBlock, metrics));
    EXPECT_EQ(metrics.nIndices, 9u);
    EXPECT_EQ(metrics.nVertices, 5u);
    EXPECT_EQ(metrics.groupStarts, (std::vector<std::uint32_t>{0, 9}));
    // The metrics query added a reference to both buffers. Without these two calls the buffers
    // would outlive their blocks.
    storageMgr().unrefLQZIdxVBOHdl(metrics.hIdxVBO);
    storageMgr().unrefLQZVtxVBOHdl(metrics.hVtxVBO);

    // A grown mesh gets new blocks; the caller's references move to them.
    const std::uint32_t oldIdxBlock = hIdxBlock;
    {
        const auto writing = mesh->lockWrite();
        const std::array<std::int32_t, 3> third{0, 2, 4};
        mesh->addPrimitive(writing, third);
    }
    // A context that has not filled the old blocks yet cannot fill them from the grown mesh.
    auto late = makeJtRef<PlainRenderContext>();
    JtErrorState::setKeepErrors(true);
    EXPECT_FALSE(storageMgr().fillVBOStorage(mesh.get(), hIdxBlock, hVtxBlock, late.get()));
    JtErrorState::setKeepErrors(false);
    ASSERT_TRUE(JtErrorState::takeLastError().has_value());
    // The new strip adds one triangle, so 9 indices become 12 and the old index block is too
    // small. Mesh and caller both move to the new block, which gives it a count of 2 and drops the
    // old one to nothing.
    ASSERT_TRUE(storageMgr().allocateVBOStorage(mesh.get(), hIdxBlock, hVtxBlock));
    EXPECT_EQ(storageMgr().hdlRefCount(Kind::IdxVBOBlock, hIdxBlock), 2);
    EXPECT_NE(hIdxBlock, oldIdxBlock);
    EXPECT_FALSE(storageMgr().isValidHdl(Kind::IdxVBOBlock, oldIdxBlock));
    ASSERT_TRUE(storageMgr().getVBOBlockMetrics(hVtxBlock, hIdxBlock, metrics));
    EXPECT_EQ(metrics.nIndices, 12u);
    storageMgr().unrefLQZIdxVBOHdl(metrics.hIdxVBO);
    storageMgr().unrefLQZVtxVBOHdl(metrics.hVtxVBO);

    // The caller lets go, then the mesh goes with its blocks.
    storageMgr().unrefLQZIdxVBOBlockHdl(hIdxBlock);
    storageMgr().unrefLQZVtxVBOBlockHdl(hVtxBlock);
    EXPECT_TRUE(storageMgr().isValidHdl(Kind::IdxVBOBlock, hIdxBlock));
    // This is the last reference to the mesh, and the mesh held the last one to each block, so
    // destroying it frees both.
    mesh = nullptr;
    EXPECT_FALSE(storageMgr().isValidHdl(Kind::IdxVBOBlock, hIdxBlock));
    EXPECT_FALSE(storageMgr().isValidHdl(Kind::VtxVBOBlock, hVtxBlock));
}

TEST(JtGAPIObjMgrStorage, ALineMeshIsStoredAsSegments) {
    auto mesh = storedStrips<JtLineStripTopoMesh>();
    EXPECT_EQ(Jt::GAPIObjMgr::s_VBOMeshPrimType(mesh.get()), 1);
    std::uint32_t hIdxBlock = 0;
    std::uint32_t hVtxBlock = 0;
    ASSERT_TRUE(storageMgr().allocateVBOStorage(mesh.get(), hIdxBlock, hVtxBlock));
    auto context = makeJtRef<PlainRenderContext>();
    ASSERT_TRUE(storageMgr().fillVBOStorage(mesh.get(), hIdxBlock, hVtxBlock, context.get()));
    // The strip 0 1 2 3 becomes the segments 0-1, 1-2 and 2-3, and the strip 2 3 4 becomes 2-3 and
    // 3-4. The segment 2-3 appears twice, as strips are converted one by one and shared segments
    // are not merged.
    EXPECT_EQ(context->uploadedIndices, (std::vector<std::uint32_t>{0, 1, 1, 2, 2, 3, 2, 3, 3, 4}));
    storageMgr().unrefLQZIdxVBOBlockHdl(hIdxBlock);
    storageMgr().unrefLQZVtxVBOBlockHdl(hVtxBlock);
}

TEST(JtGAPIObjMgrStorage, ANewBlockIsFilledInNoBoundContext) {
    auto context = makeJtRef<PlainRenderContext>();
    // Binding matters here: the context remembers filled blocks by handle number and must forget
    // this one when the block is freed. Otherwise the next block with the same number would count
    // as filled and its indices would never be uploaded.
    context->bind();
    auto first = std::make_unique<IdxBlock>(3);
    const std::uint32_t handle = first->hBlock;
    ASSERT_TRUE(storageMgr().fillVBOStorage(first->indices.primitives, handle, context.get()));
    EXPECT_TRUE(context->isIdxVBOFilled(handle));
    first.reset();
    // The freed handle comes back for the next block, which the context must upload anew.
    IdxBlock second(3);
    ASSERT_EQ(second.hBlock, handle);
    EXPECT_FALSE(context->isIdxVBOFilled(handle));
    ASSERT_TRUE(storageMgr().fillVBOStorage(second.indices.primitives, handle, context.get()));
    EXPECT_EQ(context->uploads.size(), 2u);
    context->unbind();
}

// Runs a hook when it is told to delete a vertex buffer, on the thread that tells it.
class DeletionWatcher : public PlainRenderContext {
public:
    // The base class records the handle before the hook runs, so a hook that blocks does so with
    // the deletion already noted. With no hook set, only the recording happens.
    bool deleteVtxVBO(std::uint32_t hVtxVBO) override {
        PlainRenderContext::deleteVtxVBO(hVtxVBO);
        if (onDelete)
            onDelete(hVtxVBO);
        return true;
    }
    std::function<void(std::uint32_t)> onDelete;
};

TEST(JtGAPIObjMgrStorage, AFreedBufferHandleIsTakenAgainOnlyOnceTheContextsDeletedIt) {
    const StorageLayoutScope layout(Jt::VBO_LAYOUT_INTERLEAVED);
    auto context = makeJtRef<DeletionWatcher>();
    context->bind();
    StoragePool pool(4);
    std::uint32_t hBlock = 0;
    std::uint32_t hVBO = 0;
    // Asserted before the thread is started, since returning from the test with a thread that is
    // not joined would end the program.
    ASSERT_TRUE(storageMgr().allocateVBOStorage(pool.pool, hBlock, hVBO));
    const std::uint32_t freed = hVBO;

    // While this thread tells the context, another one takes a buffer handle.
    std::latch deleting(1);
    std::latch taken(1);
    std::uint32_t takenMeanwhile = 0;
    // Waits until the deletion is under way, then takes a handle and lets the deleting thread go
    // on.
    std::thread other([&] {
        deleting.wait();
        takenMeanwhile = storageMgr().createHdl(Kind::VtxVBO);
        taken.count_down();
    });
    // Holds up the deletion until the other thread has its handle. The manager therefore may not
    // hold a lock that createHdl needs while it calls a context, or both threads would wait for
    // ever. Other handles are passed over, because the first latch can be counted down only once.
    context->onDelete = [&](std::uint32_t handle) {
        if (handle != freed)
            return;
        deleting.count_down();
        taken.wait();
    };
    storageMgr().unrefLQZVtxVBOHdl(hVBO);
    // Drops the last reference, which runs the hook on this thread before the call returns. If the
    // context were not told, the other thread would never wake and the join would hang.
    storageMgr().unrefLQZVtxVBOBlockHdl(hBlock);
    other.join();
    // The hook refers to local latches that are destroyed before the context, so it is removed
    // while they still exist.
    context->onDelete = nullptr;
    EXPECT_EQ(context->deletedVtxVBOs, (std::vector<std::uint32_t>{freed}));
    // The freed number was still reserved while the context was being told. Had it been given out
    // then, the late deletion would have hit the new owner's buffer.
    EXPECT_NE(takenMeanwhile, freed);
    // Heard everywhere, the handle is free again.
    const std::uint32_t again = storageMgr().createHdl(Kind::VtxVBO);
    EXPECT_EQ(again, freed);
    storageMgr().unrefHdl(Kind::VtxVBO, again);
    storageMgr().unrefHdl(Kind::VtxVBO, takenMeanwhile);
    context->unbind();
}

} // namespace
