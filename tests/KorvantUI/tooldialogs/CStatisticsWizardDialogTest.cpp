// "Statistics Wizard": the settings shown, the sort list of the statistics type, the inherit
// button that any touched setting clears, and the settings read back on OK.
#include "KorvantUI/tooldialogs/CStatisticsWizardDialog.h"

#include "platform/ui/UiApplication.h"
#include "tests/support/RecordingFacade.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <array>
#include <cstddef>

namespace {

using Wizard = CStatisticsWizardDialog;

class StatisticsWizardDialogTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(UiApplication::ensure());
        facade.installInLibrary();
        for (std::size_t k = 0; k < classes.size(); ++k)
            classes[k] = {nullptr, 0, Wizard::classBoxIds[k], k % 2 == 0};
        // SingleProc and Buffer among the core's keywords.
        classes[0].nameNumber = 481;
        classes[8].nameNumber = 439;
    }
    static QCheckBox* box(Wizard& dialog, int id) {
        return static_cast<QCheckBox*>(dialog.control(id));
    }
    static QComboBox* combo(Wizard& dialog, int id) {
        return static_cast<QComboBox*>(dialog.control(id));
    }
    // On its indicator, where a click toggles it.
    static void click(QCheckBox* target) {
        QTest::mouseClick(target, Qt::LeftButton, {}, QPoint(6, target->height() / 2));
    }
    static void choose(QComboBox* list, int index) {
        list->setCurrentIndex(index);
        Q_EMIT list->activated(index);
    }
    // Runs the dialog, doing `act` while it is open; whether OK (else Cancel) ended it.
    template <class Act> static int run(Wizard& dialog, Act act, bool ok = true) {
        QTimer::singleShot(0, [&] {
            act();
            QTest::mouseClick(dialog.control(ok ? Wizard::okId : Wizard::cancelId), Qt::LeftButton);
        });
        return dialog.DoModal();
    }

    RecordingFacade facade;
    std::array<Wizard::ClassInfo, 19> classes{};
};

TEST_F(StatisticsWizardDialogTest, ShowsTheSettingsAndReadsThemBack) {
    Wizard dialog(classes.data(), 19, 3, Wizard::resource, true, true, false, 0b101);
    const int result = run(dialog, [&] {
        EXPECT_EQ(dialog.windowTitle(), "Statistics Wizard");
        EXPECT_EQ(box(dialog, 2601)->text(), "SingleProc");
        EXPECT_EQ(box(dialog, 2605)->text(), "Buffer");
        EXPECT_TRUE(box(dialog, 2601)->isChecked());
        EXPECT_FALSE(box(dialog, 2602)->isChecked());
        EXPECT_TRUE(box(dialog, 2601)->isVisible());
        EXPECT_FALSE(box(dialog, Wizard::hiddenClassBoxId)->isVisible());
        EXPECT_EQ(combo(dialog, Wizard::statisticsTypeId)->count(), 3);
        EXPECT_EQ(combo(dialog, Wizard::statisticsTypeId)->currentText(), "Resource");
        QComboBox* sort = combo(dialog, Wizard::resourceSortId);
        EXPECT_EQ(sort->count(), 9);
        EXPECT_EQ(sort->currentText(), "Waiting");
        EXPECT_TRUE(sort->isVisible());
        EXPECT_TRUE(sort->isEnabled());
        EXPECT_FALSE(combo(dialog, Wizard::energySortId)->isVisible());
        EXPECT_TRUE(box(dialog, Wizard::productionId)->isChecked());
        EXPECT_FALSE(box(dialog, Wizard::transportId)->isChecked());
        EXPECT_TRUE(box(dialog, Wizard::storageId)->isChecked());
        EXPECT_TRUE(box(dialog, Wizard::reapplyAtInitId)->isChecked());
        EXPECT_FALSE(box(dialog, Wizard::includeSubframesId)->isChecked());
        EXPECT_TRUE(dialog.inheritButton().GetCheck());
        click(box(dialog, 2602));
        click(box(dialog, Wizard::transportId));
        click(box(dialog, Wizard::includeSubframesId));
    });
    ASSERT_EQ(result, QDialog::Accepted);
    EXPECT_TRUE(classes[1].selected);
    EXPECT_TRUE(classes[0].selected);
    EXPECT_EQ(dialog.resourceTypes, 7u);
    EXPECT_TRUE(dialog.includeSubframes);
    EXPECT_TRUE(dialog.reapplyAtInit);
    EXPECT_EQ(dialog.sortCriterion, 3);
    EXPECT_EQ(dialog.statisticsType, Wizard::resource);
    EXPECT_FALSE(dialog.inherit) << "touched settings are the chart's own";
}

