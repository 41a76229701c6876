/*
 * Connects the converter's dialog to the station and to its converter line element. Each event
 * goes to the curve page and the carrier dialog first, then to the converter through an adapter
 * that turns its calls into reads and writes of the page's controls, and last to the element with
 * a table of its own fields. The adapters are made anew for each event and keep only references
 * and pointers to the pages, so typed values stay in the controls between events.
 */
#include "KorvantCore/blocks/ui/ConverterDialog.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/ConverterPages.h"
#include "KorvantCore/blocks/NwConverter.h"
#include "KorvantCore/blocks/ui/AttributeKindBox.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/ui/MatCarrierDialog.h"
#include "KorvantCore/elements/ConverterLinePage.h"
#include "KorvantCore/elements/PE_ConverterLine.h"
#include "KorvantCore/elements/ui/ElementPageFields.h"
#include "KorvantCore/graphics/ui/PolyCurvePage.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantUI/objectdialogs/CNwConverterDialog.h"
#include "KorvantUI/objectdialogs/pages/CEnergy.h"
#include "KorvantUI/objectdialogs/pages/CNwConverterAttr.h"
#include "KorvantUI/objectdialogs/pages/CResStat.h"
#include "KorvantUI/objectdialogs/pages/CTimes.h"

#include <QLabel>
#include <QString>

#include <initializer_list>
#include <string>

namespace {

using Attr = CNwConverterAttr;

CVantrixDialog* createConverterDialog(NwObj& station) {
    return new CNwConverterDialog(station.getObjLink());
}

void setLabel(QLabel* label, const char* text) {
    if (label)
        label->setText(QString::fromUtf8(text));
}

// The converter's attribute page as the converter fills and reads it.
class ConverterAttrWindow final : public ConverterPage, public ConverterStatisticsPage {
public:
    // statistics may be null when the dialog gives no such page; showMoving then does nothing,
    // while the attribute controls work as before.
    ConverterAttrWindow(Attr& page, CResStat* statistics) : page_(page), statistics_(statistics) {}

    // Strategies count from 1 and rows from 0: row 2 reads as strategy 3, and no selection, row
    // -1, as 0.
    std::int32_t strategy() const override {
        return static_cast<std::int32_t>(page_.strategy.GetCurSel() + 1);
    }
    bool strategyOwn() const override { return page_.strategy.GetChangeFlag(); }
    void showStrategy(std::int32_t strategy, bool own) override {
        // The box is emptied first, since the names would otherwise pile up with each fill.
        // Selecting strategy - 1 relies on the strategies being consecutive from oppositeSide,
        // with oppositeSide equal to 1, because the rows follow the loop.
        page_.strategy.ResetContent();
        for (std::int32_t listed = NwConverter::oppositeSide; listed <= NwConverter::feedIn;
             ++listed)
            page_.strategy.AddString(
                QString::fromUtf8(NwConverter::strategyName(listed)).toStdU16String().c_str());
        page_.strategy.SetCurSel(strategy - 1);
        page_.strategy.SetChangeFlag(own);
    }

    std::int32_t defaultExit() const override {
        return static_cast<std::int32_t>(page_.defaultExit.GetCurSel());
    }
    bool defaultExitOwn() const override { return page_.defaultExit.GetChangeFlag(); }
    // The side is the row itself, without the shift by one that strategies have, and the box's
    // entries are not filled here.
    void showDefaultExit(std::int32_t side, bool own) override {
        page_.defaultExit.SetCurSel(side);
        page_.defaultExit.SetChangeFlag(own);
    }

    std::int32_t attributeType() const override {
        return AttributeKindBox::chosen(page_.attributeType);
    }
    bool attributeTypeOwn() const override { return page_.attributeType.GetChangeFlag(); }
    void showAttributeType(std::int32_t type, bool own) override {
        AttributeKindBox::show(page_.attributeType, type, own);
    }

    std::string strategyControlText() const override {
        std::string text;
        page_.strategyMethod.ReadBoxTrimmedString(text);
        return text;
    }
    bool strategyControlOwn() const override { return page_.strategyMethod.GetChangeFlag(); }
    void showStrategyControl(const std::string& text, bool own) override {
        page_.strategyMethod.WriteBoxString(text.c_str());
        page_.strategyMethod.SetChangeFlag(own);
    }

    double gap() const override { return page_.freeSpace.ReadBoxDouble(); }
    bool gapOwn() const override { return page_.freeSpace.GetChangeFlag(); }
    // The number is written as given and gap() reads it back unconverted, so number and unit must
    // already belong together when they are passed.
    void showGap(double gap, const std::string& unit, bool own) override {
        page_.freeSpace.WriteBoxNumber(gap);
        page_.freeSpace.SetChangeFlag(own);
        setLabel(page_.label(Attr::freeSpaceUnitId), unit.c_str());
    }

    bool listInherited() const override { return page_.listInherit.GetCheck(); }
    void showListInherited(bool inherited) override { page_.listInherit.SetCheck(inherited); }

