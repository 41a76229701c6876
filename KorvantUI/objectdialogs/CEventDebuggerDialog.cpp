#include "KorvantUI/objectdialogs/CEventDebuggerDialog.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/CBCGPListCtrlHeaderToolTipFix.h"
#include "KorvantUI/framework/DialogHelpers.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFileDialog>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QTreeWidgetItem>

#include <algorithm>
#include <array>
#include <memory>

namespace {

using Kind = DialogControlKind;
using Debugger = CEventDebuggerDialog;

constexpr std::array<DialogControlRow, 13> debuggerRows = {{
    {Debugger::breakActiveId, Kind::checkBox, 0, 7, 9, 80, 10, u"Breakpoints active"},
    {Debugger::breakpointsButtonId, Kind::button, 0, 90, 7, 60, 14, u"Breakpoints..."},
    {0, Kind::staticText, 0, 160, 9, 40, 8, u"Trace File:"},
    {Debugger::traceFileId, Kind::edit, 0, 200, 8, 150, 12},
    {Debugger::traceBrowseId, Kind::button, 0, 352, 8, 14, 12, u"..."},
    {Debugger::traceActiveId, Kind::checkBox, 0, 372, 9, 60, 10, u"Trace active"},
    {Debugger::eventListId, Kind::placeholder, 0, 7, 26, 426, 160},
    {Debugger::resetId, Kind::button, 0, 7, 192, 24, 18},
    {Debugger::startStopId, Kind::button, 0, 34, 192, 24, 18},
    {Debugger::fastForwardId, Kind::button, 0, 61, 192, 24, 18},
    {Debugger::singleEventId, Kind::button, 0, 88, 192, 24, 18},
    {Debugger::debugEventId, Kind::button, 0, 115, 192, 24, 18},
    {Debugger::closeId, Kind::button, 0, 383, 194, 50, 14, u"Close"},
}};
constexpr DialogTemplate debuggerLayout{Debugger::templateId, 0, 440, 216, debuggerRows};

using Column = CBCGPListCtrlHeaderToolTipFix::Column;
constexpr Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
constexpr std::array<Column, 7> eventColumns = {{
    {Debugger::columnTitleIds[0], left, 1, 17},
    {Debugger::columnTitleIds[1], left, 0, 86},
    {Debugger::columnTitleIds[2], right, 0, 102},
    {Debugger::columnTitleIds[3], right, 0, 122},
    {Debugger::columnTitleIds[4], right, 0, 122},
    {Debugger::columnTitleIds[5], left, 1, 10},
    {Debugger::columnTitleIds[6], left, 0, CBCGPListCtrlHeaderToolTipFix::widthByHeader},
}};

struct DebuggerButton {
    int id;
    QStyle::StandardPixmap image;
    bool checkable;
    // The tip's text: the first line of a library text, else the literal.
    std::uint32_t tipId;
    const char* tip;
};
constexpr std::array<DebuggerButton, 5> debuggerButtons = {{
    {Debugger::resetId, QStyle::SP_MediaSkipBackward, false, 34217, nullptr},
    {Debugger::startStopId, QStyle::SP_MediaPlay, true, 34218, nullptr},
    {Debugger::fastForwardId, QStyle::SP_MediaSeekForward, true, 34219, nullptr},
    {Debugger::singleEventId, QStyle::SP_ArrowRight, false, 0,
     "Process a single event (F10),\nor debug a single event (F11)"},
    {Debugger::debugEventId, QStyle::SP_ArrowDown, false, 0,
     "Process a single event and stop in debugger for method execution (F11)"},
}};

struct MenuItem {
    int command;
    bool separatorBefore;
};
constexpr std::array<MenuItem, 6> contextItems = {{
    {Debugger::showReceiverCommand, false},
    {Debugger::openReceiverCommand, false},
    {Debugger::openSenderCommand, false},
    {Debugger::stopAtEventCommand, true},
    {Debugger::createBreakpointCommand, false},
    {Debugger::timeEntryCommand, true},
}};

QString firstLine(const QString& text) {
    return text.left(text.indexOf('\n'));
}

} // namespace

int CEventDebuggerDialog::m_DialogXPos = -1;
int CEventDebuggerDialog::m_DialogYPos = -1;
int CEventDebuggerDialog::m_DialogWidth = -1;
int CEventDebuggerDialog::m_DialogHeight = -1;
bool CEventDebuggerDialog::showsDate_ = false;

CEventDebuggerDialog::CEventDebuggerDialog(ObjLink* controller)
    : CVantrixDialog(templateId, controller) {
    DialogTemplates::add(debuggerLayout);
}