TEST_F(StatisticsWizardDialogTest, ChangingTheTypeShowsItsSortListFromTheFirstItem) {
    Wizard dialog(classes.data(), 19, 4, Wizard::resource, false, false, false, 7);
    run(dialog, [&] {
        QComboBox* resourceSort = combo(dialog, Wizard::resourceSortId);
        QComboBox* energySort = combo(dialog, Wizard::energySortId);
        choose(combo(dialog, Wizard::statisticsTypeId), Wizard::energy);
        EXPECT_FALSE(resourceSort->isVisible());
        EXPECT_TRUE(energySort->isVisible());
        EXPECT_EQ(energySort->currentIndex(), 0);
        EXPECT_EQ(energySort->count(), 7);
        choose(energySort, 2);
        choose(combo(dialog, Wizard::statisticsTypeId), Wizard::resource);
        EXPECT_EQ(resourceSort->currentIndex(), 0) << "the criterion 4 shown at first is reset";
        EXPECT_TRUE(resourceSort->isEnabled());
        choose(resourceSort, 5);
        choose(combo(dialog, Wizard::statisticsTypeId), Wizard::occupancy);
        EXPECT_TRUE(resourceSort->isVisible());
        EXPECT_FALSE(resourceSort->isEnabled());
        EXPECT_EQ(resourceSort->currentIndex(), 5) << "occupancy keeps the selection";
        EXPECT_FALSE(energySort->isVisible());
    });
    EXPECT_EQ(dialog.statisticsType, Wizard::occupancy);
    EXPECT_EQ(dialog.sortCriterion, 0) << "occupancy sorts by nothing, whatever the list shows";
}

TEST_F(StatisticsWizardDialogTest, InheritingAgainKeepsTheChangedValuesAsInherited) {
    Wizard dialog(classes.data(), 19, 0, Wizard::energy, true, false, false, 7);
    run(dialog, [&] {
        EXPECT_TRUE(combo(dialog, Wizard::energySortId)->isVisible());
        choose(combo(dialog, Wizard::energySortId), 3);
        EXPECT_FALSE(dialog.inheritButton().GetCheck());
        QTest::mouseClick(&dialog.inheritButton(), Qt::LeftButton);
        EXPECT_TRUE(dialog.inheritButton().GetCheck());
        EXPECT_EQ(combo(dialog, Wizard::energySortId)->currentIndex(), 3);
    });
    EXPECT_TRUE(dialog.inherit);
    EXPECT_EQ(dialog.sortCriterion, 3);
    EXPECT_EQ(dialog.statisticsType, Wizard::energy);
}

TEST_F(StatisticsWizardDialogTest, TheHiddenClassKeepsItsFlagAndCancelWritesNothing) {
    classes[18].selected = true;
    {
        Wizard dialog(classes.data(), 19, 0, Wizard::resource, false, false, false, 7);
        run(dialog, [&] { click(box(dialog, 2601)); });
        EXPECT_FALSE(classes[0].selected);
        EXPECT_TRUE(classes[18].selected);
    }
    Wizard dialog(classes.data(), 19, 0, Wizard::resource, false, false, false, 7);
    EXPECT_EQ(run(
                  dialog, [&] { click(box(dialog, 2601)); }, false),
              QDialog::Rejected);
    EXPECT_FALSE(classes[0].selected) << "Cancel leaves the caller's flags";
}

TEST_F(StatisticsWizardDialogTest, BoxesWithoutAnEntryStayHidden) {
    Wizard dialog(classes.data(), 2, 0, Wizard::resource, false, false, false, 7);
    run(dialog, [&] {
        EXPECT_TRUE(box(dialog, 2602)->isVisible());
        EXPECT_FALSE(box(dialog, 2603)->isVisible());
    });
}

} // namespace
