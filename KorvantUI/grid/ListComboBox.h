// The choice box of a table window: over the current cell of a column that offers choices.
// The chosen text is the current cell's new text, which the core keeps until the cell is left;
// Tab (without Ctrl) and Return move the current cell, Escape drops the choice.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QComboBox>

class ListHost;

class KORVANT_UI_API ListComboBox : public QComboBox {
    Q_OBJECT

public:
    ListComboBox(ListHost* host, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Tab moves the current cell instead of the focus.
    bool focusNextPrevChild(bool) override { return false; }

private:
    ListHost* host_;
};
