// The event controller's dialog: the simulation time over its Controls page (run buttons, speed
// and real time) and its Settings page (start date, end, statistics and the run's switches),
// with the controller's menu and keys (F10 steps, F11 debugs a step). Every button and command
// hands its action to the core through the facade with the link of the controller; the core
// fills the dialog.
#pragma once

#include "KorvantUI/framework/CVtxd_PropertySheetDlg.h"

#include <cstdint>
#include <string>

class CEventCtlControls;
class CEventCtlSettings;
class ObjLink;
class QAbstractButton;
class QLineEdit;

class KORVANT_UI_API CEventCtlDialog : public CVtxd_PropertySheetDlg {
public:
    static constexpr int templateId = 1245;
    static constexpr int acceleratorId = 1734;
    static constexpr int timeFieldId = 1748;
    // Switches the time field between the simulation time and the date.
    static constexpr int timeButtonId = 1640;

    // The actions the dialog sends.
    enum Action : int {
        actionStartStop = 2,
        actionFastForward = 3,
        actionReset = 4,
        actionEventDebugger = 5,
        actionTimeFormat = 7,
        actionStepIntoMethods = 10,
        actionRealtime = 8,
        actionSingleStep = 230,
    };

    // The menu's commands: the variant prompt, its increment on reset and antithetic numbers.
    static constexpr int variantCommand = 3383;
    static constexpr int incrementVariantCommand = 3451;
    static constexpr int antitheticCommand = 3430;
    static constexpr int summaryReportCommand = 34575;

    // Takes over one user of the link; the variant is the controller's, which the prompt sets.
    CEventCtlDialog(ObjLink* link, std::int32_t* variant);

    int CreateDlg() override;
    bool OnCommand(int command) override;
    void updateMenuItem(CTestCmdUI& probe) override;
    // The prompt's text: the variant item's without its number and its mnemonic.
    QString variantPrompt() const;

    // Written by the core as it fills the dialog.
    bool incrementVariantOnReset = false;
    bool antitheticNumbers = false;
    // The open dialog of the object behind the link, or null.
    static CEventCtlDialog* forObject(const ObjLink* link);
    CEventCtlControls* GetEventCtlControlsPage() const;
    CEventCtlSettings* GetEventCtlSettingsPage() const;

    void setTimeText(const std::u16string& text);
    std::u16string timeText() const;
    // The check states of the start/stop and fast-forward buttons and of "Real-time x".
    void setRunState(bool running, bool fastForward, bool realtime);
    // The button of the action, or null.
    QAbstractButton* button(Action action) const;

private:
    QLineEdit* timeField() const;
    // The variant item's text with its placeholder, read from the menu once.
    static const QString& variantItemText(const CDialogMenu& menu);

    std::int32_t* variant_;
};
