// The choice a drop-down list opens over its place in a window, its frame's or the 3D view's:
// a combo box of the list's items, its entries shown at once. The entry chosen becomes the
// list's selection, which runs its control; choosing or cancelling closes the box. It holds only
// a watch on the list, so a list deleted meanwhile is not touched.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/ObjectWatch.h"

#include <QComboBox>

class NwDropDownList;
class QRect;

class KORVANT_CORE_API DropDownListBox : public QComboBox {
public:
    // The control's number among the window's children.
    static constexpr int controlId = 2060;

    // A box as wide as the place, its bottom on the place's bottom, in the window; its entries
    // shown. Null for a list without items or one that is a class.
    static DropDownListBox* open(NwDropDownList& list, QWidget& window, const QRect& place);

    void hidePopup() override;

private:
    DropDownListBox(NwDropDownList& list, QWidget& window);
    void choose(int index);

    NwDropDownList& list_;
    ObjectWatch watch_;
};
