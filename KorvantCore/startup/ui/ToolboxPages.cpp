/*
 * Fills the main window's toolbox pane from the shown toolbars. A refresh rebuilds the tabs and
 * then displays one toolbar's page, replacing the page before it; shown_ runs parallel to the
 * tabs, so a tab's index finds its toolbar. On a page, clicks go to ToolboxChoice, while drops and
 * menu items change the toolbar itself, deferred through changeLater because such a change
 * rebuilds the page whose event is still being handled. A toolbar that goes away must pass through
 * forget, since its page refers to it.
 */
#include "KorvantCore/startup/ui/ToolboxPages.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/startup/NwToolbar.h"
#include "KorvantCore/startup/ToolbarButtonMenu.h"
#include "KorvantCore/startup/ToolboxChoice.h"
#include "KorvantCore/util/PathVar.h"
#include "platform/ui/UiApplication.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QDrag>
#include <QDropEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <functional>
#include <string>

namespace {

// The arrow pointer's rows, top to bottom: the columns from and to, a second run where there is
// one (-1 for none), in an 8 x 14 box at (12, 9) of the cell.
struct ArrowRow {
    // Both ends of a run are included: {0, 1, 3, 4} paints columns 0, 1, 3 and 4 and leaves column
    // 2 clear.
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
    // This image wraps the picture's pixels without copying them, so it may be used only while the
    // picture lives. Without alpha the fourth byte is ignored and the picture is opaque.
    const QImage source(reinterpret_cast<const uchar*>(picture.argb.data()), picture.width,
                        picture.height, picture.width * 4,
                        picture.hasAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // Larger pictures show their middle, smaller ones stand in the middle.
    QPainter painter(&cell);
    // A picture 48 wide is drawn at -8 and loses 8 columns on either side; one 16 wide is drawn at
    // 8.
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

// Runs the change on the toolbar once the event that asked for it is done with, since a
// changed toolbar rebuilds its page; by then the toolbar may be gone.
void changeLater(NwToolbar& toolbar, std::function<void(NwToolbar&)> change) {
    // The link stands in for the toolbar until the timer fires: if it no longer leads to a
    // toolbar, the change is skipped. The link is given back either way.
    ObjLink* link = toolbar.getObjLink();
    QTimer::singleShot(0, [link, change = std::move(change)] {
        if (auto* still = dynamic_cast<NwToolbar*>(link->getOLObject()))
            change(*still);
        link->forgetIt();
    });
}

// The classes that the text's lines name; none when a line names no class, a folder or a
// toolbar.
std::vector<NwObj*> droppedClasses(const QString& text, bool& allClasses) {
    // A line that can't be used is skipped and clears allClasses, but the classes of the other
    // lines are still returned. Empty text gives no classes and leaves allClasses true, so callers
    // have to test both.
    std::vector<NwObj*> classes;
    allClasses = true;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        NwObj* object = PathVar::findObjectByPath(line.trimmed().toUtf8().constData());
        if (object && object->isClass() && !object->isKindOf(NwObjFolder::Class()) &&
            !object->isKindOf(NwToolbar::Class()))
            classes.push_back(object);
        else
            allClasses = false;
    }
    return classes;
}

// A page's buttons dragged and what is dropped on the page: a button of the page moves to the
// button it is dropped on, classes from the class library get buttons at the end.
class PageDragAndDrop final : public QObject {
public:
    PageDragAndDrop(NwToolbar& toolbar, QButtonGroup& group, QObject* parent)
        : QObject(parent), toolbar_(toolbar), group_(group) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            // The position is only remembered, as the start for measuring the drag distance;
            // returning false lets the button handle its press as usual.
            pressedAt_ = static_cast<QMouseEvent*>(event)->position().toPoint();
            return false;
        case QEvent::MouseMove:
            return dragFrom(watched, *static_cast<QMouseEvent*>(event));
        case QEvent::DragEnter:
        // An enter event is a kind of move event in Qt, so one cast serves both. Text is accepted
        // only if it names at least one class and every line is usable.
        case QEvent::DragMove: {
            auto* drag = static_cast<QDragMoveEvent*>(event);
            bool allClasses = false;
            const bool takes =
                drag->mimeData()->hasFormat(ToolboxPages::buttonFormat) ||
                (!droppedClasses(drag->mimeData()->text(), allClasses).empty() && allClasses);
            if (takes)
                drag->acceptProposedAction();
            else
                drag->ignore();
            return true;
        }
        case QEvent::Drop:
            drop(*static_cast<QDropEvent*>(event));
            return true;
        default:
            return false;
        }
    }

private:
    bool dragFrom(QObject* watched, const QMouseEvent& move) {
        auto* button = qobject_cast<QAbstractButton*>(watched);
        const int id = button ? group_.id(button) : -1;
        // Ids are the button index plus 1, and -1 stands for the page itself or a widget outside
        // the group. A move shorter than the system's drag distance stays an ordinary click.
        if (id <= 0 || id == ToolboxChoice::arrow || !(move.buttons() & Qt::LeftButton) ||
            (move.position().toPoint() - pressedAt_).manhattanLength() <
                QApplication::startDragDistance())
            return false;
        NwObj* buttonClass = toolbar_.buttonClass(id - 1);
        if (!buttonClass)
            return false;
        auto* data = new QMimeData();
        data->setText(QString::fromStdString(buttonClass->getPath().value_or(std::string())));
        // The index goes along with the path because drop looks for this format first and then
        // moves the button instead of adding its class again.
        data->setData(ToolboxPages::buttonFormat, QByteArray::number(id - 1));
        auto* drag = new QDrag(button);
        drag->setMimeData(data);
        drag->setPixmap(button->icon().pixmap(ToolboxPages::side));
        drag->exec(Qt::CopyAction | Qt::MoveAction | Qt::LinkAction);
        return true;
    }

