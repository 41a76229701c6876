/*
 * Shows prepared texts in a read-only table and supplies the helpers that make those texts. An
 * editor calls setUpColumns first, since showRows fills no more columns than are set up, and then
 * showRows whenever its anchors change. Pixel widths are given for 96 dots per inch and scaled by
 * dpiScale.
 */
#include "Korvant3D/dialogs/AnchorsGridControl.h"

#include "Korvant3D/model/EngineStrings.h"
#include "KorvantBase/PhysLength.h"
#include "KorvantBase/PhysTime.h"
#include "KorvantCore/startup/PredestSettings.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>

AnchorsGridControl::AnchorsGridControl(QWidget* parent) : QTableWidget(parent) {
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    verticalHeader()->setFixedWidth(static_cast<int>(rowHeaderWidth * dpiScale()));
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
}

double AnchorsGridControl::dpiScale() {
    // Initialised on the first call and kept, so a first call without a screen fixes the scale at
    // 1 for the process. A screen of 144 dots per inch gives 1.5, making a column of 40 pixels 60
    // wide.
    static const double scale = [] {
        const QScreen* screen = QGuiApplication::primaryScreen();
        return screen ? screen->logicalDotsPerInchX() / 96.0 : 1.0;
    }();
    return scale;
}

void AnchorsGridControl::setUpColumns(const std::vector<Column>& columns, int headerLines) {
    setColumnCount(static_cast<int>(columns.size()));
    QStringList titles;
    for (int index = 0; index < columnCount(); ++index) {
        const Column& column = columns[static_cast<std::size_t>(index)];
        titles << column.title;
        setColumnWidth(index, static_cast<int>(column.width * dpiScale()));
    }
    setHorizontalHeaderLabels(titles);
    // Font height times the lines plus 6 pixels: a height of 16 with two lines gives 38.
    horizontalHeader()->setMinimumHeight(fontMetrics().height() * headerLines + 6);
}

void AnchorsGridControl::showRows(const std::vector<QStringList>& rows) {
    clearSelection();
    setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < rowCount(); ++row) {
        const QStringList& cells = rows[static_cast<std::size_t>(row)];
        // Stops at the shorter of the two counts, so surplus cells are ignored and a short row is
        // not read past its end.
        for (int column = 0; column < columnCount() && column < cells.size(); ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            item->setTextAlignment(Qt::AlignCenter);
            // The table takes ownership of the item and deletes the one it replaces.
            setItem(row, column, item);
        }
    }
}

QString AnchorsGridControl::lengthText(double metres) {
    char shown[120];
    PhysLength(metres).printOn2(shown, sizeof shown);
    return QString::fromLatin1(shown);
}

QString AnchorsGridControl::timeText(double seconds) {
    // A negative time stands for none set and gives an empty cell; 0 is a real time and is
    // printed.
    return seconds < 0 ? QString() : QString::fromUtf16(PhysTime(seconds).printExactTimeW());
}

QString AnchorsGridControl::numberText(double value) {
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 shows as 0.3.
    return QString::number(value, 'g', 15);
}

QString AnchorsGridControl::title(std::uint32_t textId) {
    return QString::fromStdU16String(EngineStrings::text(textId));
}

// The unit is read at the time of the call, so titles already shown keep their old unit until the
// columns are set up again.
QString AnchorsGridControl::titleWithUnit(std::uint32_t textId) {
    return title(textId) + QStringLiteral(" [") +
           QString::fromUtf8(PredestSettings::lengthUnitInEffect().name) + QStringLiteral("]");
}

std::vector<AnchorsGridControl::Column> AnchorsGridControl::pointColumns() {
    return {{titleWithUnit(5875), 40}, {titleWithUnit(5876), 40}, {titleWithUnit(5877), 40}};
}

// The order has to match that of pointColumns, as cells are placed by index.
QStringList AnchorsGridControl::pointCells(const DCoordinate3d& point) {
    return {lengthText(point.x), lengthText(point.y), lengthText(point.z)};
}
