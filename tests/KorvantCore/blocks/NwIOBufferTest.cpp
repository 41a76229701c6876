// The input/output buffer block: a queue of four units whose derived blocks follow its type and
// its "ShowFillLevel" until they set their own.
#include "KorvantCore/blocks/NwIOBuffer.h"

#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/PE_IOBuffer.h"
#include "tests/KorvantCore/events/MemberRequest.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"

#include <gtest/gtest.h>

namespace {

using NwIOBufferTest = ObjectModelTest;

// The tests reach a block's queue type through its carrier's element and its fill-level setting
// through the block itself or a request by member name. The cast to PE_IOBuffer is unchecked, so
// elementOf must be given a block whose carrier holds such an element. Each block is adopted by
// root before its values are read or changed.
PE_IOBuffer& elementOf(NwIOBuffer* block) {
    return static_cast<PE_IOBuffer&>(*MatCarrier::carrierOf(block)->getElement());
}

TEST_F(NwIOBufferTest, FreshBlockIsAQueueOfFourShowingItsFillLevel) {
    auto* block = new NwIOBuffer(nullptr, NwObj::modeNewClass);
    ASSERT_TRUE(root->adopt(block, false));
    EXPECT_EQ(MatCarrier::carrierOf(block)->capacity(), 4);
    EXPECT_EQ(MatCarrier::carrierOf(block)->resourceType(), 2);
    EXPECT_TRUE(elementOf(block).isQueue());
    EXPECT_TRUE(block->showsFillLevel());
    EXPECT_TRUE(Request("ShowFillLevel").call(*block).getBoolean());
}

TEST_F(NwIOBufferTest, DerivedBlockFollowsItsOriginUntilItSetsItsOwn) {
    auto* origin = new NwIOBuffer(nullptr, NwObj::modeNewClass);
    ASSERT_TRUE(root->adopt(origin, false));
    auto* derived = static_cast<NwIOBuffer*>(origin->cloneObject(NwObj::modeDerive));
    ASSERT_TRUE(root->adopt(derived, false));
    EXPECT_FALSE(elementOf(derived).ownsType());
    EXPECT_FALSE(derived->ownsShowFillLevel());

    // The derived block owns neither value yet, so changing only the origin from true to false
    // must show in both.
    elementOf(origin).setType(false, true);
    Request("ShowFillLevel").boolean(false).assign(*origin);
    EXPECT_FALSE(elementOf(derived).isQueue());
    EXPECT_FALSE(derived->showsFillLevel());

    // The derived block now sets both values to true while the origin is set to false again. A
    // block still following its origin would read false here, so true shows that its own values
    // win.
    elementOf(derived).setType(true, true);
    Request("ShowFillLevel").boolean(true).assign(*derived);
    elementOf(origin).setType(false, true);
    origin->setShowFillLevel(false);
    EXPECT_TRUE(elementOf(derived).isQueue()) << "its own type now";
    EXPECT_TRUE(derived->showsFillLevel());
}

TEST_F(NwIOBufferTest, BlockReadWithoutTheSettingShowsTheFillLevel) {
    auto* read = new NwIOBuffer(nullptr, NwObj::modeCopy);
    ASSERT_TRUE(root->adopt(read, false));
    EXPECT_TRUE(read->showsFillLevel());
    EXPECT_FALSE(read->ownsShowFillLevel());
    // Until afterLoad runs, the block shows the fill level without owning the setting; the call
    // makes the setting its own.
    read->afterLoad(0);
    EXPECT_TRUE(read->ownsShowFillLevel()) << "no origin to follow";
}

} // namespace
