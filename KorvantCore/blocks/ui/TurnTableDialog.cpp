/*
 * Lets a turntable and its line element read and fill their window through abstract pages. For
 * each event the handler wraps the window's controls in a TurnTableWindow, offers it to the table
 * through TurnTableWindowPages and gives the element a view of its own over the same page. An
 * apply runs table, element and rotation point in that order and then turns into a fill. The
 * wrappers live on the stack for one event, so nothing may hold on to them afterwards.
 */
#include "KorvantCore/blocks/ui/TurnTableDialog.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/NwTurnTable.h"
#include "KorvantCore/blocks/TurnTablePages.h"
#include "KorvantCore/carriers/ui/MatCarrierDialog.h"
#include "KorvantCore/elements/PE_TurnTableLine.h"
#include "KorvantCore/elements/TurnTableLinePage.h"
#include "KorvantCore/elements/ui/ElementPageFields.h"
#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/graphics/ui/PolyCurvePage.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantUI/objectdialogs/CControls.h"
#include "KorvantUI/objectdialogs/CTurnTableDialog.h"
#include "KorvantUI/objectdialogs/pages/CResStat.h"
#include "KorvantUI/objectdialogs/pages/CTurnTableAttr.h"

#include <QAbstractButton>
#include <QLabel>
#include <QString>

#include <string>

