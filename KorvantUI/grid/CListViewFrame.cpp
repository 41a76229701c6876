/*
 * Routes the menu commands and shortcut keys of a list window to the core's facade.
 * acceleratorCommand turns a key into a command number, onCommand turns the number into the code
 * for OnListCommand, and commandState looks the code up in the same table to ask the core whether
 * the command is enabled or checked. Without a facade or a link, and for numbers that neither the
 * tables nor the core's menu items take, the base class decides.
 */
#include "KorvantUI/grid/CListViewFrame.h"

#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/CTestCmdUI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/grid/ListViewGrp.h"

#include <algorithm>
#include <iterator>

namespace {

// One code may serve several commands: 34114 and 33227 both send 147. A command number must stand
// in the table once, because the lookups stop at the first match.
struct ListCommand {
    unsigned command;
    int code;
};

// The window's commands and the codes of the core's table editor; the context menu's clipboard
// entries stand for the frame's.
constexpr ListCommand listCommands[] = {
    {34107, 140}, {34108, 141},   {34109, 142},   {34110, 143},   {34111, 144},   {34112, 145},
    {34114, 147}, {34115, 148},   {34116, 149},   {34117, 150},   {34119, 152},   {34120, 153},
    {34121, 154}, {34122, 155},   {34123, 156},   {34124, 157},   {34126, 159},   {34127, 160},
    {34128, 161}, {34129, 162},   {34130, 163},   {34131, 164},   {34133, 166},   {34134, 167},
    {34135, 168}, {34137, 170},   {34138, 171},   {34139, 173},   {34224, 174},   {34140, 175},
    {34141, 176}, {34142, 177},   {34143, 178},   {34144, 179},   {34145, 180},   {34325, 182},
    {34329, 183}, {34342, 139},   {34372, 138},   {34360, 189},   {34361, 190},   {34375, 191},
    {34376, 192}, {34163, 34163}, {34164, 34164}, {34178, 34178}, {34223, 34223}, {3502, 3502},
    {33227, 147}, {33228, 148},   {33229, 149},   {33231, 150},
};

// The commands whose state the core's table editor gives.
constexpr unsigned updatedCommands[] = {
    34375, 34376, 34117, 34114, 34115, 34116, 34120, 34121, 34122, 34123,
    34124, 34126, 34128, 34127, 34129, 34130, 34131, 34133, 34134, 34224,
    34135, 34137, 34138, 34329, 34141, 34142, 34143, 3502,
};

struct Accelerator {
    int key;
    Qt::KeyboardModifiers modifiers;
    unsigned command;
};

// Two keys may give one command, as Ctrl+D and Delete both give 34117. The first entry that fits a
// key with its modifiers wins.
constexpr Accelerator accelerators[] = {
    {Qt::Key_C, Qt::ControlModifier, 34115}, {Qt::Key_X, Qt::ControlModifier, 34114},
    {Qt::Key_V, Qt::ControlModifier, 34116}, {Qt::Key_D, Qt::ControlModifier, 34117},
    {Qt::Key_Delete, Qt::NoModifier, 34117}, {Qt::Key_A, Qt::ControlModifier, 34119},
    {Qt::Key_F5, Qt::NoModifier, 34122},     {Qt::Key_F, Qt::ControlModifier, 34360},
    {Qt::Key_H, Qt::ControlModifier, 34361}, {Qt::Key_O, Qt::ControlModifier, 34108},
    {Qt::Key_P, Qt::ControlModifier, 34111}, {Qt::Key_L, Qt::ControlModifier, 34130},
    {Qt::Key_Home, Qt::AltModifier, 34133},  {Qt::Key_F2, Qt::NoModifier, 34329},
    {Qt::Key_F4, Qt::NoModifier, 34142},     {Qt::Key_F6, Qt::NoModifier, 34143},
    {Qt::Key_F11, Qt::NoModifier, 34143},    {Qt::Key_F12, Qt::NoModifier, 34140},
    {Qt::Key_F12, Qt::ShiftModifier, 3502},  {Qt::Key_F1, Qt::ShiftModifier, 34325},
    {Qt::Key_F8, Qt::NoModifier, 34164},
};

} // namespace

unsigned CListViewFrame::acceleratorCommand(int key, Qt::KeyboardModifiers modifiers) {
    // Other modifier bits, such as the one Qt sets for the numeric keypad, are dropped, so the
    // keypad's Delete still counts as Delete. The three kept must match exactly: Ctrl+Shift+C
    // finds no entry, because only Ctrl+C is listed.
    const Qt::KeyboardModifiers held =
        modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    for (const Accelerator& accelerator : accelerators)
        if (accelerator.key == key && accelerator.modifiers == held)
            return accelerator.command;
    return 0;
}

CListViewFrame::CListViewFrame(ObjLink* link) : CViewChildFrame(link) {
    resize(defaultSize);
    setMinimumSize(minimumTrackSize);
}

// Null while the window has no inner widget or holds one of another class; view() passes that null
// on.
ListViewGrp* CListViewFrame::group() const {
    return qobject_cast<ListViewGrp*>(widget());
}

ListView* CListViewFrame::view() const {
    ListViewGrp* shown = group();
    return shown ? shown->view() : nullptr;
}

bool CListViewFrame::onCommand(unsigned command, bool fromAccelerator) {
    VantrixAPI* facade = DialogIF::facade();
    if (facade && inqObjLink()) {
        if (command == closeCommand) {
            // Through the close, which asks the core.
            close();
            return true;
        }
        for (const ListCommand& entry : listCommands)
            if (entry.command == command) {
                // The command counts as handled whatever the core did with it, so the base class
                // does not see it.
                facade->OnListCommand(inqObjLink(), entry.code);
                return true;
            }
        // The core counts its items from 1: 34629 becomes 1 and 34643 becomes 15. An item the core
        // declines goes on to the base class.
        if (command >= firstCoreMenuItem && command <= lastCoreMenuItem &&
            facade->ListHandleContextMenu(inqObjLink(),
                                          static_cast<int>(command - firstCoreMenuItem + 1)))
            return true;
    }
    return CViewChildFrame::onCommand(command, fromAccelerator);
}

CListViewFrame::CommandState CListViewFrame::commandState(unsigned command) const {
    VantrixAPI* facade = DialogIF::facade();
    // A number listed there needs an entry in listCommands too, since the code for the question
    // comes from that table.
    const bool updated = std::find(std::begin(updatedCommands), std::end(updatedCommands),
                                   command) != std::end(updatedCommands);
    if (facade && inqObjLink() && updated)
        for (const ListCommand& entry : listCommands)
            if (entry.command == command) {
                // The core does not return the state but writes it into this probe, which is read
                // right after the call.
                CTestCmdUI probe(static_cast<int>(command));
                facade->OnListUpdateMenu(inqObjLink(), entry.code, &probe);
                return {probe.enabled(), probe.checked()};
            }
    return CViewChildFrame::commandState(command);
}

// The ribbon registration runs only after the client was created.
bool CListViewFrame::createClient() {
    return CViewChildFrame::createClient() && registerRibbonContext(s_nRibbonContextID);
}
