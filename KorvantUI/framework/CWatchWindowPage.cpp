#include "KorvantUI/framework/CWatchWindowPage.h"

#include "platform/ui/QtText.h"

#include <QResizeEvent>

CWatchWindowPage::CWatchWindowPage(WatchPageKind kind)
    : CBasePropertyPage(0), table_(new WatchPage(kind)) {
    table_->setParent(this);
    setWindowTitle(toQString(WatchPage::caption(kind)));
}

std::optional<QColor> CWatchWindowPage::getTabColor() const {
    return QColor::fromRgb(WatchPage::tabColor(kind()));
}

void CWatchWindowPage::resizeEvent(QResizeEvent* event) {
    CBasePropertyPage::resizeEvent(event);
    table_->setGeometry(rect());
}
