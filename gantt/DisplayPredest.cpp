#include "gantt/DisplayPredest.h"

#include "gantt/CDisplaySettingsDialog.h"
#include "gantt/ChartDialogs.h"
#include "gantt/DialogNumbers.h"
#include "gantt/GanttChart.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

namespace gantt {

namespace {

void showNumber(QLineEdit& edit, int value) {
    edit.setText(QString::number(value));
}

// A text that gives no number leaves the value as it was.
void readNumber(const QLineEdit& edit, int high, int& value) {
    value = clampedNumber(edit.text(), 0, high, value);
}

void readUnit(const QButtonGroup& group, int& unit) {
    if (group.checkedButton())
        unit = group.checkedId();
}

} // namespace

DisplayPredest::DisplayPredest(GanttChart& chart)
    : chart_(chart), sheet_(new CDisplaySettingsDialog) {
    sheet_->setNoticeHandler([this](int code) { onSheetNotice(code); });
    fillSheet();
    sheet_->numberWidth()->selectAll();
    sheet_->show();
    sheet_->numberWidth()->setFocus();
}

DisplayPredest::~DisplayPredest() {
    sheet_->dismiss();
}

void DisplayPredest::onSheetNotice(int code) {
    if (code == ModelessDialog::applyNotice)
        applySheet();
    else if (code == ModelessDialog::cancelNotice || code == ModelessDialog::closedAfterOk)
        chart_.dialogs().closed(*this);
}

void DisplayPredest::fillSheet() {
    CDisplaySettingsDialog& sheet = *sheet_;
    showNumber(*sheet.numberWidth(), chart_.numberColumnWidth);
    showNumber(*sheet.nameWidth(), chart_.nameColumnWidth);
    showNumber(*sheet.tableFontSize(), chart_.tableFontSize);
    showNumber(*sheet.barFontSize(), chart_.barFontSize);
    sheet.fitTextIntoBar()->setChecked(chart_.fitTextIntoBar());
    selectUnit(*sheet.gridGroup(), chart_.gridUnit);
    selectUnit(*sheet.snapGroup(), chart_.snapUnit);
    sheet.timeMark().show(chart_.timeMarkDate());
    (chart_.timeMarkAutomatic ? sheet.realTime() : sheet.pointInTime())->setChecked(true);
}

void DisplayPredest::applySheet() {
    const CDisplaySettingsDialog& sheet = *sheet_;
    readNumber(*sheet.nameWidth(), widestColumn, chart_.nameColumnWidth);
    readNumber(*sheet.numberWidth(), widestColumn, chart_.numberColumnWidth);
    chart_.measureTable();
    readNumber(*sheet.tableFontSize(), largestFont, chart_.tableFontSize);
    readNumber(*sheet.barFontSize(), largestFont, chart_.barFontSize);
    chart_.setFitTextIntoBar(sheet.fitTextIntoBar()->isChecked());
    readUnit(*sheet.gridGroup(), chart_.gridUnit);
    readUnit(*sheet.snapGroup(), chart_.snapUnit);
    chart_.timeMarkAutomatic = sheet.realTime()->isChecked();
    chart_.setTimeMark(sheet.timeMark().joined());
    fillSheet();
    chart_.redraw();
}

} // namespace gantt
