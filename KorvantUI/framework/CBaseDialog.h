// The base of the library's object dialogs: every dialog made on it is known while it exists,
// so that all of them can be shown or hidden at once and counted.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QDialog>

#include <cstddef>

class KORVANT_UI_API CBaseDialog : public QDialog {
public:
    explicit CBaseDialog(QWidget* parent = nullptr);
    ~CBaseDialog() override;
    CBaseDialog(const CBaseDialog&) = delete;
    CBaseDialog& operator=(const CBaseDialog&) = delete;

    // Shows or hides every dialog; true once all of them are.
    static bool showInstances(bool show);
    static std::size_t getInstanceCount();
};
