// An object's attribute list window served by the facade: the rows of the object's members
// with their values, in-place edits written into the object, the editor an edit takes, and
// the rows' sort order.
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/ShowAttrListView.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/blocks/Machine.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/CommandLineOptions.h"
#include "KorvantCore/tableedit/ListEditor.h"
#include "KorvantCore/tableedit/ListEditorWindows.h"
#include "KorvantCore/tableedit/TableMetrics.h"
#include "KorvantCore/util/ResMessage.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/objects/NwObjRequest.h"
#include "tests/KorvantCore/tableedit/TableEditorFixture.h"
#include "tests/support/ScopedSetting.h"

#include <QTreeWidget>

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// P1 in the frame with the user-defined attributes size (integer 3) and plan (a table).
class VantrixAPIAttributeListTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        p1 = add<Place>("P1");
        add<Place>("P2");
        // The attribute is created by calling the object's createAttr by name, with the
        // attribute's name and type as text arguments.
        NwObjRequest create("createAttr");
        create.text("size").text("integer");
        ASSERT_TRUE(create.call(*p1));
        p1->insertAttribute(p1->newAttribute("plan", FreeAttr::typeTable), -1);
        NwObjRequest three("size");
        three.integer(3);
        // A request is used in two ways here: assign writes its argument to the named member,
        // while call, as in sizeOfP1, reads the member into the result.
        ASSERT_TRUE(three.assign(*p1));
        // The view is given the widget it fills and the link of the object it lists. It starts out
        // empty for these tests until the refresh below fills the rows.
        view = std::make_unique<ShowAttrListView>(&list, p1->getObjLink());
        api.RefreshShowAttributList(view.get(), nullptr);
    }
    void TearDown() override {
        // The view goes before the model because it was built on the link of p1. After the test
        // that hands the view over, the pointer is already null and this does nothing.
        view.reset();
        ListEditor::closeAll();
        ModelTest::TearDown();
    }
    // The row of the member's name; -1 when the list shows none.
    int rowOf(const char* name) const {
        for (int index = 0; index < list.topLevelItemCount(); ++index)
            if (list.topLevelItem(index)->text(ShowAttrListView::nameColumn) == name)
                return index;
        return -1;
    }
    // An absent row reads as an empty cell, so a test that expects an empty text has to check
    // rowOf first.
    std::string cell(const char* name, int column) const {
        const int index = rowOf(name);
        return index < 0 ? "" : list.topLevelItem(index)->text(column).toStdString();
    }
    // Reads the value from the object rather than from the list, so that a test can tell a value
    // that was written from one that is merely displayed.
    std::int32_t sizeOfP1() {
        NwObjRequest read("size");
        EXPECT_TRUE(read.call(*p1));
        return read.result().getInteger();
    }

    VantrixAPI& api = *VantrixAPI::Vantrix();
    Place* p1 = nullptr;
    QTreeWidget list;
    std::unique_ptr<ShowAttrListView> view;
};

TEST_F(VantrixAPIAttributeListTest, TheRowsShowTheMembersByNameWithValueMarkerAndType) {
    ASSERT_GE(rowOf("size"), 0);
    EXPECT_EQ(cell("size", ShowAttrListView::valueColumn), "3");
    EXPECT_EQ(cell("size", ShowAttrListView::inheritanceColumn),
              loadResourceStringUtf8(ShowAttrListView::ownText));
    EXPECT_EQ(cell("size", ShowAttrListView::typeColumn), "integer");
    EXPECT_EQ(cell("Name", ShowAttrListView::valueColumn), "P1");
    // The two are size and plan; the built-in members listed beside them do not add to the count.
    EXPECT_EQ(view->ownedCount(), 2u) << "a member record per user-defined attribute";
    // Comparing neighbours is enough to prove the whole order. Case is ignored, so "Name" sorts
    // before "size" by its letter and not by its capital.
    for (int index = 1; index < list.topLevelItemCount(); ++index)
        EXPECT_LE(list.topLevelItem(index - 1)->text(0).compare(list.topLevelItem(index)->text(0),
                                                                Qt::CaseInsensitive),
                  0)
            << "sorted by name at row " << index;

    ShowAttrListFilter own;
    own.categories = ShowAttrListFilter::userDefined | 0xFF00;
    // A refresh rebuilds the rows under the given filter, so row indices taken before it no longer
    // hold.
    api.RefreshShowAttributList(view.get(), &own);
    EXPECT_EQ(list.topLevelItemCount(), 2) << "only the user-defined attributes";
    ShowAttrListFilter methods;
    methods.flags = ShowAttrListFilter::methods;
    api.RefreshShowAttributList(view.get(), &methods);
    // With the methods flag alone the attributes drop out, which is why the row found earlier must
    // now be missing.
    EXPECT_LT(rowOf("Name"), 0);
    EXPECT_GE(rowOf("removeAllObservers"), 0);
}

