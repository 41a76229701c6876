// The observers of outdated names that the search for outdated features finds, their window and
// the window of the objects that carry one of them, each leading to the object's dialog.
#include "KorvantCore/methods/OutdatedObservers.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/objects/ObjectDialogWindows.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/methodeditor/COutdatedFeaturesDialog.h"
#include "KorvantUI/methodeditor/COutdatedObsDlg.h"
#include "KorvantUI/methodeditor/COutdatedObserversDialog.h"
#include "platform/ui/UiApplication.h"
#include "tests/KorvantCore/objects/NodeTestClasses.h"
#include "tests/KorvantCore/script/TimedRunFixture.h"
#include "tests/support/QtTestSupport.h"
#include "tests/support/RecordingDialogs.h"

#include <QCoreApplication>
#include <QEvent>
#include <QListWidget>

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

class OutdatedObserversTest : public TimedRunTest {
protected:
    void SetUp() override {
        TimedRunTest::SetUp();
        ASSERT_TRUE(UiApplication::ensure());
        DialogIF::Initialize(VantrixAPI::Vantrix());
        ObjectDialogWindows::install(&dialogs);
        methodInFrame("react", "print 1\n");
    }
    void TearDown() override {
        if (COutdatedFeaturesDialog* open = COutdatedFeaturesDialog::instance())
            open->close();
        if (COutdatedObserversDialog* open = COutdatedObserversDialog::instance())
            open->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ObjectDialogWindows::install(nullptr);
        TimedRunTest::TearDown();
    }

    // An icon in the frame with user-defined attributes of the names, each watched by an
    // observer that calls the method "react". The attributes are named like outdated members of
    // other classes: outdated members themselves cannot be watched.
    TestIcon* observed(const char* name, std::initializer_list<const char*> attributes) {
        auto* icon = new TestIcon(name);
        EXPECT_TRUE(frame->adopt(icon, false));
        for (const char* attribute : attributes) {
            icon->insertAttribute(icon->newAttribute(attribute, FreeAttr::typeInteger), -1);
            PathVar* path = PathVar::create();
            path->assignText(".Model.react");
            EXPECT_TRUE(icon->addObserverMethodFor(path, attribute)) << attribute;
        }
        return icon;
    }

    // Double-clicks the line of the list.
    static void activate(CTextListDialog& dialog, int row) {
        auto* list = dialog.findChild<QListWidget*>();
        ASSERT_NE(list, nullptr);
        ASSERT_LT(row, list->count());
        Q_EMIT list->itemDoubleClicked(list->item(row));
    }

    RecordingDialogs dialogs;
};

TEST_F(OutdatedObserversTest, ObserversOfOutdatedNamesAreListedByNameWithTheirObjects) {
    TestIcon* first = observed("first", {"finde"});
    // Two observers of one name on one object list the object once; "count" is no outdated
    // name.
    TestIcon* second = observed("second", {"count", "ImporterAktiv", "finde"});
    PathVar* again = PathVar::create();
    again->assignText(".Model.first");
    ASSERT_TRUE(second->addObserverMethodFor(again, "finde"));

    VantrixAPI::FindOutdatedFeatures();
    const std::vector<OutdatedObs>& found = OutdatedObservers::observers();
    ASSERT_EQ(found.size(), 2u);
    std::vector<std::string> names;
    for (const OutdatedObs& entry : found)
        names.emplace_back(entry.name.getText());
    EXPECT_EQ(names, (std::vector<std::string>{"finde", "ImporterAktiv"}));
    ASSERT_EQ(found[0].holders.size(), 2u);
    EXPECT_EQ(found[0].holders[0]->getOLObject(), first);
    EXPECT_EQ(found[0].holders[1]->getOLObject(), second);

    COutdatedObserversDialog* window = COutdatedObserversDialog::instance();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle().toStdString(), "Outdated Observers");
    EXPECT_EQ(window->entries(), (std::vector<std::u16string>{u"finde", u"ImporterAktiv"}));
}

TEST_F(OutdatedObserversTest,
       AnObserverOnOneObjectOpensItsDialogAtOnceOtherwiseItsObjectsAreListed) {
    observed("first", {"finde"});
    TestIcon* second = observed("second", {"finde"});
    TestIcon* third = observed("third", {"ImporterAktiv"});
    VantrixAPI::FindOutdatedFeatures();
    COutdatedObserversDialog* window = COutdatedObserversDialog::instance();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->entries(), (std::vector<std::u16string>{u"finde", u"ImporterAktiv"}));

    activate(*window, 1);
    EXPECT_EQ(dialogs.opened, std::vector<const NwObj*>{third});
    EXPECT_EQ(COutdatedObsDlg::instance(), nullptr) << "no list for a single object";

    activate(*window, 0);
    COutdatedObsDlg* objects = COutdatedObsDlg::instance();
    ASSERT_NE(objects, nullptr);
    EXPECT_EQ(objects->windowTitle().toStdString(), "finde");
    EXPECT_EQ(objects->entries(), (std::vector<std::u16string>{u".Model.first", u".Model.second"}));
    activate(*objects, 1);
    EXPECT_EQ(dialogs.opened, (std::vector<const NwObj*>{third, second}));

    // Closing the observers' window closes the objects' window and frees the list.
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(COutdatedObsDlg::instance(), nullptr);
    EXPECT_TRUE(OutdatedObservers::observers().empty());
}

TEST_F(OutdatedObserversTest, WithoutOutdatedObserversNoWindowOpens) {
    observed("first", {"count"});
    VantrixAPI::FindOutdatedFeatures();
    EXPECT_EQ(COutdatedObserversDialog::instance(), nullptr);
}

} // namespace
