// A modal choice of one text of a list, as the caller gives the texts and the title; a double
// click chooses too.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QDialog>

#include <string>
#include <vector>

class QListWidget;

class KORVANT_UI_API CStringSelection : public QDialog {
public:
    static constexpr int templateId = 1522;
    static constexpr int listId = 3028;

    // The first text starts selected; `selected` takes the index chosen on OK (-1 for none).
    CStringSelection(const std::vector<std::u16string>& texts, int& selected,
                     QWidget* parent = nullptr);

    void setTitle(const std::u16string& title);
    QListWidget& list() const { return *list_; }

    void accept() override;

private:
    QListWidget* list_;
    int& selected_;
};
