#include "KorvantUI/grid/ListViewGrp.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/grid/CListViewFrame.h"
#include "KorvantUI/grid/ListEditBox.h"
#include "KorvantUI/grid/ListView.h"

#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>

namespace {

// The platform's scroll codes of the slider's actions; -1 for none.
int scrollCode(int action) {
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        return 0;
    case QAbstractSlider::SliderSingleStepAdd:
        return 1;
    case QAbstractSlider::SliderPageStepSub:
        return 2;
    case QAbstractSlider::SliderPageStepAdd:
        return 3;
    case QAbstractSlider::SliderMove:
        return 5;
    default:
        return -1;
    }
}

} // namespace

ListViewGrp::ListViewGrp(CListViewFrame* frame)
    : QWidget(frame), frame_(frame), editLine_(new ListEditBox(frame, this)),
      view_(new ListView(frame, this)), vertical_(new QScrollBar(Qt::Vertical, this)),
      horizontal_(new QScrollBar(Qt::Horizontal, this)) {
    view_->setObjectName("tableView");
    editLine_->setObjectName("editLine");
    connectScrollBar(vertical_, true);
    connectScrollBar(horizontal_, false);
}

void ListViewGrp::connectScrollBar(QScrollBar* bar, bool vertical) {
    bar->setMinimum(1);
    bar->setMaximum(1);
    QObject::connect(bar, &QAbstractSlider::actionTriggered, this,
                     [this, bar, vertical](int action) {
                         const int code = scrollCode(action);
                         VantrixAPI* facade = DialogIF::facade();
                         ObjLink* link = frame_->inqObjLink();
                         if (code < 0 || !facade || !link)
                             return;
                         // The slider has not moved yet: the core moves it.
                         const int position = bar->sliderPosition();
                         QSignalBlocker quiet(bar);
                         if (vertical)
                             facade->OnVScroll(link, code, code == 5 ? position : 0);
                         else
                             facade->OnHScroll(link, code, code == 5 ? position : 0);
                     });
}

void ListViewGrp::setScrollBar(bool vertical, int last, int page, int position) {
    QScrollBar* bar = scrollBar(vertical);
    const QSignalBlocker quiet(bar);
    bar->setRange(1, std::max(last - page + 1, 1));
    bar->setPageStep(std::max(page, 1));
    bar->setValue(position);
    bar->setSliderPosition(position);
}

void ListViewGrp::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const int lineHeight = editLine_->sizeHint().height();
    const int barWidth = vertical_->sizeHint().width();
    const int barHeight = horizontal_->sizeHint().height();
    const int gridHeight = std::max(height() - lineHeight - barHeight, 0);
    const int gridWidth = std::max(width() - barWidth, 0);
    editLine_->setGeometry(0, 0, width(), lineHeight);
    view_->setGeometry(0, lineHeight, gridWidth, gridHeight);
    vertical_->setGeometry(gridWidth, lineHeight, barWidth, gridHeight);
    horizontal_->setGeometry(0, lineHeight + gridHeight, gridWidth, barHeight);
}
