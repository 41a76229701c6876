/*
 * Passes whole code points to Qt's Unicode tables, whose isDigit covers decimal digits only.
 */
#include "platform/locale/CharacterClass.h"

#include <QChar>

bool platform::isLetter(char32_t code) {
    return QChar::isLetter(code);
}

bool platform::isUpperCaseLetter(char32_t code) {
    return QChar::isUpper(code);
}

bool platform::isDecimalDigit(char32_t code) {
    return QChar::isDigit(code);
}
