// The grid of an anchor editor: one row a anchor, read-only and centred, with a row header and
// column titles of one or more lines. Rows are chosen with the mouse and the keys as in any
// list; the editor follows the choice.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "KorvantCore/graphics/DCoordinate3d.h"

#include <QStringList>
#include <QTableWidget>

#include <cstdint>
#include <vector>

class KORVANT_3D_API AnchorsGridControl : public QTableWidget {
public:
    static constexpr int rowHeaderWidth = 30;

    struct Column {
        QString title;
        // Pixels at 96 dots per inch.
        int width;
    };

    explicit AnchorsGridControl(QWidget* parent = nullptr);

    // Titles of several lines make the header that many lines high.
    void setUpColumns(const std::vector<Column>& columns, int headerLines);
    // The rows anew; the selection is the caller's to restore.
    void showRows(const std::vector<QStringList>& rows);
    // The screen's horizontal dots per inch over 96, read once for the process; 1 without one.
    static double dpiScale();

    // Cell texts: a length in the model's unit, a time when one is set, a plain number.
    static QString lengthText(double metres);
    static QString timeText(double seconds);
    static QString numberText(double value);
    // The engine's text of the number, alone or followed by " [", the length unit and "]".
    static QString title(std::uint32_t textId);
    static QString titleWithUnit(std::uint32_t textId);
    // The X, Y and Z columns of points in space, and a point's cells under them.
    static std::vector<Column> pointColumns();
    static QStringList pointCells(const DCoordinate3d& point);
};
