#include "KorvantUI/framework/CVisValidEdit.h"

#include "KorvantBase/PhysLength.h"
#include "KorvantUI/framework/DialogHelpers.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"
#include "KorvantUI/framework/FilteredEditMenu.h"
#include "KorvantUI/framework/FilteredTextInput.h"
#include "KorvantUI/framework/HighContrastScheme.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPalette>
#include <QPointer>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

constexpr std::uint32_t allCharactersInfoId = 1011;
constexpr std::uint32_t charactersInfoId = 1136;
constexpr std::uint32_t minimumLengthId = 1191;
constexpr std::uint32_t maximumLengthId = 1192;
constexpr int longestText = 65535;

// By result code; an invalid colour stands for the system's window colour.
std::array<QColor, 8>& brushColours() {
    static std::array<QColor, 8> colours = {QColor(),
                                            QColor(),
                                            QColor(),
                                            QColor(252, 132, 132),
                                            QColor(255, 255, 128),
                                            QColor(255, 255, 128),
                                            QColor(255, 255, 128),
                                            QColor(255, 255, 128)};
    return colours;
}

std::u16string libraryText(std::uint32_t id) {
    const std::u16string* found = DialogIF::LoadString(id);
    return found ? *found : std::u16string();
}

bool dropsLeadingComma(int set) {
    return set == ValidSyntax::floatingPoint || set == ValidSyntax::time;
}

int radixOf(int set) {
    switch (set) {
    case ValidSyntax::hexadecimal:
        return 16;
    case ValidSyntax::octal:
        return 8;
    case ValidSyntax::binary:
        return 2;
    default:
        return 10;
    }
}

std::string binaryDigits(unsigned long long value) {
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + (value & 1)));
        value >>= 1;
    } while (value);
    return digits;
}

std::string inRadix(int set, unsigned long long value) {
    char digits[72];
    switch (radixOf(set)) {
    case 16:
        std::snprintf(digits, sizeof digits, "%llx", value);
        return digits;
    case 8:
        std::snprintf(digits, sizeof digits, "%llo", value);
        return digits;
    case 2:
        return binaryDigits(value);
    default:
        std::snprintf(digits, sizeof digits, "%llu", value);
        return digits;
    }
}

} // namespace

CVisValidEdit::CVisValidEdit(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(longestText);
    SetValidCharSet(ValidSyntax::allCharacters);
    connect(this, &QLineEdit::textChanged, this, &CVisValidEdit::onTextChanged);
}

void CVisValidEdit::SetValidCharSet(VVEset set, const char16_t* characters) {
    rules_.rangeChecking = false;
    rules_.set = set;
    rules_.textTest = nullptr;
    if (set == ValidSyntax::custom && characters) {
        rules_.test = nullptr;
        rules_.characters = characters;
        rules_.anyCharacter = false;
        decimalPointAllowed_ = rules_.characters.find(u'.') != std::u16string::npos;
        infoText_ = libraryText(charactersInfoId) + rules_.characters + u"'";
        return;
    }
    const ValidSyntax::SetRow* row = ValidSyntax::row(set);
    if (!row)
        row = ValidSyntax::row(ValidSyntax::allCharacters);
    rules_.test = row->test;
    rules_.characters = row->characters ? row->characters : u"";
    if (dropsLeadingComma(set) && !rules_.acceptCommaAsPoint)
        rules_.characters.erase(0, 1);
    rules_.anyCharacter = set == ValidSyntax::allCharacters;
    decimalPointAllowed_ = set == ValidSyntax::allCharacters ||
                           (rules_.test && rules_.test(u'.')) || rules_.characters.empty() ||
                           rules_.characters.find(u'.') != std::u16string::npos;
    infoText_ = set == ValidSyntax::allCharacters
                    ? libraryText(allCharactersInfoId)
                    : libraryText(row->infoTextId) + rules_.characters;
}

