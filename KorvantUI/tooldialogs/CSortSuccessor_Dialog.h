// "Reorder Successors": the names of an object's successors in their order, each line moved up
// or down by one place (round the ends); OK gives the new order as the places the names had when
// the dialog opened, counted from 1.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <QDialog>

#include <string>
#include <vector>

class QListWidget;

class KORVANT_UI_API CSortSuccessor_Dialog : public QDialog {
public:
    static constexpr int templateId = 1562;
    static constexpr int listId = 3406;
    static constexpr int upId = 3407;
    static constexpr int downId = 3415;

    CSortSuccessor_Dialog(const std::vector<std::u16string>& names, QWidget* parent = nullptr);

    // The chosen line moves by one place; the first goes up to the last place and the last
    // down to the first. A line without text, or none chosen, stays.
    void moveUp();
    void moveDown();
    // The original place (from 1) of each line, in the order shown.
    const std::vector<int>& order() const { return order_; }
    QListWidget& list() const { return *list_; }

private:
    void move(int by);

    QListWidget* list_;
    std::vector<int> order_;
};