    // A label, its field and its unit are switched together, so that no caption is left beside a
    // hidden field.
    void show(Control control, bool shown) override {
        switch (control) {
        case Control::strategyControl:
            page_.showControls({Attr::strategyMethodLabelId, Attr::strategyMethodId}, shown);
            break;
        case Control::attributeList:
            page_.showControls({Attr::openListId, Attr::listInheritId}, shown);
            break;
        case Control::defaultExit:
            page_.showControls({Attr::defaultExitLabelId, Attr::defaultExitId}, shown);
            break;
        case Control::attributeType:
            page_.showControls({Attr::attributeTypeLabelId, Attr::attributeTypeId}, shown);
            break;
        case Control::gap:
            page_.showControls({Attr::freeSpaceLabelId, Attr::freeSpaceId, Attr::freeSpaceUnitId},
                               shown);
            break;
        }
    }

    // Without a value both rotation rows are hidden and their old texts are left as they were.
    void showMoving(const std::optional<Moving>& moving) override {
        if (!statistics_)
            return;
        for (CResStat::Value row : {CResStat::rotationEmpty, CResStat::rotationLoaded})
            statistics_->setRowVisible(row, moving.has_value());
        if (!moving)
            return;
        const struct {
            CResStat::Value row;
            double percent;
        } shares[] = {{CResStat::rotationEmpty, moving->emptyPercent},
                      {CResStat::rotationLoaded, moving->loadedPercent}};
        // Two decimals and a percent sign: 12.5 is shown as 12.50%. A row without a value label is
        // skipped.
        for (const auto& share : shares)
            if (QLabel* value = statistics_->value(share.row))
                value->setText(QString::asprintf("%.2f%%", share.percent));
    }

private:
    Attr& page_;
    CResStat* statistics_;
};

// Hands the converter one window under both of its interfaces; window_ is a reference, so the
// window must outlive this object.
class ConverterWindowPages final : public ConverterPages {
public:
    explicit ConverterWindowPages(ConverterAttrWindow& window) : window_(window) {}
    ConverterPage* attributes() override { return &window_; }
    ConverterStatisticsPage* statistics() override { return &window_; }

private:
    ConverterAttrWindow& window_;
};

void showUnits(Attr& page) {
    const char* length = PredestSettings::lengthUnitInEffect().name;
    setLabel(page.label(Attr::lengthUnitId), length);
    setLabel(page.label(Attr::widthUnitId), length);
    setLabel(page.label(Attr::speedUnitId), PredestSettings::speedUnitInEffect().name);
}

// Binds the element's page fields to the edit boxes and to the kind of unit each is shown in, then
// lets the element act on them. The relative point is plain numbers, and the moving time is null
// when the dialog has no times page.
void elementEvent(PE_ConverterLine& element, int code, CNwConverterDialog& dialog, Attr& page) {
    using Field = ElementPageFields<ConverterLinePageBox>::Field;
    using Unit = ElementPageFields<ConverterLinePageBox>::Unit;
    const Field fields[] = {
        {ConverterLinePageBox::speed, &page.speed, Unit::speed},
        {ConverterLinePageBox::length, &page.converterLength, Unit::length},
        {ConverterLinePageBox::width, &page.width, Unit::length},
        {ConverterLinePageBox::relPointL, &page.relPointLength, Unit::number},
        {ConverterLinePageBox::relPointW, &page.relPointWidth, Unit::number},
    };
    CTimes* times = dialog.GetTimesPage();
    ElementPageFields<ConverterLinePageBox> window(
        fields, page.automaticStop, times ? &times->movingTime : nullptr, element.changingTime(),
        element.stationNode(), dialog.GetEnergyPage());
    element.onDialogEvent(code, window);
}

} // namespace

// The shared pages get the event before the type checks, so they are served even while the
// attribute page is not created.
void ConverterDialog::onDialogEvent(NwObj& station, int code, CVantrixDialog* dialog) {
    PolyCurvePage::onDialogEvent(station, code, dialog);
    MatCarrierDialog::onDialogEvent(station, code, dialog);
    auto* converter = dynamic_cast<NwConverter*>(&station);
    auto* converterDialog = dynamic_cast<CNwConverterDialog*>(dialog);
    Attr* page = converterDialog ? converterDialog->GetNwConverterAttrPage() : nullptr;
    if (!converter || !page || !page->isCreated())
        return;
    ConverterAttrWindow window(*page, converterDialog->GetResStatPage());
    ConverterWindowPages pages(window);
    converter->onDialogEvent(code, pages);
    const MatCarrier* carrier = MatCarrier::carrierOf(converter);
    // A converter without a carrier, or whose carrier has another kind of element, has had its own
    // page served above; only the element's fields are left out.
    if (auto* element = carrier ? dynamic_cast<PE_ConverterLine*>(carrier->getElement()) : nullptr)
        elementEvent(*element, code, *converterDialog, *page);
    // The labels take the units in effect at this moment; other codes leave them as they stand.
    if (code == MatCarrierDialog::actionFill || code == MatCarrierDialog::actionApply)
        showUnits(*page);
}

void ConverterDialog::install() {
    ObjectDialogs::registerClass(
        {NwConverter::Class(), createConverterDialog, onDialogEvent, false});
}
