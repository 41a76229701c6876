// A date-time text of the chart in a dialog: a date edit and a time edit side by side, filled
// with the text split and read back joined.
#pragma once

#include <QString>

#include <string>
#include <string_view>

class QGridLayout;
class QLineEdit;
class QWidget;

namespace gantt {

struct DateTimeEdits {
    QLineEdit* date = nullptr;
    QLineEdit* time = nullptr;

    // The text split into its date and time (the range and the fields put right).
    void show(std::string_view dateTime) const;
    // The two edits joined into a date-time text, unchecked.
    std::string joined() const;
    void setEnabled(bool enabled) const;
};

// A row of the grid: the caption, the date and the time edit.
DateTimeEdits addDateTimeRow(QGridLayout& grid, int row, const QString& caption, QWidget* parent);

} // namespace gantt
