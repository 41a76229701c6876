// A unit's vector-graphics settings as the unit fills and applies them, read from and written to
// the rows of the "Graphics" page: the switch and the six settings with their inherit states.
#pragma once

#include "KorvantCore/units/MatTokenVectorGraphicsPage.h"

class CMU_VectorgraphicsAttr;

class VectorGraphicsFields final : public MatTokenVectorGraphicsPage {
public:
    explicit VectorGraphicsFields(CMU_VectorgraphicsAttr& page);

    bool switchOn() const override;
    bool switchOwn() const override;
    void showSwitch(bool on, bool own) override;
    std::int32_t value(Field field) const override;
    bool own(Field field) const override;
    void show(Field field, std::int32_t value, bool own) override;

private:
    CMU_VectorgraphicsAttr& page_;
};
