#include "KorvantCore/elements/ui/LineDialog.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/blocks/Line.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/carriers/ui/MatCarrierDialog.h"
#include "KorvantCore/elements/LineDialogPage.h"
#include "KorvantCore/elements/PE_Line.h"
#include "KorvantCore/elements/ui/SensorListDialog.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantUI/objectdialogs/CControls.h"
#include "KorvantUI/objectdialogs/CLineDialog.h"
#include "KorvantUI/objectdialogs/pages/CLineAttr.h"

#include <QAbstractButton>
#include <QString>

namespace {

// The controls of a backward row on the Controls page.
struct RowControls {
    EditChCtrl CControls::*field;
    int fieldId;
    int frontId;
    CheckChCtrl CControls::*rear;
};

const RowControls& controlsOf(LineDialogPage::Row row) {
    static const RowControls rows[] = {
        {&CControls::backwardEntrance, CControls::backwardEntranceId,
         CControls::backwardEntranceFrontId, &CControls::backwardEntranceRear},
        {&CControls::backwardExit, CControls::backwardExitId, CControls::backwardExitFrontId,
         &CControls::backwardExitRear},
    };
    return rows[row == LineDialogPage::Row::entrance ? 0 : 1];
}

// The line's share of the window's Attributes and Controls pages, for the length of one action.
class WindowLinePage final : public LineDialogPage {
public:
    WindowLinePage(CControls& controls, CLineAttr& attributes)
        : controls_(controls), attributes_(attributes) {}

    std::string lengthText() const override {
        return attributes_.length.field().text().trimmed().toStdString();
    }
    bool lengthOwn() const override { return attributes_.length.GetChangeFlag(); }
    void showLength(const std::string& text, bool own) override {
        attributes_.length.field().setText(QString::fromStdString(text));
        attributes_.length.SetChangeFlag(own);
    }
    bool rowShown(LineDialogPage::Row row) const override {
        const RowControls& c = controlsOf(row);
        return controls_.isShown(c.fieldId) && controls_.isShown(c.frontId) &&
               controls_.button(c.frontId);
    }
    std::string controlText(LineDialogPage::Row row) const override {
        return (controls_.*controlsOf(row).field).field().text().trimmed().toStdString();
    }
    bool controlOwn(LineDialogPage::Row row) const override {
        return (controls_.*controlsOf(row).field).GetChangeFlag();
    }
    void showControl(LineDialogPage::Row row, const std::string& text, bool own) override {
        EditChCtrl& field = controls_.*controlsOf(row).field;
        field.field().setText(QString::fromStdString(text));
        field.SetChangeFlag(own);
    }
    bool frontChecked(LineDialogPage::Row row) const override {
        QAbstractButton* front = controls_.button(controlsOf(row).frontId);
        return front && front->isChecked();
    }
    void showFront(LineDialogPage::Row row, bool checked) override {
        if (QAbstractButton* front = controls_.button(controlsOf(row).frontId))
            front->setChecked(checked);
    }
    bool rearChecked(LineDialogPage::Row row) const override { return readRear(row).checked; }
    bool rearOwn(LineDialogPage::Row row) const override { return readRear(row).own; }
    void showRear(LineDialogPage::Row row, bool checked, bool own) override {
        (controls_.*controlsOf(row).rear).WriteChBox(checked, own);
    }
    void showSensorsCaption(const std::string& caption) override {
        if (QAbstractButton* sensors = controls_.button(CControls::sensorsId))
            sensors->setText(QString::fromStdString(caption));
    }

private:
    struct Box {
        bool checked = false;
        bool own = false;
    };
    Box readRear(LineDialogPage::Row row) const {
        Box box;
        (controls_.*controlsOf(row).rear).ReadChBox(box.checked, box.own);
        return box;
    }

    CControls& controls_;
    CLineAttr& attributes_;
};

PE_Line* lineOf(NwObj& station) {
    MatCarrier* carrier = MatCarrier::carrierOf(&station);
    ProdElement* element = carrier ? carrier->getElement() : nullptr;
    return element && element->isLine() ? static_cast<PE_Line*>(element) : nullptr;
}

CVantrixDialog* createLineDialog(NwObj& station) {
    return new CLineDialog(station.getObjLink());
}

} // namespace

void LineDialog::onDialogEvent(NwObj& station, int code, CVantrixDialog* dialog) {
    MatCarrierDialog::onDialogEvent(station, code, dialog);
    PE_Line* line = lineOf(station);
    auto* lineDialog = dynamic_cast<CLineDialog*>(dialog);
    CControls* controls = lineDialog ? lineDialog->GetControlsPage() : nullptr;
    CLineAttr* attributes = lineDialog ? lineDialog->GetLineAttrPage() : nullptr;
    if (!line || !controls || !attributes)
        return;
    WindowLinePage page(*controls, *attributes);
    line->onDialogEvent(code, page);
}

void LineDialog::install() {
    ObjectDialogs::registerClass({Line::Class(), createLineDialog, onDialogEvent, false});
    SensorListDialogs::install();
}
