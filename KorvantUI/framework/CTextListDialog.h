// A modeless window that shows one list of texts under its caption, filled by its owner, with a
// close button; closing it deletes it.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QDialog>

#include <string>
#include <vector>

class QListWidget;

class KORVANT_UI_API CTextListDialog : public QDialog {
public:
    explicit CTextListDialog(const QString& caption);

    void setEntries(const std::vector<std::u16string>& entries);
    std::vector<std::u16string> entries() const;

protected:
    QListWidget* list() const { return list_; }

private:
    QListWidget* list_;
};
