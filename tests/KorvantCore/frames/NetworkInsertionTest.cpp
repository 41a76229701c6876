#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/graphics/AniObject.h"
#include "KorvantCore/objects/LibraryInfo.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/units/Piece.h"
#include "tests/KorvantCore/frames/NetworkEditingFixture.h"
#include "tests/support/QtTestSupport.h"

#include <memory>

namespace {

using Pair = NwObj::Pair;

// Every question while it lives is answered with the button, boxes being on meanwhile.
struct InsertionQuestions {
    explicit InsertionQuestions(QMessageBox::StandardButton answer) : boxes({answer}) {}
    ~InsertionQuestions() { CommandLineOptions::setNoMessageBox(true); }
    int asked() const { return int(boxes.texts.size()); }

    bool boxesOn = (CommandLineOptions::setNoMessageBox(false), true);
    BoxAnswers boxes;
};

// A library folder "Lib" holding the frame "Cell", whose window is open, and a second library
// "Parts" holding the class "Fixture".
class NetworkLibraryInsertionTest : public NetworkEditingTest {
protected:
    void SetUp() override {
        NetworkEditingTest::SetUp();
        library = folder(root, "Lib");
        library->setLibraryInfo(std::make_unique<LibraryInfo>());
        cell = frame(library, "Cell");
        ASSERT_TRUE(cell->openDialog(false));
        NwObjFolder* parts = folder(root, "Parts");
        parts->setLibraryInfo(std::make_unique<LibraryInfo>());
        Network* holder = frame(parts, "Holder");
        fixture = node(holder, "Fixture");
    }
    std::int32_t copiesIn(const Network& frame) const { return frame.childCount(); }

    NwObjFolder* library = nullptr;
    Network* cell = nullptr;
    TestNode* fixture = nullptr;
};

TEST_F(NetworkLibraryInsertionTest, APlaceInALibraryAsksOnceForObjectsFromOutsideEveryLibrary) {
    struct Case {
        const char* what;
        bool interactive;
        QMessageBox::StandardButton answer;
        int questions;
        std::int32_t inserted;
    };
    const Case cases[] = {
        {"No skips every object from outside", true, QMessageBox::No, 1, 1},
        {"Yes copies them all", true, QMessageBox::Yes, 1, 3},
        {"a method's paste asks nothing", false, QMessageBox::No, 0, 3},
    };
    for (const Case& c : cases) {
        while (cell->childCount() > 0)
            cell->childAt(0)->destroyNow();
        InsertionQuestions questions(c.answer);
        const std::vector<NwObj*>* inserted =
            cell->insertObjects({first, fixture, second}, c.interactive, false);
        EXPECT_EQ(questions.asked(), c.questions) << c.what;
        ASSERT_NE(inserted, nullptr) << c.what;
        EXPECT_EQ(std::int32_t(inserted->size()), c.inserted) << c.what;
        EXPECT_EQ(copiesIn(*cell), c.inserted) << c.what;
    }
}

TEST_F(NetworkLibraryInsertionTest, TheLibraryRuleAsksOnlyForALibraryTakingAnOutsideObject) {
    struct Case {
        const char* what;
        NwObj* location;
        NwObj* object;
        QMessageBox::StandardButton answer;
        int questions;
        bool refused;
    };
    const Case cases[] = {
        {"outside every library", plant, first, QMessageBox::No, 0, false},
        {"from another library", cell, fixture, QMessageBox::No, 0, false},
        {"the library folder itself, No", library, first, QMessageBox::No, 1, true},
        {"a frame in the library, No", cell, first, QMessageBox::No, 1, true},
        {"a frame in the library, Yes", cell, first, QMessageBox::Yes, 1, false},
    };
    for (const Case& c : cases) {
        InsertionQuestions questions(c.answer);
        EXPECT_EQ(Network::checkLibraryInsertion(*c.location, *c.object), c.refused) << c.what;
        EXPECT_EQ(questions.asked(), c.questions) << c.what;
    }
}

TEST_F(NetworkLibraryInsertionTest, AClassFromOutsideClickedIntoALibraryFrameGoesInOnlyOnYes) {
    TestNode* type = new TestNode("Type");
    type->setClass(true);
    ASSERT_TRUE(root->adopt(type, false));
    for (QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
        InsertionQuestions questions(answer);
        ObjCommand record;
        record.kind = ObjCommand::input;
        record.window = cell->windowRecord()->view;
        record.message = WindowMessage::leftButtonUp;
        record.x = 200;
        record.y = 150;
        record.created = type;
        cell->executeCommand(record);
        EXPECT_EQ(questions.asked(), 1) << answer;
        EXPECT_EQ(cell->childCount(), answer == QMessageBox::Yes ? 1 : 0) << answer;
    }
}

// The frame "Cell" in the plant shows its station "Lathe" on its icon's animation point.
class InsertInstanceTest : public NetworkEditingTest {
protected:
    void SetUp() override {
        NetworkEditingTest::SetUp();
        cell = frame(plant, "Cell");
        cell->setPosition(400, 300, false, true);
        lathe = new Place(nullptr, NwObj::modeDerive);
        lathe->setName("Lathe", 1);
        ASSERT_TRUE(cell->insertChild(lathe, false));
        IconTable::Icon icon;
        icon.name.assign("Pointed");
        AniObject point({{10, 10}});
        point.setLink(lathe, 0);
        icon.structures = {point};
        cell->addIcon(icon);
        ASSERT_TRUE(cell->setIcon(cell->icons().count() - 1));
        part = new Piece(nullptr, NwObj::modeDerive);
        part->setClass(true);
        ASSERT_TRUE(root->adopt(part, false));
    }
    std::int32_t unitsOnLathe() const {
        const auto* carrier = dynamic_cast<const MatCarrier*>(lathe->getCarrier());
        return carrier ? std::int32_t(carrier->unitCount()) : -1;
    }

    Network* cell = nullptr;
    Place* lathe = nullptr;
    Piece* part = nullptr;
};

TEST_F(InsertInstanceTest, AUnitClassOnAFramesIconGoesToTheObjectItsPointShows) {
    ASSERT_EQ(unitsOnLathe(), 0);
    struct Case {
        const char* what;
        NwObj* objectClass;
        Pair point;
        bool made;
    };
    const Case cases[] = {
        {"beside every point", part, {470, 370}, false},
        {"on the point", part, {410, 311}, true},
        {"a class the station refuses", first, {410, 310}, false},
    };
    std::int32_t expected = 0;
    for (const Case& c : cases) {
        NwObj* made = cell->insertInstanceAt(*c.objectClass, c.point);
        EXPECT_EQ(made != nullptr, c.made) << c.what;
        if (made) {
            ++expected;
            EXPECT_EQ(made->origin(), part) << c.what;
        }
        EXPECT_EQ(unitsOnLathe(), expected) << c.what;
    }
}

TEST_F(InsertInstanceTest, AUnitClassDroppedOnTheFrameInItsParentsWindowReachesTheStation) {
    plant->dropObjects(dragOf({part}), 410, 310, DropEffect::copy);
    EXPECT_EQ(unitsOnLathe(), 1);
    EXPECT_EQ(cell->childCount(), 1) << "the frame itself took nothing in";
}

} // namespace
