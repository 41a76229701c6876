// "Event Debugger": the pending events of an event controller, one row each (breakpoint mark,
// type, time, receiver, sender, insertion time, parameters), with the switches for event
// breakpoints and tracing, the trace file, the run buttons and the actions on a selected event.
// The core fills the controls; every button, key and menu item goes back to it as an action
// code with the controller's link. The last closed window's place and size hold for the run.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CVantrixDialog.h"

#include <QPoint>
#include <QRect>
#include <QStringList>

#include <cstdint>
#include <vector>

class CBCGPListCtrlHeaderToolTipFix;
class QCheckBox;
class QLineEdit;
class QMenu;

class KORVANT_UI_API CEventDebuggerDialog : public CVantrixDialog {
public:
    static constexpr int templateId = 1285;
    static constexpr int acceleratorId = 1730;
    static constexpr int contextMenuId = 3552;

    // The controls, which the core reads and fills.
    static constexpr int breakActiveId = 1765;
    static constexpr int breakpointsButtonId = 1769;
    static constexpr int traceFileId = 1767;
    static constexpr int traceBrowseId = 1766;
    static constexpr int traceActiveId = 1768;
    static constexpr int eventListId = 1775;
    static constexpr int resetId = 3339;
    static constexpr int startStopId = 1772;
    static constexpr int fastForwardId = 1727;
    static constexpr int singleEventId = 1773;
    static constexpr int debugEventId = 3342;
    static constexpr int closeId = 1774;

    // The column titles in the library's texts, in the columns' order.
    static constexpr std::uint32_t columnTitleIds[] = {3701, 3702, 3703, 3704, 3705, 3706, 3707};

    // The context menu's items.
    static constexpr int showReceiverCommand = 34470;
    static constexpr int stopAtEventCommand = 34471;
    static constexpr int createBreakpointCommand = 34472;
    static constexpr int openReceiverCommand = 34473;
    static constexpr int openSenderCommand = 34474;
    static constexpr int timeEntryCommand = 34475;

    // The actions: through the facade's debugger entry ...
    static constexpr int debuggerApply = -2;
    static constexpr int debuggerClose = 23;
    static constexpr int debuggerToggleBreakpoint = 220;
    static constexpr int debuggerSwitches = 229;
    // ... and through the object's dialog road.
    static constexpr int actionBreakpointList = 221;
    static constexpr int actionBreakpointFromEvent = 222;
    static constexpr int actionOpenReceiver = 227;
    static constexpr int actionShowReceiver = 231;
    static constexpr int actionOpenSender = 243;
    static constexpr int actionReset = 4;

    // The last closed window's place and size, -1 until one closed.
    static int m_DialogXPos;
    static int m_DialogYPos;
    static int m_DialogWidth;
    static int m_DialogHeight;

    // Takes over one user of the controller's link.
    explicit CEventDebuggerDialog(ObjLink* controller);

    // From the template with its keys (F10 a single event, F11 one into the debugger); placed
    // where the last one closed, else 50 pixels right of and below where it was made.
    int CreateDlg() override;
    bool OnCommand(int command) override;

    // 1 + the index of the first selected row, 0 without one; that row's data, or 0.
    int GetSelectedItem() const;
    std::uintptr_t GetSelectedItemData() const;
    // Either switch clicked: the core reads both.
    void OnBreakActive();
    void OnTraceActive() { OnBreakActive(); }

    // The rows as the core fills them: the event's value and its seven cells, aligned as their
    // columns; the breakpoint mark of a row.
    void clearRows();
    void addRow(std::uintptr_t data, const QStringList& cells);
    void setBreakMark(int row, bool on);

    CBCGPListCtrlHeaderToolTipFix& eventList() const { return *list_; }
    QCheckBox& breakActive() const;
    QCheckBox& traceActive() const;
    QLineEdit& traceFile() const;

    // The context menu of the list's point (viewport coordinates), made for a point on a row
    // only; null elsewhere. The caller owns it.
    QMenu* contextMenuAt(const QPoint& point);
    // Runs what the chosen item of that menu stands for.
    void onContextCommand(int command);
    // Whether the menu's time entry shows the date, for the whole run.
    static bool contextMenuShowsDate() { return showsDate_; }

protected:
    void OnInitDialog() override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Return: the trace file taken over; Escape: closed.
    void accept() override;
    void reject() override;

private:
    void tell(int action);
    void invoke(int action);
    void closeDebugger();
    void browseTraceFile();
    void setUpList();
    void setUpRunButtons();
    void showContextMenu(const QPoint& point);
    // What follows the edge: each control's distance to the right and the bottom edge.
    struct Anchor {
        QWidget* control;
        bool growsRight;
        bool growsDown;
        bool followsRight;
        bool followsDown;
        QRect made;
    };
    void anchor(int id, bool growsRight, bool growsDown, bool followsRight, bool followsDown);

    CBCGPListCtrlHeaderToolTipFix* list_ = nullptr;
    std::vector<Anchor> anchors_;
    QSize madeSize_;
    static bool showsDate_;
};
