// An edit box of a list's table window or dialog view: the edit line above the grid, or the
// in-place box over the current cell. What the user types is the current cell's new text,
// which the core keeps until the cell is left; Tab (without Ctrl and Alt) and Return move the
// current cell, Escape drops the typing, F2 and a double click with Shift open what the current
// cell holds.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QLineEdit>

#include <cstdint>

class ListHost;

class KORVANT_UI_API ListEditBox : public QLineEdit {
    Q_OBJECT

public:
    ListEditBox(ListHost* host, QWidget* parent);

    // The cell's colours (0x00BBGGRR); the same colour again changes nothing.
    void setColors(std::uint32_t text, std::uint32_t background);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    // Tab moves the current cell instead of the focus.
    bool focusNextPrevChild(bool) override { return false; }

private:
    void openCurrentCell();

    ListHost* host_;
    std::uint32_t background_ = 0xFFFFFFFF;
};
