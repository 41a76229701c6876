/*
 * Gives each test the folders Models and Units under the root, which the helpers fill with classes
 * and units derived from them. After the test, ObjFileReader's saved objects and copies are
 * dropped before the base fixture tears down.
 */
#include "tests/KorvantCore/units/UnitTestSupport.h"

#include "KorvantCore/elements/PosSeg.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/SavedObjectTable.h"

void UnitTest::SetUp() {
    ObjectModelTest::SetUp();
    models = folder(root, "Models");
    units = folder(root, "Units");
}

void UnitTest::TearDown() {
    ObjFileReader::savedObjects().release();
    ObjFileReader::clearCopies();
    ObjectModelTest::TearDown();
}

Piece* UnitTest::pieceClass(const char* name) {
    auto* made = new Piece(nullptr, NwObj::modeDerive);
    made->setName(name, 4);
    models->adopt(made, false);
    return made;
}

Piece* UnitTest::unitOf(Piece* unitClass) {
    auto* made = static_cast<Piece*>(unitClass->cloneObject(NwObj::modeDerive));
    units->adopt(made, false);
    return made;
}