void CVisValidEdit::SetValidCharSet(VVEset set, const ValidateFuncInfo* function) {
    if (set != ValidSyntax::custom || !function || !function->test) {
        SetValidCharSet(set, static_cast<const char16_t*>(nullptr));
        return;
    }
    rules_.rangeChecking = false;
    rules_.set = set;
    rules_.test = function->test;
    rules_.textTest = function->textTest;
    rules_.characters.clear();
    rules_.anyCharacter = false;
    decimalPointAllowed_ = function->test(u'.');
    infoText_ = function->info ? function->info : libraryText(function->infoTextId);
}

void CVisValidEdit::SetValidChars(const char16_t* characters) {
    if (!characters) {
        rules_.rangeChecking = false;
        rules_.anyCharacter = true;
        return;
    }
    SetValidCharSet(ValidSyntax::custom, characters);
}

void CVisValidEdit::SetTextLenMinMax(int minimum, int maximum) {
    if (maximum > longestText)
        maximum = longestText;
    if (minimum > longestText)
        minimum = 0;
    if (maximum < minimum)
        std::swap(minimum, maximum);
    rules_.minimumLength = minimum;
    rules_.maximumLength = maximum;
    setMaxLength(maximum);
}

void CVisValidEdit::SetEmptyValid(int valid) {
    rules_.emptyValid = valid;
    rules_.minimumLength = 1;
}

void CVisValidEdit::SetAcceptCommaAsPoint(int accept) {
    rules_.acceptCommaAsPoint = accept;
    if (dropsLeadingComma(rules_.set)) {
        bool hasComma = !rules_.characters.empty() && rules_.characters.front() == u',';
        if (accept && !hasComma)
            rules_.characters.insert(rules_.characters.begin(), u',');
        else if (!accept && hasComma)
            rules_.characters.erase(0, 1);
    }
}

ValidSyntax::Result CVisValidEdit::checkedText() const {
    return ValidSyntax::check(rules_, text().toStdU16String());
}

ValidSyntax::Result CVisValidEdit::Validate() {
    ValidSyntax::Result result = checkedText();
    bool wasValid = result_.valid();
    result_ = result;
    if (wasValid != result.valid())
        Q_EMIT validityChanged(DialogTemplates::controlId(*this), result.valid());
    showCode(result.code);
    return result;
}

void CVisValidEdit::DoValidation(bool redraw) {
    Validate();
    if (redraw)
        update();
}

void CVisValidEdit::onTextChanged() {
    DoValidation(true);
    Q_EMIT changed(DialogTemplates::controlId(*this), result_.code);
}

void CVisValidEdit::showCode(VVEbrush code) {
    QColor colour = validationDisabled_ || !isEnabled() ? QColor() : GetBrushColour(code);
    const QPalette& system = QApplication::palette();
    QColor ground = colour.isValid() ? colour : system.color(QPalette::Base);
    QPalette shown = palette();
    shown.setColor(QPalette::Base, ground);
    // In a high-contrast scheme the scheme's text colour stands, unless it would not read on
    // one of the validation colours.
    QColor text = system.color(QPalette::Text);
    if (HighContrastScheme::isOn() && ground != system.color(QPalette::Base))
        text = DialogHelpers::ContrastTextColor(ground);
    shown.setColor(QPalette::Text, text);
    setPalette(shown);
}

int CVisValidEdit::CheckRange() const {
    return ValidSyntax::checkRange(rules_.set, text().toStdU16String());
}

int CVisValidEdit::SetBrushColour(int code, const QColor& colour) {
    if (code < 0 || code >= static_cast<int>(brushColours().size()))
        return 0;
    if (code <= 1)
        brushColours()[0] = brushColours()[1] = colour;
    else if (code >= ValidSyntax::incomplete)
        for (int c = ValidSyntax::incomplete; c <= ValidSyntax::outOfRange; ++c)
            brushColours()[c] = colour;
    else
        brushColours()[code] = colour;
    return 1;
}