int CEventDebuggerDialog::CreateDlg() {
    if (!Create(templateId, acceleratorId))
        return 0;
    setWindowTitle(QStringLiteral("Event Debugger"));
    if (m_DialogXPos != -1 && m_DialogYPos != -1 && m_DialogWidth != -1 && m_DialogHeight != -1) {
        move(m_DialogXPos, m_DialogYPos);
        resize(m_DialogWidth, m_DialogHeight);
    } else {
        move(pos() + QPoint(50, 50));
    }
    return 1;
}

void CEventDebuggerDialog::OnInitDialog() {
    CVantrixDialog::OnInitDialog();
    if (inqDialogState() == failed)
        return;
    madeSize_ = size();
    setUpList();
    setUpRunButtons();
    for (int id : {breakActiveId, traceActiveId, breakpointsButtonId, traceBrowseId, closeId}) {
        QAbstractButton* shown = button(id);
        if (auto* push = qobject_cast<QPushButton*>(shown))
            push->setAutoDefault(false);
        QObject::connect(shown, &QAbstractButton::clicked, this, [this, id] { OnCommand(id); });
    }
    traceFile().installEventFilter(this);
    anchor(eventListId, true, true, false, false);
    for (const DebuggerButton& run : debuggerButtons)
        anchor(run.id, false, false, false, true);
    anchor(closeId, false, false, true, true);
}

void CEventDebuggerDialog::setUpList() {
    QWidget* place = control(eventListId);
    list_ = new CBCGPListCtrlHeaderToolTipFix(this);
    list_->setGeometry(place->geometry());
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setAllColumnsShowFocus(true);
    list_->InsertListColumns(eventColumns);
    place->hide();
    DialogTemplates::setControlId(*place, 0);
    DialogTemplates::setControlId(*list_, eventListId);
    list_->viewport()->installEventFilter(this);
    QObject::connect(list_, &QTreeWidget::itemDoubleClicked, this,
                     [this] { tell(debuggerToggleBreakpoint); });
}

void CEventDebuggerDialog::setUpRunButtons() {
    for (const DebuggerButton& run : debuggerButtons) {
        auto* shown = qobject_cast<QPushButton*>(button(run.id));
        shown->setIcon(style()->standardIcon(run.image));
        shown->setCheckable(run.checkable);
        shown->setAutoDefault(false);
        shown->setToolTip(run.tip ? QString::fromUtf8(run.tip)
                                  : firstLine(DialogHelpers::libraryText(run.tipId)));
        const int id = run.id;
        QObject::connect(shown, &QAbstractButton::clicked, this, [this, id] { OnCommand(id); });
    }
}

void CEventDebuggerDialog::anchor(int id, bool growsRight, bool growsDown, bool followsRight,
                                  bool followsDown) {
    QWidget* shown = id == eventListId ? list_ : control(id);
    anchors_.push_back(
        {shown, growsRight, growsDown, followsRight, followsDown, shown->geometry()});
}

void CEventDebuggerDialog::resizeEvent(QResizeEvent* event) {
    CVantrixDialog::resizeEvent(event);
    if (madeSize_.isEmpty())
        return;
    const int dx = width() - madeSize_.width();
    const int dy = height() - madeSize_.height();
    for (const Anchor& placed : anchors_) {
        QRect shown = placed.made;
        if (placed.growsRight)
            shown.setWidth(std::max(0, shown.width() + dx));
        if (placed.growsDown)
            shown.setHeight(std::max(0, shown.height() + dy));
        shown.translate(placed.followsRight ? dx : 0, placed.followsDown ? dy : 0);
        placed.control->setGeometry(shown);
    }
}

QCheckBox& CEventDebuggerDialog::breakActive() const {
    return *qobject_cast<QCheckBox*>(control(breakActiveId));
}

QCheckBox& CEventDebuggerDialog::traceActive() const {
    return *qobject_cast<QCheckBox*>(control(traceActiveId));
}

QLineEdit& CEventDebuggerDialog::traceFile() const {
    return *qobject_cast<QLineEdit*>(control(traceFileId));
}

void CEventDebuggerDialog::clearRows() {
    list_->clear();
}

void CEventDebuggerDialog::addRow(std::uintptr_t data, const QStringList& cells) {
    auto* item = new QTreeWidgetItem(list_);
    item->setData(0, Qt::UserRole, QVariant::fromValue<quintptr>(data));
    for (int column = 0; column < cells.size() && column < list_->columnCount(); ++column) {
        item->setText(column, cells[column]);
        item->setTextAlignment(column, Qt::Alignment(list_->headerItem()->textAlignment(column)));
    }
}

void CEventDebuggerDialog::setBreakMark(int row, bool on) {
    if (QTreeWidgetItem* item = list_->topLevelItem(row))
        item->setText(0, on ? QStringLiteral("S") : QString());
}

