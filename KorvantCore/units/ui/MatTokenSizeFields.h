// A unit's size as the unit fills and applies it, read from and written to the size rows of a
// page: each extent and relative booking point, and the text beside each booking point; a
// refused size is shown in a message box.
#pragma once

#include "KorvantCore/units/MatTokenDimensionsPage.h"

#include <array>
#include <functional>

class EditChCtrl;
class QLabel;

class MatTokenSizeFields final : public MatTokenDimensionsPage {
public:
    // In the order of the fields: length, width, height and their booking points; the texts
    // beside the three booking points. A missing row is null.
    MatTokenSizeFields(const std::array<EditChCtrl*, 6>& fields,
                       const std::array<QLabel*, 3>& absolutes)
        : fields_(fields), absolutes_(absolutes) {}
    // The size rows of a page by their ids: `field` finds the page's field of an id, `text`
    // its label of an id.
    static MatTokenSizeFields onPage(const std::function<EditChCtrl*(int)>& field,
                                     const std::function<QLabel*(int)>& text);

    double value(Field field) const override;
    bool own(Field field) const override;
    void show(Field field, double value, bool own) override;
    void showAbsolute(Field bookingPoint, const std::string& text) override;
    void showMessage(const char* text) override;
    // A refused value in an error box, as the unit dialog shows all its refusals.
    static void showRefusal(const char* text);

private:
    std::array<EditChCtrl*, 6> fields_;
    std::array<QLabel*, 3> absolutes_;
};
