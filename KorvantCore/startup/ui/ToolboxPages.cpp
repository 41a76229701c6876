#include "KorvantCore/startup/ui/ToolboxPages.h"

#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/startup/NwToolbar.h"
#include "KorvantCore/startup/ToolboxChoice.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <array>

namespace {

// The arrow pointer's rows, top to bottom: the columns from and to, a second run where there is
// one (-1 for none), in an 8 x 14 box at (12, 9) of the cell.
struct ArrowRow {
    int from, to, secondFrom, secondTo;
};
constexpr std::array<ArrowRow, 14> arrowRows = {{
    {0, 0, -1, -1},
    {0, 1, -1, -1},
    {0, 2, -1, -1},
    {0, 3, -1, -1},
    {0, 4, -1, -1},
    {0, 5, -1, -1},
    {0, 6, -1, -1},
    {0, 7, -1, -1},
    {0, 4, -1, -1},
    {0, 1, 3, 4},
    {0, 0, 4, 5},
    {4, 5, -1, -1},
    {5, 6, -1, -1},
    {5, 6, -1, -1},
}};
constexpr int arrowLeft = 12;
constexpr int arrowTop = 9;

QImage toolboxCell(const ImageFile::Picture& picture) {
    QImage cell(ToolboxPages::side, ToolboxPages::side, QImage::Format_ARGB32);
    cell.fill(Qt::transparent);
    if (picture.width <= 0 || picture.height <= 0)
        return cell;
    const QImage source(reinterpret_cast<const uchar*>(picture.argb.data()), picture.width,
                        picture.height, picture.width * 4,
                        picture.hasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // Larger pictures show their middle, smaller ones stand in the middle.
    QPainter painter(&cell);
    painter.drawImage((ToolboxPages::side - picture.width) / 2,
                      (ToolboxPages::side - picture.height) / 2, source);
    return cell;
}

QToolButton* toolboxButton(const QImage& image, const QString& toolTip) {
    auto* button = new QToolButton();
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setIconSize(QSize(ToolboxPages::side, ToolboxPages::side));
    button->setIcon(QIcon(QPixmap::fromImage(image)));
    button->setToolTip(toolTip);
    return button;
}

ToolboxPages& toolboxPages() {
    static ToolboxPages pages;
    return pages;
}

} // namespace

QImage ToolboxPages::arrowImage() {
    QImage cell(side, side, QImage::Format_ARGB32);
    cell.fill(Qt::transparent);
    const QRgb black = qRgb(0, 0, 0);
    for (std::size_t row = 0; row < arrowRows.size(); ++row) {
        const ArrowRow& runs = arrowRows[row];
        const int y = arrowTop + static_cast<int>(row);
        for (int x = runs.from; x <= runs.to; ++x)
            cell.setPixel(arrowLeft + x, y, black);
        for (int x = runs.secondFrom; runs.secondFrom >= 0 && x <= runs.secondTo; ++x)
            cell.setPixel(arrowLeft + x, y, black);
    }
    return cell;
}

QWidget* ToolboxPages::pane() const {
    IFrameWindowViewers* shell = IFrameWindowViewers::installed();
    return shell ? reinterpret_cast<QWidget*>(shell->GetToolboxHwnd()) : nullptr;
}

void ToolboxPages::followTabs(QTabBar& tabs) {
    if (followed_ == &tabs)
        return;
    followed_ = &tabs;
    QObject::connect(&tabs, &QTabBar::currentChanged, &tabs, [this](int index) {
        if (!filling_)
            display(index);
    });
}

void ToolboxPages::refresh(NwToolbar* select) {
    QWidget* window = pane();
    auto* tabs = window ? window->findChild<QTabBar*>() : nullptr;
    if (!tabs)
        return;
    followTabs(*tabs);
    NwToolbar* selected = select ? select : displayed_;
    shown_ = Toolbox::tabs();
    filling_ = true;
    while (tabs->count() > 0)
        tabs->removeTab(tabs->count() - 1);
    for (NwToolbar* toolbar : shown_)
        tabs->addTab(QString::fromStdString(toolbar->tabText()));
    const auto found = std::find(shown_.begin(), shown_.end(), selected);
    const int index = found == shown_.end() ? 0 : static_cast<int>(found - shown_.begin());
    tabs->setCurrentIndex(shown_.empty() ? -1 : index);
    filling_ = false;
    display(shown_.empty() ? -1 : index);
}

void ToolboxPages::display(int index) {
    QWidget* window = pane();
    auto* area = window ? window->findChild<QScrollArea*>() : nullptr;
    if (!area)
        return;
    NwToolbar* toolbar =
        index >= 0 && index < static_cast<int>(shown_.size()) ? shown_[index] : nullptr;
    if (toolbar != displayed_)
        ToolboxChoice::resetToArrow(true);
    displayed_ = toolbar;
    delete area->takeWidget();
    if (!toolbar)
        return;
    area->setWidget(buildPage(*toolbar));
    area->horizontalScrollBar()->setValue(0);
}

QWidget* ToolboxPages::buildPage(NwToolbar& toolbar) {
    toolbar.dropLostButtons();
    auto* page = new QWidget();
    page->setObjectName("ToolboxPage");
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(1);
    auto* group = new QButtonGroup(page);
    group->setExclusive(true);
    buttons_ = group;
    QToolButton* arrow = toolboxButton(arrowImage(), QString());
    group->addButton(arrow, ToolboxChoice::arrow);
    row->addWidget(arrow);
    for (std::int32_t i = 0; i < toolbar.buttonCount(); ++i) {
        NwObj* buttonClass = toolbar.buttonClass(i);
        if (!buttonClass) {
            auto* separator = new QFrame();
            separator->setFrameShape(QFrame::VLine);
            row->addWidget(separator);
            continue;
        }
        QToolButton* button = toolboxButton(toolboxCell(Toolbox::buttonPicture(*buttonClass)),
                                            QString::fromUtf8(buttonClass->getName()));
        group->addButton(button, i + 1);
        row->addWidget(button);
    }
    row->addStretch(1);
    const int chosen = ToolboxChoice::command();
    if (QAbstractButton* checked = group->button(chosen))
        checked->setChecked(true);
    else
        arrow->setChecked(true);
    QObject::connect(group, &QButtonGroup::idClicked, page, [&toolbar](int command) {
        const bool ctrl = (QGuiApplication::keyboardModifiers() & Qt::ControlModifier) != 0;
        if (command == ToolboxChoice::arrow)
            ToolboxChoice::resetToArrow(true);
        else
            ToolboxChoice::choose(toolbar, command, ctrl);
    });
    return page;
}

void ToolboxPages::showChoice(int command) {
    if (!buttons_)
        return;
    if (QAbstractButton* button = buttons_->button(command))
        button->setChecked(true);
}

void ToolboxPages::forget(const NwToolbar& toolbar) {
    const auto found = std::find(shown_.begin(), shown_.end(), &toolbar);
    if (found == shown_.end())
        return;
    const int index = static_cast<int>(found - shown_.begin());
    shown_.erase(found);
    QWidget* window = pane();
    if (displayed_ == &toolbar) {
        displayed_ = nullptr;
        if (auto* area = window ? window->findChild<QScrollArea*>() : nullptr)
            delete area->takeWidget();
    }
    auto* tabs = window ? window->findChild<QTabBar*>() : nullptr;
    if (!tabs || index >= tabs->count())
        return;
    filling_ = true;
    tabs->removeTab(index);
    filling_ = false;
    // The class library may be going with the toolbar: the page of the tab selected now is
    // built once the toolbar is gone.
    QTimer::singleShot(0, tabs, [this] { refresh(nullptr); });
}

void ToolboxPages::install() {
    Toolbox::install(&toolboxPages());
}
