// The base of every dialog of the library and of the core's dialogs built on it. Every dialog
// made on it is known while it exists, in the order made; it carries a creation state that
// pages and embedded dialogs can mark as failed, runs modally with the application's other
// windows locked through the core, and shows the library's text of a control's id as its tip.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QDialog>

#include <cstddef>
#include <optional>

class CTestCmdUI;
class QAbstractButton;
class QListWidget;
class QString;

class KORVANT_UI_API CBaseDialog : public QDialog {
public:
    enum DialogStatus : int {
        failed = -1,
        constructed = 0,
        bound = 1,
        created = 2,
        applying = 3,
        closing = 4,
    };
    // The control that follows the dialog's width, one pixel high.
    static constexpr int separatorId = 2004;
    // The longest tip a control shows.
    static constexpr int toolTipLength = 80;

    explicit CBaseDialog(QWidget* parent = nullptr);
    ~CBaseDialog() override;
    CBaseDialog(const CBaseDialog&) = delete;
    CBaseDialog& operator=(const CBaseDialog&) = delete;

    // Makes the modeless dialog from its template with the main window as parent: 1, and state
    // 2. Without facade, main window or template: an error beep, state -1 and 0; 0 as well
    // when initialisation marked the creation as failed (the window stays).
    int Create(int templateId);
    // The modal run, with the facade's main window as owner when there is none, between the
    // core's DisableAllWindows and EnableAllWindows.
    int DoModal();

    // False and no change once the state is -1.
    bool setDialogState(DialogStatus state);
    DialogStatus inqDialogState() const { return state_; }
    bool initWasSuccessful() const;
    // An error beep and state -1.
    void setCreationFailure();
    // 0 marks the creation as failed; the answer is whether the result is exactly 1.
    bool checkCreation(int result);

    // The control of the template with that id, or null.
    QWidget* control(int id) const;
    // The button or check box of the template with that id, or null.
    QAbstractButton* button(int id) const;
    // The library's text of the id, at most 80 characters; none for id 0 or a number without.
    static std::optional<QString> toolTipFor(int controlId);
    // Whether the command applies: so unless updateCommand disables it.
    bool isCommandEnabled(int commandId);

    // Sends a close to every dialog with a window, last made first; a dialog that closes
    // others may shrink the list, so each step takes the entry at its position or the last
    // one. A dialog that closes loses its window. Whether dialogs remain.
    static bool closeInstances();
    // Shows or hides every dialog; true once all of them are.
    static bool showInstances(bool show);
    static std::size_t getInstanceCount();
    // From the last made to the first, the first shown and enabled dialog; null when none is.
    static CBaseDialog* getEnabledBaseDialog();
    // The dialog is alive.
    static bool isValidBaseDialog(const CBaseDialog* dialog);
    // The dialog whose modal run is under way, or null.
    static CBaseDialog* lastModalDialog();

    // Keys of a list box while Ctrl is held: A selects every item, C copies the selected
    // texts, each ended by a line feed (those of 2048 characters or more left out): -2 for
    // handled; any other key, or without Ctrl, -1.
    static int OnVKeyToItem(int key, Qt::KeyboardModifiers modifiers, QListWidget& list);

protected:
    // From `position` on, the first dialog of type T; the position then stands past it. Null
    // at the end of the list.
    template <class T> static T* findNextDialog(std::size_t& position) {
        while (CBaseDialog* dialog = instanceAt(position++))
            if (T* found = dynamic_cast<T*>(dialog))
                return found;
        return nullptr;
    }
    // Makes the child from its template inside this dialog and lays it over the placeholder,
    // which it hides: 1. A null child or a placeholder not found: 0; a child that cannot be
    // made: an error beep, state -1 and 0.
    int initEmbeddedDialog(CBaseDialog* child, int templateId, int placeholderId);
    // The dialog's set-up after its controls exist; a failure marks the state -1.
    virtual void OnInitDialog() {}
    // An update handler disables the command of the probe.
    virtual void updateCommand(CTestCmdUI& probe);

    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The installed help page, or the text that none is installed.
    void showContextHelp();

private:
    static CBaseDialog* instanceAt(std::size_t position);
    // The modal loop while the core keeps the other windows disabled.
    int runWhileLocked();
    bool buildFrom(int templateId, QWidget* parent, Qt::WindowFlags flags);

    DialogStatus state_ = constructed;
};
