// The window of a user-defined dialog: one Qt control per item, placed where the dialog lays
// its items out, and the standard buttons OK, Cancel and Apply. What the user does with a
// control or a button goes to the dialog object as its action with the control's id; each
// control is named after its item.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <QDialog>

#include <cstdint>
#include <map>
#include <string_view>

class NwDialog;
class QAction;
class QMenu;
class QMenuBar;
class QPushButton;
class DialogItem;

class KORVANT_CORE_API CUserDialog : public QDialog {
public:
    CUserDialog(NwDialog& dialog, bool standardButtons);

    NwDialog& dialog() const { return dialog_; }
    // The control with the id, or null; a menu entry's action.
    QWidget* control(std::uint16_t id) const;
    QAction* menuEntry(std::uint16_t id) const;
    // Makes the item's control at the rectangle of the client area; false for a type without
    // a control here.
    bool addControl(const DialogItem& item, std::uint16_t id, const QRect& rect);
    void removeControl(std::uint16_t id);
    void showStandardButtons(bool shown);
    QSize standardButtonSize() const;
    // Sizes and moves the window without telling the dialog that the user moved it.
    void place(const QPoint& at, const QSize& size, bool centred);
    // Shows the window in front; the first control that takes the focus by tab gets it.
    void showAndFocus();

    // The dialog closed the window: nothing goes to it any more.
    void detach() { detached_ = true; }

    // The dialogs' windows from now on.
    static void install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void reject() override;

private:
    void send(std::string_view action, std::uint16_t id = 0);
    void layoutButtons();
    // The menu's entry in its menu, or in the menu bar, which shows from the first entry on.
    void addMenuEntry(const DialogItem& item, std::uint16_t id);
    int menuBarHeight() const;

    NwDialog& dialog_;
    // The controls lie on the client area, below the menu bar.
    QWidget* client_;
    QMenuBar* menuBar_ = nullptr;
    std::map<std::uint16_t, QWidget*> controls_;
    std::map<std::uint16_t, QAction*> menuEntries_;
    std::map<std::uint16_t, QMenu*> menus_;
    QPushButton* ok_;
    QPushButton* cancel_;
    QPushButton* apply_;
    bool placing_ = false;
    bool detached_ = false;
};
