#include "KorvantUI/grid/ListViewGrp.h"

#include "KorvantUI/grid/CListViewFrame.h"
#include "KorvantUI/grid/ListEditBox.h"
#include "KorvantUI/grid/ListView.h"

ListViewGrp::ListViewGrp(CListViewFrame* frame)
    : QWidget(frame), editLine_(new ListEditBox(frame, this)), view_(new ListView(frame, this)) {
    view_->setObjectName("tableView");
    editLine_->setObjectName("editLine");
}

void ListViewGrp::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int lineHeight = editLine_->sizeHint().height();
    editLine_->setGeometry(0, 0, width(), lineHeight);
    view_->setGeometry(0, lineHeight, width(), std::max(height() - lineHeight, 0));
}
