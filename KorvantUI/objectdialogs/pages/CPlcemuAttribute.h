// The "Attributes" page of a PLC emulator coupling's dialog: the instance name, the remote
// runtime manager and the data exchange interval.
#pragma once

#include "KorvantUI/framework/CBasePropertyPage.h"

class QLineEdit;

class KORVANT_UI_API CPlcemuAttribute : public CBasePropertyPage {
public:
    static constexpr int templateId = 6911;
    static constexpr int instanceNameId = 6912;
    static constexpr int remoteId = 6913;
    static constexpr int intervalId = 6914;

    CPlcemuAttribute();

    QLineEdit* instanceName() const;
    QLineEdit* remote() const;
    // Digits only.
    QLineEdit* interval() const;

protected:
    bool OnInitDialog() override;
};