QColor CVisValidEdit::GetBrushColour(int code) {
    QColor colour = code >= 0 && code < static_cast<int>(brushColours().size())
                        ? brushColours()[code]
                        : QColor();
    return colour.isValid() ? colour : QApplication::palette().color(QPalette::Base);
}

std::u16string CVisValidEdit::GetMoreInfoString(bool withLengths) const {
    if (validationDisabled_)
        return libraryText(allCharactersInfoId);
    if (!withLengths || !rules_.lengthCheck)
        return infoText_;
    return infoText_ + u"\n" + libraryText(minimumLengthId) + u" = " +
           QString::number(rules_.minimumLength).toStdU16String() + u", " +
           libraryText(maximumLengthId) + u" = " +
           QString::number(rules_.maximumLength).toStdU16String() + u".";
}

bool CVisValidEdit::typedCharacterAllowed(char16_t character) const {
    return character < 32 || validationDisabled_ || allCharactersTyped_ ||
           rules_.accepts(character);
}

void CVisValidEdit::insertAsTyped(const QString& text) {
    if (validationDisabled_) {
        insert(text);
        return;
    }
    for (const QChar character : text) {
        if (character.unicode() < 32)
            continue;
        QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        keyPressEvent(&typed);
    }
}

void CVisValidEdit::pasteAsTyped() {
    // Unchecked, the field's own paste, which it undoes as one step.
    if (validationDisabled_)
        paste();
    else
        insertAsTyped(QGuiApplication::clipboard()->text());
}

void CVisValidEdit::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        pasteAsTyped();
        return;
    }
    QString typed = event->text();
    if (typed.size() != 1) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    char16_t character = typed.at(0).unicode();
    if (!typedCharacterAllowed(character)) {
        if (character == u',' && decimalPointAllowed_) {
            QKeyEvent point(QEvent::KeyPress, Qt::Key_Period, event->modifiers(), ".");
            keyPressEvent(&point);
        } else {
            QApplication::beep();
        }
        return;
    }
    if (rules_.set == ValidSyntax::nonNegativeFloat && character == u'-') {
        // Only the exponent takes a sign, once.
        QString current = text();
        int exponent = current.indexOf(QRegularExpression("[Ee]"));
        if (exponent < 0 || cursorPosition() != exponent + 1 || current.contains('-')) {
            QApplication::beep();
            return;
        }
    }
    QString before = text();
    int caret = cursorPosition();
    QLineEdit::keyPressEvent(event);
    std::u16string after = text().toStdU16String();
    bool emptyRefused = after.empty() && !rules_.emptyValid;
    bool wholeRefused = (rules_.test && !std::all_of(after.begin(), after.end(), rules_.test)) ||
                        (rules_.textTest && !after.empty() && !rules_.textTest(after));
    if (!validationDisabled_ && (emptyRefused || wholeRefused)) {
        setText(before);
        setCursorPosition(caret);
        QApplication::beep();
    }
}

void CVisValidEdit::DisplayMoreInfo(bool withLengths) {
    QMessageBox::information(this, QStringLiteral("Quandrel Korvant"),
                             QString::fromStdU16String(GetMoreInfoString(withLengths)));
}

QAction* CVisValidEdit::addMenuItem(QMenu& menu, std::uint32_t textId, int command, bool enabled) {
    const std::u16string* text = DialogIF::LoadString(textId);
    if (!text)
        return nullptr;
    QAction* item = menu.addAction(QString::fromStdU16String(*text));
    item->setProperty("korvantCommand", command);
    item->setEnabled(enabled);
    return item;
}

