// A page of the debugger and of the watch window: one table whose rows the core's interpreter
// fills while a method is halted. List pages (call stack, call chains, suspended) only show;
// grid pages (variables, anonymous identifiers, expressions) let the user edit, and open the
// object of a value through a context menu; the expressions page also tells the core of each
// edited or checked expression.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QTableWidget>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class WatchPageKind { variables, anonymous, callStack, scheduled, suspended, expressions };

class KORVANT_UI_API WatchPage : public QTableWidget {
public:
    using Row = std::vector<std::u16string>;

    // The expressions page's column whose check box shows an expression for all methods.
    static constexpr int globalColumn = 2;

    explicit WatchPage(WatchPageKind kind);

    WatchPageKind kind() const { return kind_; }
    // The tab's caption and colour (0xRRGGBB).
    static const char16_t* caption(WatchPageKind kind);
    static std::uint32_t tabColor(WatchPageKind kind);
    bool isList() const;

    // Puts the rows in, each cut or padded to the columns; false, and nothing touched, when
    // they equal the rows shown.
    bool setRows(const std::vector<Row>& rows);
    std::u16string text(int row, int column) const;
    // The colour (0xRRGGBB) of a cell's text; none: the window's text colour.
    void setTextColor(int row, int column, std::optional<std::uint32_t> color);
    std::optional<std::uint32_t> textColor(int row, int column) const;
    // A value that changed: the window's text colour with its red at 250.
    void markChanged(int row, int column);
    // The check box of an expressions row.
    bool isChecked(int row) const;
    void setChecked(int row, bool checked);

    // With no data row, one row for a new expression whose third cell is a check box;
    // otherwise nothing.
    void setGridCellTypes();

    // The context commands of a grid page's value cells, on the object the row's value names.
    static constexpr std::int32_t commandShowObject = 34118;
    static constexpr std::int32_t commandOpenObject = 34381;
    // Asks the core to carry the command out on the row's object.
    void runObjectCommand(int row, std::int32_t command);

protected:
    // F2 opens the object of the current row of a grid page.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showObjectMenu(const QPoint& position);
    void addExpressionRow();
    void onItemChanged(QTableWidgetItem* item);

    WatchPageKind kind_;
    bool filling_ = false;
};
