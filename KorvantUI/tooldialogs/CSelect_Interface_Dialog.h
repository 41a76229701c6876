// "Select Interface": the interfaces of a frame to choose from, under their headings. Only a
// line that begins with two blanks is an interface; choosing a heading chooses the first
// interface at or after it, round the end of the list. A double click chooses and closes.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QDialog>

#include <string>
#include <vector>

class QListWidget;

class KORVANT_UI_API CSelect_Interface_Dialog : public QDialog {
public:
    static constexpr int templateId = 1369;
    static constexpr int listId = 2392;

    CSelect_Interface_Dialog(const std::vector<std::u16string>& lines, QWidget* parent = nullptr);

    // The index of the chosen line; -1 when the list holds no interface.
    int GetSelectedIf() const { return selected_; }
    QListWidget& list() const { return *list_; }

private:
    // The first interface at or after the line, round the end; -1 when there is none.
    int interfaceFrom(int row) const;
    void choose(int row);

    QListWidget* list_;
    int selected_ = -1;
};