void CVisValidEdit::createMenuItems(QMenu& menu) {
    struct Item {
        std::uint32_t textId;
        int command;
        bool enabled;
        void (*run)(CVisValidEdit& field);
    };
    bool selection = hasSelectedText();
    const Item items[] = {
        {3455, showValidSyntaxCommand, true, [](CVisValidEdit& f) { f.DisplayMoreInfo(true); }},
        {0, 0, false, nullptr},
        {3453, undoCommand, isUndoAvailable(), [](CVisValidEdit& f) { f.undo(); }},
        {0, 0, false, nullptr},
        {1161, cutCommand, selection, [](CVisValidEdit& f) { f.cut(); }},
        {1162, copyCommand, selection, [](CVisValidEdit& f) { f.copy(); }},
        {1163, pasteCommand, true, [](CVisValidEdit& f) { f.pasteAsTyped(); }},
        {1164, deleteCommand, selection, [](CVisValidEdit& f) { f.del(); }},
        {0, 0, false, nullptr},
        {3452, selectAllCommand, !text().isEmpty(),
         [](CVisValidEdit& f) {
             f.setFocus();
             f.selectAll();
         }},
    };
    for (const Item& row : items) {
        if (!row.textId) {
            menu.addSeparator();
            continue;
        }
        QAction* item = addMenuItem(menu, row.textId, row.command, row.enabled);
        if (!item)
            continue;
        auto run = row.run;
        QObject::connect(item, &QAction::triggered, this, [this, run] { run(*this); });
    }
}

QMenu* CVisValidEdit::createMenu() {
    if (!contextInfo_ || validationDisabled_)
        return FilteredEditMenu::create(*this, [this] { pasteAsTyped(); });
    auto* menu = new QMenu(this);
    createMenuItems(*menu);
    return menu;
}

void CVisValidEdit::contextMenuEvent(QContextMenuEvent* event) {
    setFocus(Qt::PopupFocusReason);
    // The menu is the field's child: a field closed while it shows takes the menu with it.
    const QPointer<QMenu> menu = createMenu();
    menu->exec(event->globalPos());
    delete menu;
}

void CVisValidEdit::mouseReleaseEvent(QMouseEvent* event) {
    // Unchecked, the field's own middle-button paste, which first hands a click on the text
    // being composed to the input method.
    if (validationDisabled_ ||
        !FilteredTextInput::pasteSelection(*this, *event,
                                           [this](const QString& given) { insertAsTyped(given); }))
        QLineEdit::mouseReleaseEvent(event);
}

void CVisValidEdit::inputMethodEvent(QInputMethodEvent* event) {
    FilteredTextInput::deliverInputMethod(
        *this, *event, [this](QInputMethodEvent& part) { QLineEdit::inputMethodEvent(&part); },
        [this](const QString& given) { insertAsTyped(given); });
}

void CVisValidEdit::focusInEvent(QFocusEvent* event) {
    DoValidation(true);
    QLineEdit::focusInEvent(event);
}

void CVisValidEdit::focusOutEvent(QFocusEvent* event) {
    DoValidation(true);
    QLineEdit::focusOutEvent(event);
}

bool CVisValidEdit::readInteger(unsigned long long& value, bool& negative) const {
    std::string digits = text().trimmed().toStdString();
    negative = !digits.empty() && digits.front() == '-';
    char* end = nullptr;
    errno = 0;
    value = std::strtoull(digits.c_str() + (negative ? 1 : 0), &end, radixOf(rules_.set));
    return errno == 0 && end != digits.c_str();
}

int CVisValidEdit::GetWindowValue(long long& value) const {
    if (text().isEmpty() || (rules_.rangeChecking && CheckRange() != 0) || !IsValidSyntax())
        return 0;
    if (rules_.set == ValidSyntax::floatingPoint) {
        double read = 0;
        if (!GetWindowValue(read) || read < std::numeric_limits<int>::min() ||
            read > std::numeric_limits<int>::max())
            return 0;
        value = static_cast<long long>(read);
        return 1;
    }
    unsigned long long magnitude = 0;
    bool negative = false;
    if (!readInteger(magnitude, negative))
        return 0;
    // The unsigned sets keep all 64 bits for the unsigned reader; a signed number reads only
    // where a 64-bit integer holds it.
    constexpr unsigned long long mostNegative = 1ULL << 63;
    const bool signedText = radixOf(rules_.set) == 10 && rules_.set != ValidSyntax::unsignedDecimal;
    if ((negative && magnitude > mostNegative) ||
        (signedText && !negative && magnitude >= mostNegative))
        return 0;
    value = static_cast<long long>(negative ? 0ULL - magnitude : magnitude);
    return 1;
}