namespace {

using TableAttr = CTurnTableAttr;
using TableField = TurnTablePage::Field;

CVantrixDialog* createTurnTableDialog(NwObj& station) {
    return new CTurnTableDialog(station.getObjLink());
}

// The turntable's attribute page, the target of its Controls page and its rotation shares as
// the table fills and reads them.
class TurnTableWindow final : public TurnTablePage,
                              public TurnTableControlsPage,
                              public TurnTableStatisticsPage {
public:
    // The attribute page must exist. The other two pointers may be null, and the methods that use
    // them then do nothing or return an empty answer.
    TurnTableWindow(TableAttr& page, CControls* controls, CResStat* statistics)
        : page_(page), controls_(controls), statistics_(statistics) {}

    // Each field is read with the reader for its unit: length, time or plain number. The flag the
    // readers also deliver is dropped here, since own asks the control for it directly.
    double value(TableField field) const override {
        double value = 0;
        bool changed = false;
        switch (field) {
        case TableField::width:
            page_.width.ReadChBoxLength(value, changed);
            break;
        case TableField::rotationPoint:
            page_.rotationPoint.ReadChBoxLength(value, changed);
            break;
        case TableField::rotationTime:
            page_.rotationTime.ReadChBoxTime(value, changed);
            break;
        case TableField::defaultAngle:
            page_.defaultAngle.ReadChBoxDouble(value, changed);
            break;
        }
        return value;
    }
    bool own(TableField field) const override { return fieldOf(field).GetChangeFlag(); }
    void show(TableField field, double value, bool own) override {
        EditChCtrl& shown = fieldOf(field);
        switch (field) {
        case TableField::width:
        case TableField::rotationPoint:
            shown.WriteChBoxLength(value, own);
            break;
        case TableField::rotationTime:
            shown.WriteChBoxTime(value, own);
            break;
        case TableField::defaultAngle:
            // WriteBoxNumber takes no flag, unlike the length and time writers, so the inherit
            // state needs a call of its own.
            shown.WriteBoxNumber(value);
            shown.SetChangeFlag(own);
            break;
        }
    }

    std::int32_t rotateWhen() const override {
        return static_cast<std::int32_t>(page_.rotateWhen.GetCurSel());
    }
    bool rotateWhenOwn() const override { return page_.rotateWhen.GetChangeFlag(); }
    // The list is rebuilt from the names in value order, and the value itself is used as the row,
    // with no shift as in a list that counts from 1. That holds as long as onEntry is 0;
    // rotateWhen reads the row back the same way.
    void showRotateWhen(std::int32_t rotateWhen, bool own) override {
        page_.rotateWhen.ResetContent();
        for (std::int32_t listed = NwTurnTable::onEntry; listed <= NwTurnTable::onRequest; ++listed)
            page_.rotateWhen.AddString(
                QString::fromUtf8(NwTurnTable::rotateWhenName(listed)).toStdU16String().c_str());
        page_.rotateWhen.SetCurSel(rotateWhen);
        page_.rotateWhen.SetChangeFlag(own);
    }

    bool goToDefault() const override { return page_.goToDefault.GetCheckBox(); }
    bool goToDefaultOwn() const override { return page_.goToDefault.GetChangeFlag(); }
    void showGoToDefault(bool on, bool own) override {
        page_.goToDefault.WriteChBox(on, own);
        // The page's own handler for this box is called by hand, so its reaction also follows when
        // the table sets the box and not just when the user clicks it.
        page_.OnCheckGotoDefault();
    }

    std::string rotationAttribute() const override {
        std::string text;
        page_.backwardsAttribute.ReadBoxTrimmedString(text);
        return text;
    }
    bool rotationAttributeOwn() const override { return page_.backwardsAttribute.GetChangeFlag(); }
    void showRotationAttribute(const std::string& name, bool own) override {
        page_.backwardsAttribute.WriteBoxString(name.c_str());
        page_.backwardsAttribute.SetChangeFlag(own);
    }

    bool anglesInherited(bool exit) const override { return inheritOf(exit).GetCheck(); }
    // The inherit button and the button that opens the angle table are set separately: inherited
    // marks the first, present enables the second. The opening button may be missing and is then
    // skipped.
    void showAngles(bool exit, bool present, bool inherited) override {
        inheritOf(exit).SetCheck(inherited);
        if (QAbstractButton* open =
                page_.button(exit ? TableAttr::exitTableId : TableAttr::entryTableId))
            open->setEnabled(present);
    }

    // Without a Controls page the text is empty and targetControlOwn is false, so the answer alone
    // does not tell a missing page from an empty field. The table can tell them apart because
    // TurnTableWindowPages returns null for the missing page.
    std::string targetControlText() const override {
        std::string text;
        if (controls_)
            controls_->target.ReadBoxTrimmedString(text);
        return text;
    }
    bool targetControlOwn() const override {
        return controls_ && controls_->target.GetChangeFlag();
    }
    void showTargetControl(const std::string& text, bool own) override {
        if (!controls_)
            return;
        controls_->target.WriteBoxString(text.c_str());
        controls_->target.SetChangeFlag(own);
    }

    // Without a rotation both rows are hidden and their texts stay untouched. With one, both rows
    // appear and the shares are written with two decimals: 12.5 becomes "12.50%".
    void showRotation(const std::optional<Rotation>& rotation) override {
        if (!statistics_)
            return;
        // The zeros for a missing rotation just fill the struct; the loop writes a text when there
        // is a rotation and not otherwise.
        const struct {
            CResStat::Value row;
            double percent;
        } rows[] = {{CResStat::rotationEmpty, rotation ? rotation->emptyPercent : 0},
                    {CResStat::rotationLoaded, rotation ? rotation->loadedPercent : 0}};
        for (const auto& row : rows) {
            statistics_->setRowVisible(row.row, rotation.has_value());
            if (QLabel* value = statistics_->value(row.row); value && rotation)
                value->setText(QString::asprintf("%.2f%%", row.percent));
        }
    }

private:
    // The default angle leaves the switch and is returned below it, so the function also ends in a
    // valid reference for a value outside the enumeration.
    EditChCtrl& fieldOf(TableField field) const {
        switch (field) {
        case TableField::width:
            return page_.width;
        case TableField::rotationPoint:
            return page_.rotationPoint;
        case TableField::rotationTime:
            return page_.rotationTime;
        case TableField::defaultAngle:
            break;
        }
        return page_.defaultAngle;
    }
    CInheritButton& inheritOf(bool exit) const {
        return exit ? page_.exitTableInherit : page_.entryTableInherit;
    }

    TableAttr& page_;
    CControls* controls_;
    CResStat* statistics_;
};

// Hands out one window object under three interfaces. The attribute page is there in every case,
// while the Controls and statistics pages come as null when they are not created, which tells the
// table to leave them out. It keeps a reference, so the window must outlive it.
class TurnTableWindowPages final : public TurnTablePages {
public:
    TurnTableWindowPages(TurnTableWindow& window, bool controls, bool statistics)
        : window_(window), controls_(controls), statistics_(statistics) {}
    TurnTablePage* attributes() override { return &window_; }
    TurnTableControlsPage* controls() override { return controls_ ? &window_ : nullptr; }
    TurnTableStatisticsPage* statistics() override { return statistics_ ? &window_ : nullptr; }

private:
    TurnTableWindow& window_;
    bool controls_;
    bool statistics_;
};

// Names the length and speed units in effect beside the fields. A label the page does not have is
// skipped.
void showTableUnits(TableAttr& page) {
    const QString length = QString::fromUtf8(PredestSettings::lengthUnitInEffect().name);
    for (int id : {TableAttr::lengthUnitId, TableAttr::widthUnitId, TableAttr::rotationPointUnitId})
        if (QLabel* label = page.label(id))
            label->setText(length);
    if (QLabel* label = page.label(TableAttr::speedUnitId))
        label->setText(QString::fromUtf8(PredestSettings::speedUnitInEffect().name));
}

// The table's element: its conveyor's speed, its length and its automatic stop.
void tableElementEvent(PE_TurnTableLine& element, int code, CTurnTableDialog& dialog,
                       TableAttr& page) {
    using Fields = ElementPageFields<TurnTableLinePageBox>;
    // Maps the element's two numeric fields to controls on the table's page, each with the unit it
    // is shown in. The array, the unused time and the view are all locals of this call.
    const Fields::Field fields[] = {
        {TurnTableLinePageBox::speed, &page.conveyorSpeed, Fields::Unit::speed},
        {TurnTableLinePageBox::length, &page.tableLength, Fields::Unit::length},
    };
    // The table has no changing time: no time field stands for one.
    const DistributedTime none;
    Fields window(fields, page.automaticStop, nullptr, none, element.stationNode(),
                  dialog.GetEnergyPage());
    // The element gets the same code as the table and decides itself what to do with it.
    element.onDialogEvent(code, window);
}

} // namespace

