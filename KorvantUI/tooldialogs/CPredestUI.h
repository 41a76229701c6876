// The "User Interface" page of the preferences: the console's debug output, the confirmation
// of deletions, translucent dialogs, the language of choice lists and object-name tooltips.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;

class KORVANT_UI_API CPredestUI : public QWidget {
public:
    CPredestUI();

    // Coverage and transparency level can be edited only while dialogs are to be translucent.
    void OnClickTranspCheck();

    QCheckBox* debug;
    QCheckBox* confirmDelete;
    QCheckBox* transparentDialogs;
    QLineEdit* windowCoverage; // percent
    QLineEdit* transparency;   // percent
    QCheckBox* listboxLanguage;
    QCheckBox* objectNameTooltips;
};