TEST_F(VantrixAPIAttributeListTest, ATypedValueIsWrittenAndWhatTheObjectHoldsIsShown) {
    // The text goes to the object first and the cell is then filled from the object. The row is
    // looked up for each call instead of being kept across edits.
    api.EditShowAttributList("7", view.get(), rowOf("size"));
    EXPECT_EQ(sizeOfP1(), 7);
    EXPECT_EQ(cell("size", ShowAttrListView::valueColumn), "7");
    // The frame has a P2 already: the object refuses the name and the row shows its own.
    api.EditShowAttributList("P2", view.get(), rowOf("Name"));
    // Both sides are checked after the refused name: the object keeps "P1", and the cell does not
    // keep the typed "P2".
    EXPECT_STREQ(p1->getName(), "P1");
    EXPECT_EQ(cell("Name", ShowAttrListView::valueColumn), "P1");
    api.EditShowAttributList("P3", view.get(), rowOf("Name"));
    EXPECT_STREQ(p1->getName(), "P3");
}

TEST_F(VantrixAPIAttributeListTest, AnEditTakesTheEditorOfTheMembersType) {
    std::vector<std::string> choices;
    // The returned text names the editor for the cell, and an empty text means that the cell is
    // not edited in place. Values to choose from would arrive in choices.
    EXPECT_STREQ(api.EditAttributListAllowed(view.get(), rowOf("size"), choices), "integer");
    EXPECT_STREQ(api.EditAttributListAllowed(view.get(), rowOf("Name"), choices), "string");
    EXPECT_TRUE(choices.empty()) << "a name offers no values to choose from";
    EXPECT_STREQ(api.EditAttributListAllowed(view.get(), rowOf("Location"), choices), "")
        << "not written in place";
    {
        // A table editor opens, with windows on.
        ScopedSetting boxes(CommandLineOptions::setNoMessageBox, false,
                            CommandLineOptions::noMessageBox());
        ASSERT_TRUE(UiApplication::ensure());
        // The recorder is local to this block, so it has to be uninstalled before the block ends,
        // and the editors opened through it are closed before that.
        RecordingListWindows windows;
        TableMetrics::install(nullptr);
        ListEditorWindows::install(&windows);
        // Starting from zero makes the count of one below proof that this very call opened the
        // editor.
        ASSERT_EQ(ListEditor::openCount(), 0u);
        EXPECT_STREQ(api.EditAttributListAllowed(view.get(), rowOf("plan"), choices), "");
        EXPECT_EQ(ListEditor::openCount(), 1u) << "the table's own editor opens instead";
        ListEditor::closeAll();
        ListEditorWindows::install(nullptr);
    }

    root->setLockText(std::string("secret"));
    EXPECT_STREQ(api.EditAttributListAllowed(view.get(), rowOf("size"), choices), "")
        << "a locked folder keeps its objects' cells read-only";
    // Without unlocking, the empty answers below could come from the lock and would say nothing
    // about a null view or a bad row.
    root->setLockText(std::nullopt);

    EXPECT_STREQ(api.EditAttributListAllowed(nullptr, 0, choices), "");
    // The item count is the first index past the last row, the nearest one that is out of range.
    EXPECT_STREQ(api.EditAttributListAllowed(view.get(), list.topLevelItemCount(), choices), "");
}