void TurnTableDialog::onDialogEvent(NwObj& station, int code, CVantrixDialog* dialog) {
    PolyCurvePage::onDialogEvent(station, code, dialog);
    MatCarrierDialog::onDialogEvent(station, code, dialog);
    auto* table = dynamic_cast<NwTurnTable*>(&station);
    auto* tableDialog = dynamic_cast<CTurnTableDialog*>(dialog);
    TableAttr* page = tableDialog ? tableDialog->GetTurnTableAttrPage() : nullptr;
    if (!table)
        return;
    // Closed, the table's angle tables go even when the page was never made.
    if (code == NwTurnTable::dialogClose && (!page || !page->isCreated())) {
        table->dropDialogAngleTable(false);
        table->dropDialogAngleTable(true);
        return;
    }
    // Past this point the page's controls exist. For codes other than closing, a missing page ends
    // the event here, after the shared handlers have run.
    if (!page || !page->isCreated())
        return;
    CControls* controls = tableDialog->GetControlsPage();
    CResStat* statistics = tableDialog->GetResStatPage();
    // A page counts when its controls are created. The same test gives the window its pointers and
    // the pages object its flags, so the two agree: a page offered to the table has a pointer
    // behind it.
    TurnTableWindow window(*page, controls && controls->isCreated() ? controls : nullptr,
                           statistics && statistics->isCreated() ? statistics : nullptr);
    TurnTableWindowPages pages(window, controls && controls->isCreated(),
                               statistics && statistics->isCreated());
    PE_TurnTableLine* element = table->element();
    if (code == NwTurnTable::dialogApply) {
        table->onDialogEvent(code, pages);
        if (element)
            tableElementEvent(*element, code, *tableDialog, *page);
        // Must follow the element's apply, which is where a new table length is taken; called
        // earlier, it would fit the rotation point to the old length.
        table->fitRotationPointToLength();
        // The page shows what the table took.
        code = NwTurnTable::dialogFill;
    }
    // Reached by every code that gets this far. After an apply it is the second round, now as a
    // fill, and other codes pass through here once.
    table->onDialogEvent(code, pages);
    if (element)
        tableElementEvent(*element, code, *tableDialog, *page);
    // The unit names are written on a fill, which includes the one after an apply, so they match
    // the units the values were just written in.
    if (code == NwTurnTable::dialogFill)
        showTableUnits(*page);
}

void TurnTableDialog::install() {
    ObjectDialogs::registerClass(
        {NwTurnTable::Class(), createTurnTableDialog, onDialogEvent, false});
}
