// The data page of a digital display's dialog: Active, the expression, the caption, observer or
// sampler with its interval, each with its inherit state, and the smallest, largest and last
// value since the reset with the button that forgets the first two.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBasePropertyPage.h"
#include "KorvantUI/framework/CheckChCtrl.h"
#include "KorvantUI/framework/ComboChCtrl.h"
#include "KorvantUI/framework/EditChCtrl.h"

class QLabel;
class QPushButton;

class KORVANT_UI_API CDigitDpy_Data : public CBasePropertyPage {
public:
    static constexpr int templateId = 1661;
    static constexpr int activeId = 7601;
    static constexpr int expressionId = 7602;
    static constexpr int commentId = 7603;
    static constexpr int samplingId = 7604;
    static constexpr int intervalLabelId = 7605;
    static constexpr int intervalId = 7606;
    static constexpr int minimumId = 7607;
    static constexpr int maximumId = 7608;
    static constexpr int lastId = 7609;
    static constexpr int resetId = 7610;
    // The action the reset button asks of the display.
    static constexpr int resetAction = 11;
    // The sampling choice's entries: observer 1, sampler 2 (index + 1).
    static constexpr int observerChoice = 1;
    static constexpr int samplerChoice = 2;

    CDigitDpy_Data();

    CheckChCtrl active;
    EditChCtrl expression;
    EditChCtrl comment;
    ComboChCtrl sampling;
    EditChCtrl interval;
    // The interval shows only in sampler mode.
    void showInterval(bool shown);
    // The current values, or hidden (for a class, or a display that does not show).
    void showCurrentValues(bool shown);
    void setCurrentValues(const QString& minimum, const QString& maximum, const QString& last);
    QString minimumText() const;
    QString maximumText() const;
    QPushButton* resetButton() const;

protected:
    bool OnInitDialog() override;
};
