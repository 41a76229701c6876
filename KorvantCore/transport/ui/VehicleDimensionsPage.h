// The transporter's size as the moving unit fills and applies it, read from and written to the
// size rows of the transporter's Attributes page; a refused size is shown in a message box.
#pragma once

#include "KorvantCore/units/MatTokenDimensionsPage.h"

class CVehicleAttr;
class EditChCtrl;

class VehicleDimensionsPage final : public MatTokenDimensionsPage {
public:
    explicit VehicleDimensionsPage(CVehicleAttr& page) : page_(page) {}

    double value(Field field) const override;
    bool own(Field field) const override;
    void show(Field field, double value, bool own) override;
    void showAbsolute(Field bookingPoint, const std::string& text) override;
    void showMessage(const char* text) override;

private:
    EditChCtrl* edit(Field field) const;

    CVehicleAttr& page_;
};
