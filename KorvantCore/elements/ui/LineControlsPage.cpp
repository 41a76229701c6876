/*
 * Gives a line access to the widgets of its dialog pages without naming them: each call goes
 * straight to a control, and no value is kept here. The methods for the backward rows find their
 * controls through one table, controlsOf, so entrance and exit share the same code. The length
 * field may be null, whereas the Controls page must outlive this object.
 */
#include "KorvantCore/elements/ui/LineControlsPage.h"

#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"
#include "KorvantUI/objectdialogs/CControls.h"

#include <QAbstractButton>
#include <QString>

LineControlsPage::LineControlsPage(CControls& controls, EditChCtrl* length)
    : controls_(controls), length_(length) {}

const LineControlsPage::RowControls& LineControlsPage::controlsOf(Row row) {
    // Pointers to members rather than to controls, so that one static table serves the pages of
    // all windows; each is applied to controls_ at the call.
    static const RowControls rows[] = {
        {&CControls::backwardEntrance, CControls::backwardEntranceId,
         CControls::backwardEntranceFrontId, &CControls::backwardEntranceRear},
        {&CControls::backwardExit, CControls::backwardExitId, CControls::backwardExitFrontId,
         &CControls::backwardExitRear},
    };
    // The table's order matters here: entrance first, exit second.
    return rows[row == Row::entrance ? 0 : 1];
}

std::string LineControlsPage::lengthText() const {
    return length_ ? length_->field().text().trimmed().toStdString() : std::string();
}

bool LineControlsPage::lengthOwn() const {
    return length_ && length_->GetChangeFlag();
}

void LineControlsPage::showLength(const std::string& text, bool own) {
    if (!length_)
        return;
    // The flag is set after the text, so it ends as the caller's value whatever the change of text
    // does to it.
    length_->field().setText(QString::fromStdString(text));
    length_->SetChangeFlag(own);
}

// A row counts as shown only if its field and its front box are both shown and the front button
// exists; the rear box is not asked.
bool LineControlsPage::rowShown(Row row) const {
    const RowControls& c = controlsOf(row);
    return controls_.isShown(c.fieldId) && controls_.isShown(c.frontId) &&
           controls_.button(c.frontId);
}

std::string LineControlsPage::controlText(Row row) const {
    return (controls_.*controlsOf(row).field).field().text().trimmed().toStdString();
}

bool LineControlsPage::controlOwn(Row row) const {
    return (controls_.*controlsOf(row).field).GetChangeFlag();
}

void LineControlsPage::showControl(Row row, const std::string& text, bool own) {
    EditChCtrl& field = controls_.*controlsOf(row).field;
    field.field().setText(QString::fromStdString(text));
    field.SetChangeFlag(own);
}

bool LineControlsPage::frontChecked(Row row) const {
    QAbstractButton* front = controls_.button(controlsOf(row).frontId);
    // A missing button reads as unchecked.
    return front && front->isChecked();
}

void LineControlsPage::showFront(Row row, bool checked) {
    if (QAbstractButton* front = controls_.button(controlsOf(row).frontId))
        front->setChecked(checked);
}

bool LineControlsPage::rearChecked(Row row) const {
    return readRear(row).checked;
}

bool LineControlsPage::rearOwn(Row row) const {
    return readRear(row).own;
}

void LineControlsPage::showRear(Row row, bool checked, bool own) {
    (controls_.*controlsOf(row).rear).WriteChBox(checked, own);
}

void LineControlsPage::showSensorsCaption(const std::string& caption) {
    if (QAbstractButton* sensors = controls_.button(CControls::sensorsId))
        sensors->setText(QString::fromStdString(caption));
}

// One read yields both state and flag; rearChecked and rearOwn each read anew and keep one half.
LineControlsPage::Box LineControlsPage::readRear(Row row) const {
    Box box;
    (controls_.*controlsOf(row).rear).ReadChBox(box.checked, box.own);
    return box;
}
