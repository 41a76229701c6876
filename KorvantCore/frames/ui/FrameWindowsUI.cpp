/*
 * Opens frame windows and runs the dialogs a frame asks for, handing their results back as plain
 * values. The shell registered with IFrameWindowViewers supplies the main window; without it the
 * client size is empty and the scale-factor and interface dialogs get no parent. The modal
 * questions answer nullopt when cancelled, while the representation dialog stays open after the
 * call and is found again by its frame. install hands one shared instance to FrameWindows.
 */
#include "KorvantCore/frames/ui/FrameWindowsUI.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/ui/NetworkViewAdapter.h"
#include "KorvantCore/objects/ui/ObjectDialogs.h"
#include "KorvantUI/framework/CNetworkFrame.h"
#include "KorvantUI/framework/CVantrixDialog.h"
#include "KorvantUI/framework/ViewsIF.h"
#include "KorvantUI/tooldialogs/CRepresentationDialog.h"
#include "KorvantUI/tooldialogs/CScaleFactorDialog.h"
#include "KorvantUI/tooldialogs/CSearchNwObjDialog.h"
#include "KorvantUI/tooldialogs/CSelect_Interface_Dialog.h"
#include "KorvantUI/tooldialogs/ShiftCalendarDlg.h"

#include <QMdiArea>
#include <QWidget>

bool FrameWindowsUI::openNetwork(Network& frame, const NwObj::Rect* rect) {
    // QRect takes a width and a height, so left 10 and right 110 give 100. Without a rectangle a
    // null pointer is passed on, not the empty QRect.
    const QRect placed =
        rect ? QRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top)
             : QRect();
    return ViewsIF::OpenNetwork(&frame, rect ? &placed : nullptr) != nullptr;
}

DeviceContext::Size FrameWindowsUI::mdiClientSize() const {
    IFrameWindowViewers* shell = IFrameWindowViewers::installed();
    QWidget* main = shell ? shell->mainWindow() : nullptr;
    // The viewport is measured, which leaves out the area's scroll bars and border.
    const QMdiArea* area = main ? main->findChild<QMdiArea*>() : nullptr;
    return area ? DeviceContext::Size{area->viewport()->width(), area->viewport()->height()}
                : DeviceContext::Size{};
}

void FrameWindowsUI::openObjectSearch(const std::string& path) {
    CSearchNwObjDialog::ShowDialog(path.c_str());
}

void FrameWindowsUI::openRepresentationDialog(Network& frame, const std::string& title) {
    // A dialog already open for this frame is only brought forward: it gets no second fill event
    // and keeps its title.
    if (CRepresentationDialog* open = CRepresentationDialog::findDialog(&frame)) {
        open->activateWindow();
        open->setFocus();
        return;
    }
    auto* dialog = new CRepresentationDialog(&frame);
    if (!dialog->CreateDlg()) {
        delete dialog;
        return;
    }
    dialog->setWindowTitle(QString::fromStdString(title));
    // The frame fills the dialog before it is shown, so the user does not see it empty.
    frame.representationDialogEvent(*dialog, Network::representationFill);
    dialog->show();
    dialog->activateWindow();
    dialog->setFocus();
}

std::optional<ScaleFactorAnswer>
FrameWindowsUI::askScaleFactor(const ScaleFactorQuestion& question) {
    IFrameWindowViewers* shell = IFrameWindowViewers::installed();
    CScaleFactorDialog dialog(shell ? shell->mainWindow() : nullptr, question.factor, question.own,
                              question.inheritedFactor, question.gridX, question.gridY,
                              QString::fromStdString(question.unitName), question.unitFactor);
    if (dialog.DoModal() != QDialog::Accepted)
        return std::nullopt;
    return ScaleFactorAnswer{dialog.factor, dialog.changed};
}

std::optional<ShiftCalendarChoice>
FrameWindowsUI::askShiftCalendar(Network& frame, const ShiftCalendarChoice& shown) {
    // The dialog's field resolves what the user browses from the frame.
    ObjLink* link = frame.getObjLink();
    // The answer lives outside the block so that the dialog is destroyed before forgetIt is called
    // on the link it was built with.
    std::optional<ShiftCalendarChoice> answer;
    {
        ShiftCalendarDlg dialog(ObjectDialogs::dialogOf(frame), link);
        dialog.path = shown.path;
        // This flag carries the own mark both ways: set from the shown choice here, and read back
        // into the answer on acceptance.
        dialog.changed = shown.own;
        if (dialog.DoModal() == QDialog::Accepted)
            answer = ShiftCalendarChoice{dialog.path, dialog.changed};
    }
    link->forgetIt();
    return answer;
}

std::optional<std::int32_t> FrameWindowsUI::askInterface(const std::vector<std::u16string>& lines) {
    IFrameWindowViewers* shell = IFrameWindowViewers::installed();
    CSelect_Interface_Dialog dialog(lines, shell ? shell->mainWindow() : nullptr);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.GetSelectedIf();
}

void FrameWindowsUI::windowCreated(Network& frame, CNetworkFrame& window) {
    // The adapter makes the window its QObject parent, so it is not deleted here.
    frame.executeWindowCommand(Network::windowCreated, new NetworkViewAdapter(window));
}

void FrameWindowsUI::install() {
    // A local static keeps the installed pointer valid until the program ends, and a repeated
    // install passes the same object.
    static FrameWindowsUI windows;
    FrameWindows::install(&windows);
}
