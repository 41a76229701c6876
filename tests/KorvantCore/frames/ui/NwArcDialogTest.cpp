// A connector's dialog: its pages, the 3D button only for the connector class, and the width
// and colour of its line filled from the connector and applied to it, own or its class's.
#include "KorvantCore/frames/ui/NwArcDialog.h"

#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/util/ui/ColorRef.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/CNwArcDialog.h"
#include "KorvantUI/objectdialogs/pages/CDrawAttr.h"
#include "tests/KorvantCore/api/FacadeHandedOver.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/objects/ui/DialogDriving.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTabBar>

#include <gtest/gtest.h>

#include <vector>

namespace {

using DialogDriving::apply;
using DialogDriving::retype;

// Fixture with one connector joining a Place to a Drain. Tests open its dialog through open(),
// edit the fields of page and call apply, then read the result back from the connector.
class NwArcDialogTest : public ModelTest {
protected:
    // The fatal assertion makes gtest skip the test body when no connector was made, so the tests
    // use arc without checking it.
    void SetUp() override {
        ModelTest::SetUp();
        arc = connect(add<Place>("Station"), add<Drain>("Drain"));
        ASSERT_NE(arc, nullptr);
    }
    // Dialogs are closed and their deferred deletes flushed before the base fixture tears down. No
    // event loop runs here to process those deletes. An object opened twice is listed twice, so
    // close also runs when its dialog is already closed.
    void TearDown() override {
        for (NwObj* object : opened)
            ObjectDialogs::close(*object);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModelTest::TearDown();
    }
    // Sets page as a side effect and returns null if either the dialog or its drawing page is
    // missing, so one null check in the test covers both.
    CNwArcDialog* open(NwArc& of) {
        EXPECT_TRUE(of.openDialog(false));
        opened.push_back(&of);
        auto* dialog = dynamic_cast<CNwArcDialog*>(ObjectDialogs::dialogOf(of));
        page = dialog ? dialog->GetDrawAttrPage() : nullptr;
        return page ? dialog : nullptr;
    }
    static bool shows3DButton(CNwArcDialog& dialog) {
        // isVisibleTo asks whether the button would show if the dialog did, so the answer doesn't
        // depend on the dialog being on screen.
        QWidget* button = DialogTemplates::findControl(dialog, CVantrixDialog::edit3DButtonId);
        return button && button->isVisibleTo(&dialog);
    }

    const FacadeHandedOver facade;
    NwArc* arc = nullptr;
    // Belongs to the dialog opened last; stale once that is closed, until open() sets it again.
    CDrawAttr* page = nullptr;
    std::vector<NwObj*> opened;
};

TEST_F(NwArcDialogTest, AConnectorInAFrameHasNo3DButtonButItsClassHas) {
    CNwArcDialog* dialog = open(*arc);
    ASSERT_NE(dialog, nullptr);
    std::vector<QString> titles;
    for (int index = 0; index < dialog->GetTabControl()->count(); ++index)
        titles.push_back(dialog->GetTabControl()->tabText(index));
    EXPECT_EQ(titles, (std::vector<QString>{"Drawing", "User-defined"}));
    EXPECT_FALSE(shows3DButton(*dialog));
    ObjectDialogs::close(*arc);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The class state is changed between two openings, so the second dialog is built for a class.
    arc->setClass(true);
    dialog = open(*arc);
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(shows3DButton(*dialog));
}

TEST_F(NwArcDialogTest, TheWidthAndColourShowAndReachTheConnector) {
    arc->setWidth(2);
    arc->setColor(0x0000FF);
    CNwArcDialog* dialog = open(*arc);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(page->width.GetEditFieldUtf8(), "2");
    EXPECT_EQ(page->color.colour(), ColorRef::toQColor(0x0000FF));
    EXPECT_TRUE(page->colorInherit.GetChangeFlag());

    retype(page->width, "250");
    page->color.UpdateColor(QColor(0, 255, 0));
    apply(*dialog);
    // 250 is above the limit, so the connector keeps 100 and apply writes that back into the
    // field.
    EXPECT_EQ(arc->width(), NwArc::maxWidth) << "kept within its range";
    EXPECT_EQ(arc->color(), ColorRef::fromQColor(QColor(0, 255, 0)));
    EXPECT_EQ(page->width.GetEditFieldUtf8(), "100") << "the page shows what was kept";
}

TEST_F(NwArcDialogTest, ADerivedConnectorTakesItsClasssValuesUntilItsOwnAreSet) {
    arc->setWidth(3);
    arc->setColor(0x00FF00);
    auto* derived = static_cast<NwArc*>(arc->cloneObject(NwObj::modeDerive));
    ASSERT_NE(derived, nullptr);
    place(derived, "Derived");
    CNwArcDialog* dialog = open(*derived);
    ASSERT_NE(dialog, nullptr);
    // A cleared flag means the value is inherited.
    EXPECT_FALSE(page->width.GetChangeFlag());
    EXPECT_FALSE(page->colorInherit.GetChangeFlag());

    // Typed but left inherited: the class's width stays.
    page->width.SetEditField(u"7");
    // Cleared after the text is set, so apply sees 7 with the flag off whatever the edit did to
    // it.
    page->width.SetChangeFlag(false);
    apply(*dialog);
    EXPECT_EQ(derived->width(), 3);
    EXPECT_FALSE(derived->hasFlag(NwArc::ownWidth));
    arc->setWidth(5);
    EXPECT_EQ(derived->width(), 5) << "it follows its class";

    retype(page->width, "9");
    page->width.SetChangeFlag(true);
    apply(*dialog);
    EXPECT_EQ(derived->width(), 9);
    EXPECT_TRUE(derived->hasFlag(NwArc::ownWidth));
    // Ownership is tracked per attribute: taking its own width leaves the colour inherited.
    EXPECT_FALSE(derived->hasFlag(NwArc::ownColor));
    arc->setWidth(1);
    EXPECT_EQ(derived->width(), 9) << "its own now";
}

} // namespace
