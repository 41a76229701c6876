// The fields of a genetic-algorithm coding page: drop-down lists and edit fields made over
// their placeholders, each edit field taking only the characters of its kind of number.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/ValidSyntax.h"

#include <initializer_list>

class ComboChCtrl;
class EditChCtrl;
class QWidget;

struct GaChoiceField {
    ComboChCtrl& list;
    int id;
};

struct GaNumberField {
    EditChCtrl& field;
    int id;
    ValidSyntax::Set characters;
};

class KORVANT_UI_API GaPageFields {
public:
    // False when a placeholder is missing.
    static bool create(QWidget& page, std::initializer_list<GaChoiceField> choices,
                       std::initializer_list<GaNumberField> numbers);
};
