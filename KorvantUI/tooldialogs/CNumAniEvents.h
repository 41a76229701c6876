// The modal number of animation events of an object's icons, the object's own or its origin's
// as the inherit button says.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBaseDialog.h"

class EditChCtrl;

class KORVANT_UI_API CNumAniEvents : public CBaseDialog {
public:
    static constexpr int templateId = 1536;
    static constexpr int eventsId = 3032;
    static constexpr int okId = 1;
    static constexpr int cancelId = 2;

    explicit CNumAniEvents(QWidget* parent);

    // The number shown and whether it is the object's own.
    void setValue(int value, bool changed);
    // Read at OK.
    int getValue() const { return value_; }
    bool getChanged() const { return changed_; }

    EditChCtrl& eventsField() const { return *events_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnOK();

    EditChCtrl* events_;
    int value_ = 0;
    bool changed_ = false;
};
