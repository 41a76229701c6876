// The small floating toolbar shown with a context menu, above it (below when the menu opens
// upwards), offering a few of the main window's ribbon commands as buttons. The command list
// is taken from the ribbon: 0 a separator (none at either end), bit 30 the buttons of the panel
// of that element between separators, bit 31 the command whose drop-down items are left out,
// any other value a command; what the ribbon does not know is left out. Once shown with a menu
// the toolbar belongs to it: a click on a button runs the command and closes both, and the
// toolbar deletes itself when it closes, so it is made with new.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/RibbonButtonSource.h"

#include <QFrame>
#include <QPointer>

#include <cstddef>
#include <vector>

class QMenu;
class QToolButton;

class KORVANT_UI_API CPopupMenuToolBar : public QFrame {
public:
    static constexpr unsigned wholePanel = 0x40000000;
    static constexpr unsigned withoutDropDown = 0x80000000;
    // The gap between the toolbar and the menu, in pixels.
    static constexpr int menuGap = 15;

    // One place of the toolbar: a button, or a separator (command 0, no button).
    struct Entry {
        unsigned command = 0;
        QToolButton* button = nullptr;
    };

    // Empty; drop-down items keep their form.
    CPopupMenuToolBar();
    // Drop-down items in their small form, filled from the shell's ribbon.
    CPopupMenuToolBar(const unsigned* commands, std::size_t count);
    ~CPopupMenuToolBar() override;

    // Filled anew from the ribbon of the shell services (nothing without one).
    void SetCommands(const unsigned* commands, std::size_t count);
    // Filled anew from that ribbon; `ribbonWidget` is where the toolbar floats over.
    void SetCommands(const RibbonButtonSource* ribbon, QWidget* ribbonWidget,
                     const unsigned* commands, std::size_t count);

    // Shows the menu at the point with the toolbar above it; 0 when nothing was shown (a menu
    // is open already, the left button is held, or there is no application). An empty toolbar,
    // or x or y at -1, shows the menu alone (at the cursor for -1).
    int ShowWithContextMenu(int x, int y, QMenu* menu, QWidget* owner);

    bool IsEmpty() const { return entries_.empty(); }
    // 1 forces the drop-down items small, any other value lets them be.
    void SetButtonPanelsAlwaysSmall(int small) { alwaysSmall_ = small == 1; }
    bool IsButtonPanelAlwaysSmall() const { return alwaysSmall_; }
    const std::vector<Entry>& entries() const { return entries_; }

    // Where the toolbar goes once the menu stands: beside the menu's left edge, above it when
    // the menu opened upwards from y, below it where the two would overlap.
    static QPoint placeBesideMenu(const QRect& toolbar, const QRect& menu, int y);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void clear();
    void addButton(const RibbonButtonSource::Button& button, bool withoutItems);
    void addSeparator();
    void dropTrailingSeparator();

    std::vector<Entry> entries_;
    bool alwaysSmall_ = false;
    QPointer<QWidget> ribbonWidget_;
    QPointer<QMenu> menu_;
};
