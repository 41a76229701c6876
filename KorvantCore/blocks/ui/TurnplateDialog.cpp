#include "KorvantCore/blocks/ui/TurnplateDialog.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/NwTurnplate.h"
#include "KorvantCore/blocks/TurnplatePages.h"
#include "KorvantCore/blocks/ui/AttributeKindBox.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/ui/MatCarrierDialog.h"
#include "KorvantCore/elements/PE_TurnplateLine.h"
#include "KorvantCore/elements/TurnplateLinePage.h"
#include "KorvantCore/elements/ui/ElementPageFields.h"
#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/graphics/ui/PolyCurvePage.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/objectdialogs/CNwTurnplateDialog.h"
#include "KorvantUI/objectdialogs/pages/CEnergy.h"
#include "KorvantUI/objectdialogs/pages/CNwTurnplateAttr.h"
#include "KorvantUI/objectdialogs/pages/CResStat.h"

#include <QLabel>
#include <QString>

#include <initializer_list>
#include <string>

namespace {

using Attr = CNwTurnplateAttr;

CVantrixDialog* createTurnplateDialog(NwObj& station) {
    return new CNwTurnplateDialog(station.getObjLink());
}

// The turnplate's attribute page and its rotation share as the plate fills and reads them.
class TurnplateWindow final : public TurnplatePage, public TurnplateStatisticsPage {
public:
    TurnplateWindow(Attr& page, CResStat* statistics) : page_(page), statistics_(statistics) {}

    std::int32_t strategy() const override {
        return static_cast<std::int32_t>(page_.strategy.GetCurSel() + 1);
    }
    bool strategyOwn() const override { return page_.strategy.GetChangeFlag(); }
    void showStrategy(std::int32_t strategy, bool own) override {
        page_.strategy.ResetContent();
        for (std::int32_t listed = NwTurnplate::fixedAngle; listed <= NwTurnplate::byControl;
             ++listed)
            page_.strategy.AddString(
                QString::fromUtf8(NwTurnplate::strategyName(listed)).toStdU16String().c_str());
        page_.strategy.SetCurSel(strategy - 1);
        page_.strategy.SetChangeFlag(own);
    }

    std::int32_t angle() const override { return page_.angle.ReadBoxInt(); }
    bool angleOwn() const override { return page_.angle.GetChangeFlag(); }
    void showAngle(std::int32_t degrees, bool own) override {
        page_.angle.WriteBoxNumber(degrees);
        page_.angle.SetChangeFlag(own);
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

    bool listInherited() const override { return page_.listInherit.GetCheck(); }
    void showListInherited(bool inherited) override { page_.listInherit.SetCheck(inherited); }

    void enable(Control control, bool enabled) override {
        auto enableAll = [this, enabled](std::initializer_list<int> ids) {
            for (int id : ids)
                if (QWidget* shown = DialogTemplates::findControl(page_, id))
                    shown->setEnabled(enabled);
        };
        switch (control) {
        case Control::strategyControl:
            page_.strategyMethod.setEnabled(enabled);
            enableAll({Attr::strategyMethodLabelId});
            break;
        case Control::angle:
            page_.angle.EnableWindow(enabled);
            enableAll({Attr::angleLabelId});
            break;
        case Control::attributeList:
            enableAll({Attr::openListId, Attr::listInheritId});
            break;
        case Control::attributeType:
            page_.attributeType.EnableWindow(enabled);
            enableAll({Attr::attributeTypeLabelId});
            break;
        }
    }

    // The plate turns loaded only: its share shows as "Rotation loaded:".
    void showRotation(const std::optional<Rotation>& rotation) override {
        if (!statistics_)
            return;
        statistics_->setRowVisible(CResStat::rotationEmpty, false);
        statistics_->setRowVisible(CResStat::rotationLoaded, rotation.has_value());
        if (QLabel* value = statistics_->value(CResStat::rotationLoaded); value && rotation)
            value->setText(QString::asprintf("%.2f%%", rotation->loadedPercent));
    }

private:
    Attr& page_;
    CResStat* statistics_;
};

class TurnplateWindowPages final : public TurnplatePages {
public:
    explicit TurnplateWindowPages(TurnplateWindow& window) : window_(window) {}
    TurnplatePage* attributes() override { return &window_; }
    TurnplateStatisticsPage* statistics() override { return &window_; }

private:
    TurnplateWindow& window_;
};

void showUnits(Attr& page) {
    const QString length = QString::fromUtf8(PredestSettings::lengthUnitInEffect().name);
    for (int id : {Attr::lengthUnitId, Attr::widthUnitId})
        if (QLabel* label = page.label(id))
            label->setText(length);
    if (QLabel* label = page.label(Attr::speedUnitId))
        label->setText(QString::fromUtf8(PredestSettings::speedUnitInEffect().name));
}

// The plate's element: its conveyor's speed, length, width, rotation time and automatic stop.
void elementEvent(PE_TurnplateLine& element, int code, CNwTurnplateDialog& dialog, Attr& page) {
    using Fields = ElementPageFields<TurnplateLinePageBox>;
    const Fields::Field fields[] = {
        {TurnplateLinePageBox::speed, &page.speed, Fields::Unit::speed},
        {TurnplateLinePageBox::length, &page.plateLength, Fields::Unit::length},
        {TurnplateLinePageBox::width, &page.width, Fields::Unit::length},
        {TurnplateLinePageBox::rotationTime, &page.rotationTime, Fields::Unit::time},
    };
    // The plate has no changing time: no time field stands for one.
    const DistributedTime none;
    Fields window(fields, page.automaticStop, nullptr, none, element.stationNode(),
                  dialog.GetEnergyPage());
    element.onDialogEvent(code, window);
}

} // namespace

void TurnplateDialog::onDialogEvent(NwObj& station, int code, CVantrixDialog* dialog) {
    PolyCurvePage::onDialogEvent(station, code, dialog);
    MatCarrierDialog::onDialogEvent(station, code, dialog);
    auto* plate = dynamic_cast<NwTurnplate*>(&station);
    auto* plateDialog = dynamic_cast<CNwTurnplateDialog*>(dialog);
    Attr* page = plateDialog ? plateDialog->GetNwTurnplateAttrPage() : nullptr;
    if (!plate || !page || !page->isCreated())
        return;
    TurnplateWindow window(*page, plateDialog->GetResStatPage());
    TurnplateWindowPages pages(window);
    plate->onDialogEvent(code, pages);
    const MatCarrier* carrier = MatCarrier::carrierOf(plate);
    if (auto* element = carrier ? dynamic_cast<PE_TurnplateLine*>(carrier->getElement()) : nullptr)
        elementEvent(*element, code, *plateDialog, *page);
    if (code == MatCarrierDialog::actionFill || code == MatCarrierDialog::actionApply)
        showUnits(*page);
}

void TurnplateDialog::install() {
    ObjectDialogs::registerClass(
        {NwTurnplate::Class(), createTurnplateDialog, onDialogEvent, false});
}