int CVisValidEdit::GetWindowValue(unsigned long long& value) const {
    long long read = 0;
    if (rules_.set == ValidSyntax::floatingPoint) {
        double real = 0;
        if (!GetWindowValue(real) || real < 0 || real > 4294967295.0)
            return 0;
        value = static_cast<unsigned long long>(real);
        return 1;
    }
    if (!GetWindowValue(read))
        return 0;
    value = static_cast<unsigned long long>(read);
    return 1;
}

int CVisValidEdit::GetWindowValue(int& value) const {
    long long read = 0;
    if (!GetWindowValue(read) || read < std::numeric_limits<int>::min() ||
        read > std::numeric_limits<unsigned int>::max())
        return 0;
    value = static_cast<int>(read);
    return 1;
}

int CVisValidEdit::GetWindowValue(unsigned int& value) const {
    unsigned long long read = 0;
    if (!GetWindowValue(read) || read > std::numeric_limits<unsigned int>::max())
        return 0;
    value = static_cast<unsigned int>(read);
    return 1;
}

int CVisValidEdit::GetWindowValue(double& value) const {
    if (text().isEmpty() || (rules_.rangeChecking && CheckRange() != 0) || !IsValidSyntax())
        return 0;
    if (rules_.set == ValidSyntax::floatingPoint || rules_.set == ValidSyntax::nonNegativeFloat) {
        value = std::strtod(text().toStdString().c_str(), nullptr);
        return 1;
    }
    long long read = 0;
    if (!GetWindowValue(read))
        return 0;
    value = static_cast<double>(read);
    return 1;
}

int CVisValidEdit::SetWindowValue(long long value) {
    if (rules_.set == ValidSyntax::floatingPoint)
        return SetWindowValue(static_cast<double>(value));
    bool signedText = radixOf(rules_.set) == 10 && rules_.set != ValidSyntax::unsignedDecimal;
    std::string digits = signedText ? std::to_string(value)
                                    : inRadix(rules_.set, static_cast<unsigned long long>(value));
    setText(QString::fromStdString(digits));
    return IsValidSyntax();
}

int CVisValidEdit::SetWindowValue(unsigned long long value) {
    if (rules_.set == ValidSyntax::floatingPoint)
        return SetWindowValue(static_cast<double>(value));
    setText(QString::fromStdString(inRadix(rules_.set, value)));
    return IsValidSyntax();
}

int CVisValidEdit::SetWindowValue(double value) {
    char digits[72];
    int set = rules_.set;
    if (set == ValidSyntax::floatingPoint || set == ValidSyntax::nonNegativeFloat)
        std::snprintf(digits, sizeof digits, "%0.16G", value == 0 ? 0.0 : value);
    else if (radixOf(set) != 10 || set == ValidSyntax::unsignedDecimal)
        std::snprintf(digits, sizeof digits, "%s",
                      inRadix(set, std::isfinite(value) && value > 0
                                       ? static_cast<unsigned long long>(
                                             std::min(std::trunc(value), 18446744073709549568.0))
                                       : 0)
                          .c_str());
    else
        std::snprintf(digits, sizeof digits, "%d",
                      std::isfinite(value)
                          ? static_cast<int>(std::clamp(value, -2147483648.0, 2147483647.0))
                          : 0);
    setText(QString::fromLatin1(digits));
    return IsValidSyntax() && ValidSyntax::checkRange(set, value) == 0;
}

void CVisValidEdit::setLengthValue(double metres) {
    char shown[64];
    PhysLength(metres).printOn2(shown, sizeof shown);
    setText(QString::fromLatin1(shown));
}