TEST_F(VantrixAPIAttributeListTest, TheSortComparesRowsByTheKey) {
    // The function compares two rows by the values stored in their items and takes a key whose
    // sign gives the direction. The result is read by its sign, with zero for equal rows.
    const VantrixAPI::AttributeListCompare compare = api.GetShowAttributListSortFunc();
    // Looks the row up by name at each call, so the value is a current one even after the refresh
    // further down. The name must be listed, as a missing row gives a null item.
    auto data = [this](const char* name) {
        return list.topLevelItem(rowOf(name))->data(0, Qt::UserRole).value<quintptr>();
    };
    EXPECT_LT(compare(data("Name"), data("size"), 1), 0);
    EXPECT_GT(compare(data("Name"), data("size"), -1), 0) << "a negative key reverses";
    EXPECT_EQ(compare(data("Name"), data("size"), 99), 0);
    // The smallest int is -2147483648, and 2147483648 does not fit in an int, so it cannot be
    // negated to find the key it reverses.
    EXPECT_EQ(compare(data("Name"), data("size"), std::numeric_limits<int>::min()), 0)
        << "a key whose reverse no int holds is no key";
    EXPECT_EQ(compare(data("size"), data("size"), 5), 0);
    // The default filter lists methods beside attributes, which the comparison of kinds needs.
    ShowAttrListFilter all;
    api.RefreshShowAttributList(view.get(), &all);
    EXPECT_LT(compare(data("removeAllObservers"), data("Name"), 4), 0)
        << "the second row's kind less the first's: a method's kind is the greater";
}

TEST_F(VantrixAPIAttributeListTest, TheViewHoldsTheLinkOfTheListedObject) {
    // The link is looked at but not released here; it is obtained from the view, which is still
    // alive.
    ObjLink* link = api.GetShowAttributListObjLink(view.get());
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->getOLObject(), p1);
    EXPECT_EQ(api.GetShowAttributListObjLink(nullptr), nullptr);
    api.RefreshShowAttributList(nullptr, nullptr);
    // Releasing the pointer passes the ownership on with the call, so TearDown does not delete the
    // view a second time.
    api.DeleteShowAttributList(view.release());
    api.DeleteShowAttributList(nullptr);
}

// A station's power input takes a number or, as a text, a formula: one number typed alone is
// stored as a real, any other text as a string.
TEST_F(VantrixAPIAttributeListTest, ATypedNumberAloneIsARealForAMemberOfAnyType) {
    auto* machine = add<Machine>("M");
    NwObjRequest energy("EnergyActive");
    energy.boolean(true);
    ASSERT_TRUE(energy.assign(*machine));
    // Declared before the view that fills it, so the widget is destroyed after the view.
    QTreeWidget rows;
    ShowAttrListView station(&rows, machine->getObjLink());
    api.RefreshShowAttributList(&station, nullptr);
    // rowOf searches the fixture's own list, so this second list needs its own search.
    int input = -1;
    for (int index = 0; index < rows.topLevelItemCount(); ++index)
        if (rows.topLevelItem(index)->text(ShowAttrListView::nameColumn) == "PowerInputOff")
            input = index;
    ASSERT_GE(input, 0);
    const struct {
        const char* typed;
        std::uint8_t kind;
    } cases[] = {{"12.5", TransientObject::kindReal}, {"12.5 * 2", TransientObject::kindString}};
    for (const auto& c : cases) {
        api.EditShowAttributList(c.typed, &station, input);
        // The kind is read back from the machine after each edit. "12.5 * 2" must stay a string
        // although it could be worked out to 25, since the formula itself is what is kept.
        NwObjRequest read("PowerInputOff");
        ASSERT_TRUE(read.call(*machine));
        EXPECT_EQ(read.result().getKind(), c.kind) << c.typed;
    }
}

} // namespace
