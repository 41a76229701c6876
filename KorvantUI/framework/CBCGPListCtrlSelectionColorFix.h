// A list that marks its selected rows in the program's own colours: dark text on a pale teal
// ground, or the scheme's highlight colours while a high-contrast scheme is on.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QColor>
#include <QTreeWidget>

class KORVANT_UI_API CBCGPListCtrlSelectionColorFix : public QTreeWidget {
public:
    static inline const QColor selectedText{30, 30, 30};
    static inline const QColor selectedGround{205, 230, 235};

    explicit CBCGPListCtrlSelectionColorFix(QWidget* parent = nullptr);

protected:
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;
};
