// The window in which a list or table of the model is shown and edited: an edit line above the
// grid of cells. It is a thin view: the core's table editor fills it, and every edit, move and
// close goes to that editor through the facade with the window's link; the window writes no
// cell of the list itself.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QWidget>

#include <string>

class ObjLink;
class QCloseEvent;
class QLineEdit;
class QTableWidget;

class KORVANT_UI_API CListViewFrame : public QWidget {
public:
    // The keys the window hands to the core to move the current cell.
    enum Key : int { keyTab = 0x09, keyReturn = 0x0D };

    // Takes over one user of the link.
    explicit CListViewFrame(ObjLink* link);
    ~CListViewFrame() override;
    CListViewFrame(const CListViewFrame&) = delete;
    CListViewFrame& operator=(const CListViewFrame&) = delete;

    // What the core shows: the grid's size in cells, the title of a column, the text of a cell
    // (columns and rows counted from 1), the current cell and the text of the edit line.
    void setGridSize(int columns, int rows);
    void setColumnTitle(int column, const std::u16string& title);
    void setCellText(int column, int row, const std::u16string& text);
    void setCurrentCell(int column, int row);
    void setEditText(const std::u16string& text);
    std::u16string cellText(int column, int row) const;
    std::u16string columnTitle(int column) const;
    int columnCount() const;
    int rowCount() const;
    QTableWidget* grid() const { return grid_; }
    QLineEdit* editLine() const { return editLine_; }

    // The core lets the window go: it no longer speaks for an editor.
    void detach();
    // The core's editor lets the window go and it is deleted, at once or, while it is closing,
    // once its close has ended.
    static void release(CListViewFrame* window);

protected:
    // The core decides whether the window closes.
    void closeEvent(QCloseEvent* event) override;

private:
    void tellTypedText(const QString& text);

    ObjLink* link_;
    QLineEdit* editLine_;
    QTableWidget* grid_;
    // The core is filling the window: the grid's signals are not the user's.
    bool filling_ = false;
    bool closing_ = false;
};
