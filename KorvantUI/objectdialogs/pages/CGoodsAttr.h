// The "Attributes" page of a moving unit's dialog: the unit's instance number, the direction it
// is conveyed in, its length, width and height each with its relative booking point and beside
// it the booking point's distance from the unit's front, its Destination, and for a container
// the grid of its places. The core fills and reads the rows.
#pragma once

#include "KorvantUI/framework/CMatTokenPropertyPage.h"

#include <memory>

class ComboChCtrl;
class EditPushChCtrl;
class QLabel;

class KORVANT_UI_API CGoodsAttr : public CMatTokenPropertyPage {
public:
    static constexpr int templateId = 1290;
    enum Id {
        instanceNumberId = 1838,
        conveyingDirectionId = 1839,
    };

    CGoodsAttr();
    ~CGoodsAttr() override;
    std::optional<QColor> getTabColor() const override;

    // The Destination's path field with its browse button.
    EditPushChCtrl* destination() const { return destination_.get(); }
    ComboChCtrl* conveyingDirection() const { return conveyingDirection_.get(); }
    QLabel* label(int id) const;
    // The instance number's row: hidden for a class.
    void showInstanceNumber(bool visible);
    // The rows of the grid of places a container carries units on; hidden unless shown.
    void showContainerGrid(bool visible);

protected:
    bool OnInitDialog() override;

private:
    std::unique_ptr<EditPushChCtrl> destination_;
    std::unique_ptr<ComboChCtrl> conveyingDirection_;
};
