// "Incorrect Methods": the list of the model's methods that have errors, which the core
// collects and refills. One exists at a time; closing it deletes it.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QDialog>

#include <string>
#include <vector>

class QListWidget;

class KORVANT_UI_API CErrorMethodListDialog : public QDialog {
public:
    CErrorMethodListDialog();
    ~CErrorMethodListDialog() override;

    // The open list, or null.
    static CErrorMethodListDialog* instance();

    void setEntries(const std::vector<std::u16string>& entries);
    std::vector<std::u16string> entries() const;

private:
    QListWidget* list_;
};
