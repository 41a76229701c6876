// The View menu of a station's dialog: "&Contents", "&Forward Blocking List" and "&Exit Blocking
// List" each open a read-only table of those units, named by the station and the member, in a
// table window of its own; "E&xporters", "&Services" and "&Unavailable Services" the tables of
// its importers.
#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/MatCarrierMembers.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/events/TimeGenerator.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/objects/ObjCommand.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantUI/framework/CDialogMenu.h"
#include "KorvantUI/objectdialogs/CPlaceDialog.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"
#include "tests/KorvantCore/tableedit/ui/EditorWindowFixture.h"
#include "tests/support/ScopedSetting.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include <string>

namespace {

class StationUnitTablesTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        source = add<NwSource>("Source");
        station = add<Place>("Station");
        auto* drain = add<Drain>("Drain");
        connect(source, station);
        connect(station, drain);
        source->path().assignObject(part);
        source->setNumber(-1); // without limit
        source->interval().setConstant(60);
        carrier().procTime().setConstant(50);
    }
    SingleCarrier& carrier() { return static_cast<SingleCarrier&>(*station->getCarrier()); }

    NwSource* source = nullptr;
    Place* station = nullptr;
};

TEST_F(StationUnitTablesTest, TheContentsAreATableNamedByTheStationThatHoldsItsPart) {
    run(30);
    ASSERT_EQ(carrier().unitCount(), 1u);
    List* table = carrier().newUnitTable(MatCarrierMember::contentsList);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(std::string(table->name()), *station->getPath() + ".contentsList");
    EXPECT_EQ(table->editMode(), 0) << "read-only";
    EXPECT_EQ(table->lastUsedRow(), 1);
    TransientObject cell;
    table->getCell(1, 1, cell);
    ASSERT_EQ(cell.getKind(), TransientObject::kindPathVar) << "the part, not nothing";
    EXPECT_NE(cell.getPathVar()->linkedObject(), nullptr);
    table->releaseFrom(nullptr);
}

TEST_F(StationUnitTablesTest, EachCommandOfTheViewMenuOpensATableWindow) {
    ScopedSetting boxes(CommandLineOptions::setNoMessageBox, false,
                        CommandLineOptions::noMessageBox());
    EditorShell shell;
    IFrameWindowViewers* services = DialogIF::shellServices();
    DialogIF::setShellServices(&shell);
    ObjCommand doubleClick;
    doubleClick.kind = ObjCommand::doubleClick;
    station->executeCommand(doubleClick);
    auto* dialog = dynamic_cast<CPlaceDialog*>(ObjectDialogs::dialogOf(*station));
    ASSERT_NE(dialog, nullptr);
    CDialogMenu* menu = dialog->GetDlgMenu();
    ASSERT_NE(menu, nullptr);
    for (int command : {3397, 3398, 3399}) {
        SCOPED_TRACE(command);
        QAction* shown = menu->findCommand(command);
        ASSERT_NE(shown, nullptr);
        const std::size_t before = ListEditor::openCount();
        shown->trigger();
        EXPECT_EQ(ListEditor::openCount(), before + 1);
    }
    // The importers' exporters, imported services and unavailable services, enabled as the
    // View menu opens.
    QAction* exporters = menu->findCommand(3412);
    ASSERT_NE(exporters, nullptr);
    auto* popup = qobject_cast<QMenu*>(exporters->parent());
    ASSERT_NE(popup, nullptr);
    popup->aboutToShow();
    for (int command : {3412, 3413, 3526}) {
        SCOPED_TRACE(command);
        QAction* shown = menu->findCommand(command);
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(shown->isEnabled());
        const std::size_t before = ListEditor::openCount();
        shown->trigger();
        EXPECT_EQ(ListEditor::openCount(), before + 1);
    }
    ObjectDialogs::close(*station);
    ListEditor::closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    DialogIF::setShellServices(services);
}

} // namespace