int CEventDebuggerDialog::GetSelectedItem() const {
    for (int row = 0; row < list_->topLevelItemCount(); ++row)
        if (list_->topLevelItem(row)->isSelected())
            return row + 1;
    return 0;
}

std::uintptr_t CEventDebuggerDialog::GetSelectedItemData() const {
    const int selected = GetSelectedItem();
    return selected ? list_->topLevelItem(selected - 1)->data(0, Qt::UserRole).value<quintptr>()
                    : 0;
}

void CEventDebuggerDialog::tell(int action) {
    if (VantrixAPI* facade = DialogIF::facade())
        facade->EventDebuggerAttribute(getObjLink(), action);
}

void CEventDebuggerDialog::invoke(int action) {
    if (VantrixAPI* facade = DialogIF::facade())
        facade->InvokeAttribute(getObjLink(), action);
}

void CEventDebuggerDialog::OnBreakActive() {
    tell(debuggerSwitches);
}

bool CEventDebuggerDialog::OnCommand(int command) {
    switch (command) {
    case breakActiveId:
    case traceActiveId:
        OnBreakActive();
        return true;
    case breakpointsButtonId:
        invoke(actionBreakpointList);
        return true;
    case traceBrowseId:
        browseTraceFile();
        return true;
    case resetId:
        invoke(actionReset);
        return true;
    case closeId:
        closeDebugger();
        return true;
    default:
        return CVantrixDialog::OnCommand(command);
    }
}

void CEventDebuggerDialog::accept() {
    tell(debuggerApply);
}

void CEventDebuggerDialog::reject() {
    closeDebugger();
}

void CEventDebuggerDialog::keyPressEvent(QKeyEvent* event) {
    // Return takes the trace file, wherever the focus is but on a button.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && !qobject_cast<QAbstractButton*>(QApplication::focusWidget())) {
        accept();
        return;
    }
    CVantrixDialog::keyPressEvent(event);
}

void CEventDebuggerDialog::closeDebugger() {
    m_DialogXPos = pos().x();
    m_DialogYPos = pos().y();
    m_DialogWidth = width();
    m_DialogHeight = height();
    tell(debuggerClose);
}

void CEventDebuggerDialog::browseTraceFile() {
    // The dialog asks before it names a file that exists.
    const QString name = QFileDialog::getSaveFileName(this, QString(), traceFile().text());
    if (name.isEmpty())
        return;
    traceFile().setText(name);
    tell(debuggerApply);
}

bool CEventDebuggerDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &traceFile() && event->type() == QEvent::FocusOut)
        tell(debuggerApply);
    if (list_ && watched == list_->viewport() && event->type() == QEvent::ContextMenu) {
        auto* asked = static_cast<QContextMenuEvent*>(event);
        showContextMenu(asked->reason() == QContextMenuEvent::Keyboard
                            ? list_->viewport()->mapFromGlobal(QCursor::pos())
                            : asked->pos());
        return true;
    }
    return CVantrixDialog::eventFilter(watched, event);
}

QMenu* CEventDebuggerDialog::contextMenuAt(const QPoint& point) {
    if (!list_->itemAt(point))
        return nullptr;
    auto* menu = new QMenu(this);
    VantrixAPI* facade = DialogIF::facade();
    for (const MenuItem& item : contextItems) {
        if (item.separatorBefore)
            menu->addSeparator();
        QString text =
            item.command == timeEntryCommand && facade
                ? QString::fromStdU16String(facade->getExactSimTimeString(getObjLink(), showsDate_))
                : DialogHelpers::libraryText(item.command);
        QAction* action = menu->addAction(text);
        action->setData(item.command);
        if (item.command == stopAtEventCommand) {
            QFont bold = action->font();
            bold.setBold(true);
            action->setFont(bold);
            menu->setDefaultAction(action);
        }
    }
    return menu;
}

void CEventDebuggerDialog::showContextMenu(const QPoint& point) {
    std::unique_ptr<QMenu> menu(contextMenuAt(point));
    if (!menu)
        return;
    if (QAction* chosen = menu->exec(list_->viewport()->mapToGlobal(point)))
        onContextCommand(chosen->data().toInt());
}

void CEventDebuggerDialog::onContextCommand(int command) {
    switch (command) {
    case showReceiverCommand:
        invoke(actionShowReceiver);
        return;
    case openReceiverCommand:
        invoke(actionOpenReceiver);
        return;
    case openSenderCommand:
        invoke(actionOpenSender);
        return;
    case stopAtEventCommand:
        tell(debuggerToggleBreakpoint);
        return;
    case createBreakpointCommand:
        invoke(actionBreakpointFromEvent);
        if (!breakActive().isChecked()) {
            breakActive().setChecked(true);
            tell(debuggerSwitches);
        }
        return;
    case timeEntryCommand:
        showsDate_ = !showsDate_;
        return;
    default:
        return;
    }
}