    void drop(QDropEvent& event) {
        const QMimeData& data = *event.mimeData();
        if (data.hasFormat(ToolboxPages::buttonFormat)) {
            const std::int32_t from = data.data(ToolboxPages::buttonFormat).toInt();
            const std::int32_t to = targetIndex(event.position().toPoint());
            event.acceptProposedAction();
            changeLater(toolbar_, [from, to](NwToolbar& toolbar) {
                // A drop beside the class buttons moves the button to the end. The count is read
                // when the change runs: with 5 buttons the target is index 4.
                toolbar.moveButton(from, to < 0 ? toolbar.buttonCount() - 1 : to);
            });
            return;
        }
        bool allClasses = false;
        const std::vector<NwObj*> classes = droppedClasses(data.text(), allClasses);
        // The beep tells that some lines were left out; the classes that were found are still
        // added.
        if (!allClasses)
            UiApplication::beep();
        if (classes.empty()) {
            event.ignore();
            return;
        }
        event.acceptProposedAction();
        // The classes are held by link as well, since one may be gone by the time the change runs.
        std::vector<ObjLink*> links;
        for (NwObj* dropped : classes)
            links.push_back(dropped->getObjLink());
        changeLater(toolbar_, [links](NwToolbar& toolbar) {
            for (ObjLink* link : links) {
                if (auto* dropped = dynamic_cast<NwObj*>(link->getOLObject()))
                    toolbar.addObject(dropped, 0);
                link->forgetIt();
            }
        });
    }

    // The index of the class button at the point of the page; -1 for none.
    std::int32_t targetIndex(const QPoint& at) const {
        // The point and the buttons' geometry are both in the page's coordinates. Separators
        // aren't in the group, so a drop on one finds no button.
        for (QAbstractButton* button : group_.buttons()) {
            const int id = group_.id(button);
            if (id != ToolboxChoice::arrow && button->geometry().contains(at))
                return id - 1;
        }
        return -1;
    }

    NwToolbar& toolbar_;
    QButtonGroup& group_;
    QPoint pressedAt_;
};

// The one instance, created on first use; the toolbox keeps a pointer to it, so it has to outlive
// any single pane or page.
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
        // The test of secondFrom is needed: from -1 to -1 the loop would run once and paint a
        // pixel left of the arrow.
        for (int x = runs.secondFrom; runs.secondFrom >= 0 && x <= runs.secondTo; ++x)
            cell.setPixel(arrowLeft + x, y, black);
    }
    return cell;
}

QWidget* ToolboxPages::pane() const {
    IFrameWindowViewers* shell = IFrameWindowViewers::installed();
    // The shell's window handle is taken to be a QWidget pointer, so a shell must return one here.
    return shell ? reinterpret_cast<QWidget*>(shell->GetToolboxHwnd()) : nullptr;
}

void ToolboxPages::followTabs(QTabBar& tabs) {
    // Connecting the same bar twice would build each page twice. followed_ turns null when its bar
    // is destroyed, so a new bar is connected even at the same address.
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
    // Removing and adding tabs changes the current tab and signals it; the flag keeps those
    // signals from building pages for a half-filled bar.
    filling_ = true;
    while (tabs->count() > 0)
        tabs->removeTab(tabs->count() - 1);
    for (NwToolbar* toolbar : shown_)
        tabs->addTab(QString::fromStdString(toolbar->tabText()));
    // A toolbar that is no longer shown gives way to the first tab; with no toolbars the index is
    // -1.
    const auto found = std::find(shown_.begin(), shown_.end(), selected);
    const int index = found == shown_.end() ? 0 : static_cast<int>(found - shown_.begin());
    tabs->setCurrentIndex(shown_.empty() ? -1 : index);
    filling_ = false;
    // Called directly because the signal was held back, and because the page must be rebuilt even
    // when the same tab stays selected.
    display(shown_.empty() ? -1 : index);
}

