// The fields of the controls dialog as a control list fills and reads them, by control index.
#pragma once

#include "KorvantCore/objects/ControlFields.h"

class CInteractionDialog;

class InteractionDialogFields final : public ControlFields {
public:
    explicit InteractionDialogFields(CInteractionDialog& dialog) : dialog_(dialog) {}

    bool hasField(int index) override;
    void writeField(int index, bool own, const char* path) override;
    std::string fieldText(int index) override;
    bool fieldIsOwn(int index) override;
    void disableOpenField() override;

private:
    CInteractionDialog& dialog_;
};
