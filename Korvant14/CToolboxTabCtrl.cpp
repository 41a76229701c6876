/*
 * Stacks a tab bar above a scroll area that shows one page. The two are not tied together here: a
 * change of tab only calls the follower, and whoever follows is expected to supply the page
 * through setPage. The page scrolls sideways and returns to its beginning when it is replaced or
 * the control is resized.
 */
#include "Korvant14/CToolboxTabCtrl.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

constexpr const char* tabLook =
    "QTabBar::tab:selected { background: white; color: rgb(0, 100, 135); }"
    "QTabBar::tab:!selected { background: palette(button);"
    " color: palette(button-text); }";

} // namespace

CToolboxTabCtrl::CToolboxTabCtrl(QWidget* parent)
    : QWidget(parent), tabs_(new QTabBar()), area_(new QScrollArea()) {
    setObjectName("ToolboxTabs");
    tabs_->setExpanding(false);
    tabs_->setStyleSheet(QString::fromUtf8(tabLook));
    area_->setFrameShape(QFrame::NoFrame);
    // The page grows to fill the area; when its minimum width is larger, the horizontal bar
    // appears.
    area_->setWidgetResizable(true);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tabs_);
    layout->addWidget(area_, 1);
    // The signal also comes from changes made in code: selectTab, the first addTab, and the
    // removal of the last tab, which passes -1.
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
        if (follow_)
            follow_(index);
    });
}

int CToolboxTabCtrl::addTab(const QString& name) {
    return tabs_->addTab(name);
}

void CToolboxTabCtrl::removeTabs() {
    while (tabs_->count() > 0)
        tabs_->removeTab(tabs_->count() - 1);
}

int CToolboxTabCtrl::count() const {
    return tabs_->count();
}

QString CToolboxTabCtrl::tabText(int index) const {
    return tabs_->tabText(index);
}

void CToolboxTabCtrl::selectTab(int index) {
    tabs_->setCurrentIndex(index);
}

int CToolboxTabCtrl::selectedTab() const {
    return tabs_->currentIndex();
}

void CToolboxTabCtrl::setPage(QWidget* page) {
    // takeWidget hands the old page back, so it must be deleted here; it is null the first time.
    // The new page must not be the one already shown, since that is deleted first.
    delete area_->takeWidget();
    area_->setWidget(page);
    area_->horizontalScrollBar()->setValue(0);
}

QWidget* CToolboxTabCtrl::page() const {
    return area_->widget();
}

QRect CToolboxTabCtrl::displayArea() const {
    return area_->geometry();
}

void CToolboxTabCtrl::followTabChanges(std::function<void(int index)> follow) {
    // There is one follower at a time; an empty function ends the following.
    follow_ = std::move(follow);
}

void CToolboxTabCtrl::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The page starts at its beginning after each change of size.
    area_->horizontalScrollBar()->setValue(0);
}
