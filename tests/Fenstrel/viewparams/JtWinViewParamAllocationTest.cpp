/*
 * Checks what a view parameter tree keeps when making one of its nodes fails halfway through
 * growing. A table names ways to grow the tree at its three child levels, and one test runs the
 * rows in turn against a fresh tree while an allocation of the row's node size is refused. The
 * expected outcome is the same for each row: the setter returns false, a report names the failed
 * allocation, and children made before the refusal remain. A second test refuses a node while the
 * default tree is built.
 */
#include "Fenstrel/viewparams/JtWinChannParam.h"
#include "Fenstrel/viewparams/JtWinPipeParam.h"
#include "Fenstrel/viewparams/JtWinRCParam.h"
#include "Fenstrel/viewparams/JtWinViewParam.h"
#include "tests/Fenstrel/viewparams/ViewParamErrors.h"
#include "tests/support/FailingAllocation.h"

#include <gtest/gtest.h>

namespace {

// One row pairs the setter under test with a reader for the number of children at that level. The
// reader is separate because the "added" rows grow through one key and are counted through
// another, as with 6 and 3 for pipes. nodeSize selects which allocation is refused, so it must be
// the size of the child the setter creates.
struct FailedAllocation {
    const char* what;
    bool (*grow)(JtWinViewParam& view);
    std::uint32_t (*count)(const JtWinViewParam& view);
    std::size_t nodeSize;
    const char* function;
    const char* message;
};

const FailedAllocation failedAllocations[] = {
    {"pipes by count", [](JtWinViewParam& view) { return view.setViewParam(3, 5u); },
     [](const JtWinViewParam& view) {
         std::uint32_t count = 0;
         view.getViewParam(3, count);
         return count;
     },
     sizeof(JtWinPipeParam), "JtWinViewParam::setViewParam",
     "Allocation failed: pPipeParam = new JtWinPipeParam()"},
    {"pipes added", [](JtWinViewParam& view) { return view.setViewParam(6, 5u); },
     [](const JtWinViewParam& view) {
         std::uint32_t count = 0;
         view.getViewParam(3, count);
         return count;
     },
     sizeof(JtWinPipeParam), "JtWinViewParam::setViewParam",
     "Allocation failed: pPipeParam = new JtWinPipeParam()"},
    {"descriptions by count", [](JtWinViewParam& view) { return view.setPipeParam(12, 0, 5u); },
     [](const JtWinViewParam& view) {
         std::uint32_t count = 0;
         view.getPipeParam(12, 0, count);
         return count;
     },
     sizeof(JtWinRCParam), "JtWinPipeParam::setPipeParam",
     "Allocation failed: pRCParam = new JtWinRCParam()"},
    {"descriptions added", [](JtWinViewParam& view) { return view.setPipeParam(14, 0, 5u); },
     [](const JtWinViewParam& view) {
         std::uint32_t count = 0;
         view.getPipeParam(12, 0, count);
         return count;
     },
     sizeof(JtWinRCParam), "JtWinPipeParam::setPipeParam",
     "Allocation failed: pRCParam = new JtWinRCParam()"},
    {"channels by count", [](JtWinViewParam& view) { return view.setRCParam(22, 0, 0, 5u); },
     [](const JtWinViewParam& view) {
         std::uint32_t count = 0;
         view.getRCParam(22, 0, 0, count);
         return count;
     },
     sizeof(JtWinChannParam), "JtWinRCParam::setRCParam",
     "Allocation failed: pChannParam = new JtWinChannParam()"},
    {"channels added", [](JtWinViewParam& view) { return view.setRCParam(23, 0, 0, 5u); },
     [](const JtWinViewParam& view) {
         std::uint32_t count = 0;
         view.getRCParam(22, 0, 0, count);
         return count;
     },
     sizeof(JtWinChannParam), "JtWinRCParam::setRCParam",
     "Allocation failed: pChannParam = new JtWinChannParam()"},
};

using JtWinViewParamAllocation = ViewParamErrors;

TEST_F(JtWinViewParamAllocation, ChildrenMadeBeforeTheFailureStay) {
    for (const FailedAllocation& failed : failedAllocations) {
        SCOPED_TRACE(failed.what);
        auto view = makeJtRef<JtWinViewParam>();
        // The starting tree has one pipe and one description but no channels, so the pipe and
        // description rows begin at 1 and the channel rows at 0.
        ASSERT_TRUE(view->setViewParam(3, 1u));
        ASSERT_TRUE(view->setPipeParam(12, 0, 1u));
        ASSERT_TRUE(view->setRCParam(22, 0, 0, 0u));
        const std::uint32_t before = failed.count(*view);

        FailingAllocation::refuseOnce(failed.nodeSize, 2);
        const bool grown = failed.grow(*view);
        // Lifted before the expectations, so that a refusal still pending cannot hit an allocation
        // made by the checks or by the next row.
        FailingAllocation::allowAll();

        EXPECT_FALSE(grown);
        expectReport(failed.function, failed.message, 31);
        // Two nodes are made and the third is refused. For pipes by count, 1 grows towards 5 and
        // stops at 3; for channels, 0 grows towards 5 and stops at 2.
        EXPECT_EQ(failed.count(*view), before + 2);
    }
}

TEST_F(JtWinViewParamAllocation, DefaultTreeThatCannotBeMadeIsAFailure) {
    auto view = makeJtRef<JtWinViewParam>();
    // With 0 the very first description is refused. Its pipe was made before that and stays, hence
    // the count of 1 below.
    FailingAllocation::refuseOnce(sizeof(JtWinRCParam), 0);
    const bool made = view->setDefaultParam();
    FailingAllocation::allowAll();
    EXPECT_FALSE(made);
    expectReport("JtWinPipeParam::setPipeParam", "Allocation failed: pRCParam = new JtWinRCParam()",
                 31);
    std::uint32_t pipes = 0;
    EXPECT_TRUE(view->getViewParam(3, pipes));
    EXPECT_EQ(pipes, 1u);
}

} // namespace
