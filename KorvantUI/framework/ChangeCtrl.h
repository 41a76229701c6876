// A composite field with an inherit button at its right: checked, the object takes the value
// from its class; not checked, the value is its own, which the dialog reads as the change flag.
// A click on the button toggles it and sends the command 0x0401.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CInheritButton.h"
#include "KorvantUI/framework/CVantrixCtrl.h"

class KORVANT_UI_API ChangeCtrl : public CVantrixCtrl {
    Q_OBJECT

public:
    static constexpr int changeButtonId = 2998;
    static constexpr int inheritNotification = 0x0401;

    explicit ChangeCtrl(QWidget* parent = nullptr);

    static int getChangeButtonID() { return changeButtonId; }
    static unsigned getChangeButtonHelpID() { return CInheritButton::helpId; }

    // Takes over the placeholder and places the inherit button, 10 points square, centred at
    // the right edge.
    virtual bool createControl(QWidget& dialog, int id, int helpId);
    bool GetChangeFlag() const { return inheritButton_.GetChangeFlag(); }
    void SetChangeFlag(bool changed) { inheritButton_.SetChangeFlag(changed); }
    virtual void SetEnableChangeFlagWindow(int enable) { inheritButton_.setEnabled(enable); }
    virtual int GetChangeFlagWindowEnabled() const { return inheritButton_.isEnabled(); }
    virtual void SetChangeFlagWindowVisible(int show) { inheritButton_.setVisible(show); }
    virtual int GetChangeFlagWindowVisible() const { return inheritButton_.isVisible(); }
    CInheritButton& inheritButton() { return inheritButton_; }

protected:
    // The width the value field leaves for the button.
    int buttonRoom() const { return pointsToPixelsX(14); }

private:
    CInheritButton inheritButton_;
};
