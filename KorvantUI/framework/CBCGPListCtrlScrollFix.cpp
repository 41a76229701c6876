#include "KorvantUI/framework/CBCGPListCtrlScrollFix.h"

CBCGPListCtrlScrollFix::CBCGPListCtrlScrollFix(QWidget* parent)
    : CBCGPListCtrlHeaderToolTipFix(parent) {
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
}
