#include "KorvantUI/framework/EditChCtrl.h"

EditChCtrl::EditChCtrl(QWidget* parent) : TextChCtrl(parent, *new CBaseEdit) {}

int EditChCtrl::IsValid(CVisValidEdit::VVEset set) {
    field().SetValidCharSet(set);
    field().DoValidation(false);
    int valid = field().IsValid();
    field().SetValidCharSet(ValidSyntax::allCharacters);
    return valid;
}

void EditChCtrl::EnableWindow(int enable) {
    field().setEnabled(enable);
    inheritButton().setEnabled(enable);
}
