/*
 * Checks that `visit` returns true as long as no derivative of an object lies outside the folder
 * given to the visitor, and false once one does.
 */
#include "KorvantCore/objects/LibraryNotInstantiatedVisitor.h"

#include "KorvantCore/objects/NwObjFolder.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"

#include <gtest/gtest.h>

namespace {

using LibraryNotInstantiatedVisitorTest = ObjectModelTest;

TEST_F(LibraryNotInstantiatedVisitorTest, OnlyDerivativesOutsideTheLibraryObject) {
    NwObjFolder* library = folder(root, "Belts");
    NwObjFolder* inner = folder(library, "Parts");
    TestObject* roller = object(inner, "Roller");
    TestObject* plate = object(library, "Plate");
    // The same visitor is asked before and after the derivatives are added, so its answers must
    // follow the current tree.
    const LibraryNotInstantiatedVisitor visitor(*library);
    library->adopt(roller->cloneObject(NwObj::modeDerive), true);
    EXPECT_TRUE(visitor.visit(*inner));
    EXPECT_TRUE(visitor.visit(*plate));

    folder(root, "Models")->adopt(plate->cloneObject(NwObj::modeDerive), true);
    EXPECT_FALSE(visitor.visit(*plate));
    folder(root, "Frame")->adopt(roller->cloneObject(NwObj::modeDerive), true);
    // A folder answers for the whole tree below it.
    EXPECT_FALSE(visitor.visit(*inner));
}

} // namespace