void ToolboxPages::display(int index) {
    QWidget* window = pane();
    auto* area = window ? window->findChild<QScrollArea*>() : nullptr;
    if (!area)
        return;
    NwToolbar* toolbar =
        index >= 0 && index < static_cast<int>(shown_.size()) ? shown_[index] : nullptr;
    // Only a change of toolbar takes the choice back; when the same toolbar is rebuilt, buildPage
    // checks the chosen button again.
    if (toolbar != displayed_)
        ToolboxChoice::resetToArrow(true);
    displayed_ = toolbar;
    // takeWidget hands the old page to the caller, so it is deleted here. Its button group and
    // event filter are its children and go with it, which also clears buttons_.
    delete area->takeWidget();
    if (!toolbar)
        return;
    area->setWidget(buildPage(*toolbar));
    area->horizontalScrollBar()->setValue(0);
}

// A button's id, also its command, is its index in the toolbar plus 1. Separators use up an index
// but get no id: for class, separator, class the ids are 1 and 3.
QWidget* ToolboxPages::buildPage(NwToolbar& toolbar) {
    // Done before the buttons are counted and numbered, so that the ids match the toolbar as it is
    // left.
    toolbar.dropLostButtons();
    auto* page = new QWidget();
    page->setObjectName("ToolboxPage");
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(1);
    auto* group = new QButtonGroup(page);
    group->setExclusive(true);
    buttons_ = group;
    // The filter keeps references to the toolbar and the group. As a child of the page it lives no
    // longer than the page does.
    auto* dragAndDrop = new PageDragAndDrop(toolbar, *group, page);
    page->setAcceptDrops(true);
    page->installEventFilter(dragAndDrop);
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
        // The button's filter serves the start of a drag; drops arrive at the page, the only
        // widget here that accepts them.
        button->installEventFilter(dragAndDrop);
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(button, &QWidget::customContextMenuRequested, button,
                         [button, &toolbar, i](const QPoint& at) {
                             const std::unique_ptr<QMenu> menu = buttonMenu(toolbar, i);
                             if (menu)
                                 menu->exec(button->mapToGlobal(at));
                         });
    }
    row->addStretch(1);
    // A chosen command without a button on this page leaves the arrow checked, so one button is
    // checked from the start.
    const int chosen = ToolboxChoice::command();
    if (QAbstractButton* checked = group->button(chosen))
        checked->setChecked(true);
    else
        arrow->setChecked(true);
    // idClicked comes from clicks, not from setChecked, so marking a button here or in showChoice
    // doesn't choose its class again.
    QObject::connect(group, &QButtonGroup::idClicked, page, [&toolbar](int command) {
        const bool ctrl = (QGuiApplication::keyboardModifiers() & Qt::ControlModifier) != 0;
        if (command == ToolboxChoice::arrow)
            ToolboxChoice::resetToArrow(true);
        else
            ToolboxChoice::choose(toolbar, command, ctrl);
    });
    return page;
}

std::unique_ptr<QMenu> ToolboxPages::buttonMenu(NwToolbar& toolbar, std::int32_t index) {
    const std::vector<ToolbarButtonMenu::Entry> entries =
        ToolbarButtonMenu::entries(toolbar, index);
    if (entries.empty())
        return nullptr;
    // The caller owns the menu and has to keep it while it is open.
    auto menu = std::make_unique<QMenu>();
    menu->setObjectName("ToolbarContextMenu");
    for (const ToolbarButtonMenu::Entry& entry : entries) {
        QAction* action = menu->addAction(QString::fromUtf8(entry.text));
        if (entry.isDefault)
            menu->setDefaultAction(action);
        // The item runs once the menu and the click are done with.
        const ToolbarButtonMenu::Item item = entry.item;
        // The item is captured by value, since the entries are gone when this function returns.
        QObject::connect(action, &QAction::triggered, [&toolbar, index, item] {
            changeLater(toolbar, [index, item](NwToolbar& still) {
                ToolbarButtonMenu::run(still, index, item);
            });
        });
    }
    return menu;
}

void ToolboxPages::showChoice(int command) {
    if (!buttons_)
        return;
    // The group is exclusive, so checking this button unchecks the previous one. A command without
    // a button on the page changes nothing.
    if (QAbstractButton* button = buttons_->button(command))
        button->setChecked(true);
}

void ToolboxPages::forget(const NwToolbar& toolbar) {
    const auto found = std::find(shown_.begin(), shown_.end(), &toolbar);
    if (found == shown_.end())
        return;
    const int index = static_cast<int>(found - shown_.begin());
    // The toolbar leaves shown_ and the tab bar at the same index to keep the two parallel: of A,
    // B, C, forgetting B removes entry 1 and tab 1, and C becomes 1 in both.
    shown_.erase(found);
    QWidget* window = pane();
    // The page's handlers refer to the toolbar, so the page goes at once rather than with the
    // later refresh. With displayed_ null, that refresh has no toolbar to keep and selects the
    // first tab.
    if (displayed_ == &toolbar) {
        displayed_ = nullptr;
        if (auto* area = window ? window->findChild<QScrollArea*>() : nullptr)
            delete area->takeWidget();
    }
    auto* tabs = window ? window->findChild<QTabBar*>() : nullptr;
    if (!tabs || index >= tabs->count())
        return;
    // Removing the selected tab signals a new current one, whose page must not be built yet.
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
