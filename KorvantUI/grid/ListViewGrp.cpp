/*
 * Lays out the comment box, edit line, table view and scroll bars, and passes the user's comments
 * and scroll moves to the core. Both go through the facade under the host's link, and nothing is
 * sent when either is missing. Text and scroll positions set from outside are applied with signals
 * blocked, so they are not taken for the user's own input.
 */
#include "KorvantUI/grid/ListViewGrp.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/grid/CListViewFrame.h"
#include "KorvantUI/grid/ListEditBox.h"
#include "KorvantUI/grid/ListView.h"

#include <QByteArray>
#include <QEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextDocument>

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
    // Jumps to either end of the bar have no code here; the caller drops them.
    default:
        return -1;
    }
}

} // namespace

ListViewGrp::ListViewGrp(CListViewFrame* frame)
    : ListViewGrp(frame, frame, [](ListViewGrp* group, ListHost* host) {
          return new ListView(static_cast<CListViewFrame*>(host), group);
      }) {}

ListViewGrp::ListViewGrp(ListHost* host, QWidget* parent, ViewMaker makeView)
    : QWidget(parent), host_(host), comment_(new QPlainTextEdit(this)),
      editLine_(new ListEditBox(host, this)), view_(makeView(this, host)),
      vertical_(new QScrollBar(Qt::Vertical, this)),
      horizontal_(new QScrollBar(Qt::Horizontal, this)) {
    view_->setObjectName("tableView");
    editLine_->setObjectName("editLine");
    connectScrollBar(vertical_, true);
    connectScrollBar(horizontal_, false);
    comment_->setObjectName("commentBox");
    comment_->hide();
    comment_->installEventFilter(this);
}

void ListViewGrp::showComment(const QString& text, bool shown) {
    const QSignalBlocker quiet(comment_);
    comment_->setPlainText(text);
    // Only what is typed after this point counts as modified, so a comment merely shown is not
    // sent back on focus loss.
    comment_->document()->setModified(false);
    comment_->setVisible(shown);
    arrange();
}

bool ListViewGrp::eventFilter(QObject* watched, QEvent* event) {
    if (watched == comment_ && event->type() == QEvent::FocusOut &&
        comment_->document()->isModified()) {
        // Clearing the mark first keeps a second focus loss from sending the same text again. The
        // event is still passed on below, so the box handles its focus change as usual.
        comment_->document()->setModified(false);
        const QByteArray text = comment_->toPlainText().toUtf8();
        if (VantrixAPI* facade = DialogIF::facade(); facade && host_->listLink())
            facade->SetComment(host_->listLink(), text.constData());
    }
    return QWidget::eventFilter(watched, event);
}

void ListViewGrp::connectScrollBar(QScrollBar* bar, bool vertical) {
    bar->setMinimum(1);
    bar->setMaximum(1);
    QObject::connect(bar, &QAbstractSlider::actionTriggered, this,
                     [this, bar, vertical](int action) {
                         const int code = scrollCode(action);
                         VantrixAPI* facade = DialogIF::facade();
                         ObjLink* link = host_->listLink();
                         if (code < 0 || !facade || !link)
                             return;
                         // The slider has not moved yet: the core moves it.
                         const int position = bar->sliderPosition();
                         // Keeps the bar silent while the core repositions it during the call
                         // below.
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
    // The range must be set before the value, which Qt clips to it. With last 100 and page 20 it
    // is 1 to 81; with last 10 and page 20 it shrinks to 1 to 1, and there is nothing to scroll.
    bar->setRange(1, std::max(last - page + 1, 1));
    bar->setPageStep(std::max(page, 1));
    bar->setValue(position);
    bar->setSliderPosition(position);
}

void ListViewGrp::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrange();
}

void ListViewGrp::arrange() {
    // isVisibleTo() also counts a box that will show once the group does, so the layout is right
    // before the first show. At 120 dots an inch the height is 50 * 120 / 96 = 62.
    const int commentHeight = comment_->isVisibleTo(this) ? 50 * logicalDpiX() / 96 : 0;
    comment_->setGeometry(0, 0, width(), commentHeight);
    const int lineTop = commentHeight;
    const int lineHeight = editLine_->sizeHint().height();
    const int barWidth = vertical_->sizeHint().width();
    const int barHeight = horizontal_->sizeHint().height();
    const int gridTop = lineTop + lineHeight;
    // A group 200 high with no comment, an edit line of 20 and a bar of 16 leaves 164 for the
    // grid. The clamp keeps a very small group from giving a negative size.
    const int gridHeight = std::max(height() - gridTop - barHeight, 0);
    const int gridWidth = std::max(width() - barWidth, 0);
    editLine_->setGeometry(0, lineTop, width(), lineHeight);
    view_->setGeometry(0, gridTop, gridWidth, gridHeight);
    vertical_->setGeometry(gridWidth, gridTop, barWidth, gridHeight);
    horizontal_->setGeometry(0, gridTop + gridHeight, gridWidth, barHeight);
}
