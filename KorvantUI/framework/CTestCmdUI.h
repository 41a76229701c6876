// The probe of a command's state: an update handler that disables the command clears its
// enabled flag; one that checks it or gives it a text of its own records that too.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QString>

class KORVANT_UI_API CTestCmdUI {
public:
    explicit CTestCmdUI(int commandId) : commandId_(commandId) {}

    int commandId() const { return commandId_; }
    void Enable(bool enabled) {
        enabled_ = enabled;
        enableChanged_ = true;
    }
    bool enabled() const { return enabled_; }
    bool enableChanged() const { return enableChanged_; }
    void SetCheck(bool checked) {
        checked_ = checked;
        checkChanged_ = true;
    }
    bool checked() const { return checked_; }
    bool checkChanged() const { return checkChanged_; }
    void SetText(const QString& text) { text_ = text; }
    const QString& text() const { return text_; }

private:
    int commandId_;
    bool enabled_ = true;
    bool enableChanged_ = false;
    bool checked_ = false;
    bool checkChanged_ = false;
    QString text_;
};
