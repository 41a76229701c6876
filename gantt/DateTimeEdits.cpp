#include "gantt/DateTimeEdits.h"

#include "gantt/ChartDateFields.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace gantt {

void DateTimeEdits::show(std::string_view dateTime) const {
    const DateAndTime split = splitDateTime(dateTime);
    date->setText(QString::fromStdString(split.date));
    time->setText(QString::fromStdString(split.time));
}

std::string DateTimeEdits::joined() const {
    return joinDateTime(date->text().toStdString(), time->text().toStdString());
}

void DateTimeEdits::setEnabled(bool enabled) const {
    date->setEnabled(enabled);
    time->setEnabled(enabled);
}

DateTimeEdits addDateTimeRow(QGridLayout& grid, int row, const QString& caption, QWidget* parent) {
    DateTimeEdits edits{new QLineEdit(parent), new QLineEdit(parent)};
    grid.addWidget(new QLabel(caption, parent), row, 0);
    grid.addWidget(edits.date, row, 1);
    grid.addWidget(edits.time, row, 2);
    return edits;
}

} // namespace gantt
