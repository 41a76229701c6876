// A Sankey diagram's dialog: it shows the diagram's width, colour and collecting with their
// inherit states, Apply sets them, Cancel leaves them, a derived diagram follows what it did
// not change, and "Show Diagram" shows and hides the diagram.
#include "KorvantCore/displays/ui/NwSankeyDialog.h"

#include "KorvantCore/displays/NwSankey.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantUI/objectdialogs/CNwSankey_Dialog.h"
#include "KorvantUI/objectdialogs/pages/CNwSankey_Attribute.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPushButton>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

class NwSankeyDialogTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        diagram = add<NwSankey>("Sankey");
    }
    void TearDown() override {
        for (NwObj* object : opened)
            ObjectDialogs::close(*object);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ModelTest::TearDown();
    }
    CNwSankey_Dialog& openDialog(NwSankey& of) {
        EXPECT_TRUE(of.openDialog(false));
        opened.push_back(&of);
        auto* dialog = dynamic_cast<CNwSankey_Dialog*>(ObjectDialogs::dialogOf(of));
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    static std::u16string lengthText(double metres) {
        return QString::number(metres / PredestSettings::lengthUnitInEffect().factor, 'g', 15)
            .toStdU16String();
    }

    NwSankey* diagram = nullptr;
    std::vector<NwObj*> opened;
};

TEST_F(NwSankeyDialogTest, TheDialogShowsTheDiagramAndApplyTakesWhatChanged) {
    CNwSankey_Dialog& dialog = openDialog(*diagram);
    CNwSankey_Attribute& page = *dialog.GetNwSankeyAttributePage();
    EXPECT_EQ(dialog.GetPageCount(), 3) << "Attributes, Objects and User-defined";
    EXPECT_EQ(page.maximumWidth.GetEditField(), lengthText(diagram->maximumWidth()));
    EXPECT_EQ(page.color.colour(), QColor(0xFF, 0x82, 0x00)) << "kept as 0x00BBGGRR";
    EXPECT_TRUE(dialog.collectData.GetCheckBox());

    page.maximumWidth.SetEditField(lengthText(1.5).c_str());
    page.color.WriteBox(QColor(0x10, 0x20, 0x30));
    dialog.collectData.SetCheckBox(false);
    dialog.OnApply();
    EXPECT_FLOAT_EQ(diagram->maximumWidth(), 1.5F);
    EXPECT_EQ(diagram->color(), 0x302010u);
    EXPECT_FALSE(diagram->collectsData());

    page.maximumWidth.SetEditField(u"wide");
    page.color.WriteBox(QColor(0, 0, 0));
    dialog.OnCancel();
    EXPECT_FLOAT_EQ(diagram->maximumWidth(), 1.5F) << "Cancel takes nothing";
    EXPECT_EQ(diagram->color(), 0x302010u);
}

TEST_F(NwSankeyDialogTest, AWidthThatIsNoNumberKeepsTheDiagrams) {
    CNwSankey_Dialog& dialog = openDialog(*diagram);
    CNwSankey_Attribute& page = *dialog.GetNwSankeyAttributePage();
    const float before = diagram->maximumWidth();
    page.maximumWidth.SetEditField(u"wide");
    dialog.OnApply();
    EXPECT_FLOAT_EQ(diagram->maximumWidth(), before);
    EXPECT_EQ(page.maximumWidth.GetEditField(), lengthText(before)) << "shown again";
}

TEST_F(NwSankeyDialogTest, ADerivedDiagramFollowsWhatItDidNotChange) {
    auto* derived = static_cast<NwSankey*>(NwObj::cloneAndRepair(diagram, NwObj::modeDerive));
    place(derived, "Derived");
    CNwSankey_Dialog& dialog = openDialog(*derived);
    CNwSankey_Attribute& page = *dialog.GetNwSankeyAttributePage();
    EXPECT_FALSE(page.colorInherit.GetChangeFlag());
    page.maximumWidth.SetEditField(lengthText(2).c_str());
    page.maximumWidth.SetChangeFlag(true);
    dialog.OnApply();
    EXPECT_EQ(derived->localFlags() & NwSankey::localAll, NwSankey::localMaximumWidth);

    NwSankey::DialogSettings changed = diagram->dialogSettings();
    changed.color = 0x0000FF;
    changed.maximumWidth = 3;
    diagram->applyDialogSettings(changed);
    EXPECT_EQ(derived->color(), 0x0000FFu);
    EXPECT_FLOAT_EQ(derived->maximumWidth(), 2.0F);
}

TEST_F(NwSankeyDialogTest, ShowDiagramShowsAndHidesIt) {
    diagram->setClass(false);
    CNwSankey_Dialog& dialog = openDialog(*diagram);
    ASSERT_NE(dialog.showDiagramButton(), nullptr);
    EXPECT_FALSE(diagram->isActive());
    QTest::mouseClick(dialog.showDiagramButton(), Qt::LeftButton);
    EXPECT_TRUE(diagram->isActive());
    QTest::mouseClick(dialog.showDiagramButton(), Qt::LeftButton);
    EXPECT_FALSE(diagram->isActive());
}

} // namespace
