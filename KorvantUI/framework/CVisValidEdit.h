// The edit field of every dialog that takes typed input: it filters keys against a character
// set, checks the whole text after every change, shows the result by its background colour,
// tells its dialog about each change and each change of validity, and converts its text to and
// from numbers in the set's radix.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/ValidSyntax.h"

#include <QColor>
#include <QLineEdit>

#include <cstdint>
#include <string>

class QMenu;

class KORVANT_UI_API CVisValidEdit : public QLineEdit {
    Q_OBJECT

public:
    using VVEset = ValidSyntax::Set;
    using VVEbrush = ValidSyntax::Code;
    // The notification codes of the fields.
    static constexpr int validityNotification = 0x8002;
    static constexpr int changeNotification = 0x8003;
    // A custom function and the info that describes it (a text id, or a text when not null).
    struct ValidateFuncInfo {
        ValidSyntax::CharacterTest test = nullptr;
        std::uint32_t infoTextId = 0;
        const char16_t* info = nullptr;
        ValidSyntax::TextTest textTest = nullptr;
    };

    explicit CVisValidEdit(QWidget* parent = nullptr);

    // A built-in set, or set 0 with its own characters; null characters install the set's own.
    void SetValidCharSet(VVEset set, const char16_t* characters = nullptr);
    void SetValidCharSet(VVEset set, const ValidateFuncInfo* function);
    // Like set 0; null switches the character check off.
    void SetValidChars(const char16_t* characters);
    VVEset GetValidSet() const { return rules_.set; }
    void SetTextLenMinMax(int minimum, int maximum);
    int GetTextMinLen() const { return rules_.minimumLength; }
    int GetTextMaxLen() const { return rules_.maximumLength; }
    // An empty text is valid; the minimum length becomes 1.
    void SetEmptyValid(int valid);
    int GetEmptyValid() const { return rules_.emptyValid; }
    void SetEnableRangeChecking(int on) { rules_.rangeChecking = on; }
    int GetEnableRangeChecking() const { return rules_.rangeChecking; }
    void SetEnableLengthCheck(int on) { rules_.lengthCheck = on; }
    void SetDisableValidation(int disabled) { validationDisabled_ = disabled; }
    int GetDisableValidation() const { return validationDisabled_; }
    void SetAllCharEntry(int all) { allCharactersTyped_ = all; }
    void SetAcceptCommaAsPoint(int accept);
    int GetAcceptCommaAsPoint() const { return rules_.acceptCommaAsPoint; }

    int IsValid() const { return validationDisabled_ || result_.valid(); }
    int IsValidSyntax() const { return validationDisabled_ || result_.validSyntax; }
    VVEbrush resultCode() const { return result_.code; }
    // Checks the text again; with redraw the field repaints in the colour of the result.
    void DoValidation(bool redraw);
    int CheckRange() const;

    // The colour of a result code for every field: 0 and 1 empty, 2 valid, 3 invalid, 4 to 7
    // incomplete; another code changes nothing and answers 0.
    static int SetBrushColour(int code, const QColor& colour);
    static QColor GetBrushColour(int code);

    // The set's info text and what it allows.
    std::u16string GetMoreInfoString(bool withLengths) const;
    // Shows the info text in a message box.
    void DisplayMoreInfo(bool withLengths);

    // The commands of the field's own context menu.
    static constexpr int showValidSyntaxCommand = 32772;
    static constexpr int undoCommand = 32773;
    static constexpr int cutCommand = 32774;
    static constexpr int copyCommand = 32775;
    static constexpr int pasteCommand = 32776;
    static constexpr int deleteCommand = 32777;
    static constexpr int selectAllCommand = 32778;
    // Off, or with validation off, the field shows the usual edit menu, which pastes as typed.
    void SetContextInfo(int enabled) { contextInfo_ = enabled; }
    int GetContextInfo() const { return contextInfo_; }
    // The context menu the field shows; the caller owns it.
    QMenu* createMenu();
    // Pasted, dropped or committed text goes in at the caret as if typed, a character at a
    // time, so that it keeps to the field's set as typing does.
    void insertAsTyped(const QString& text);
    void pasteAsTyped();

    // 0 for an empty text, for invalid syntax and for a value out of range; else the value,
    // read in the set's radix, and 1.
    int GetWindowValue(long long& value) const;
    int GetWindowValue(unsigned long long& value) const;
    int GetWindowValue(int& value) const;
    int GetWindowValue(unsigned int& value) const;
    int GetWindowValue(double& value) const;
    // Writes the value in the set's radix; whether the syntax is valid.
    int SetWindowValue(long long value);
    int SetWindowValue(unsigned long long value);
    int SetWindowValue(double value);
    // Shows a length held in metres in the model's length unit.
    void setLengthValue(double metres);

Q_SIGNALS:
    // After every change: the field's control id and result code, by value.
    void changed(int controlId, int code);
    // When the validity changes: the control id and the new validity.
    void validityChanged(int controlId, int valid);

protected:
    // The result of a check and the colour that shows it.
    virtual ValidSyntax::Result Validate();
    ValidSyntax::Result checkedText() const;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    // Fills the field's own context menu: "Show Valid Syntax" and the editing commands.
    virtual void createMenuItems(QMenu& menu);
    // Adds an item of the library's text with its command; an item without text is left out.
    QAction* addMenuItem(QMenu& menu, std::uint32_t textId, int command, bool enabled);
    // Paints the background in the colour of the code.
    void showCode(VVEbrush code);
    // A derived check overrides the code of the last result.
    void markResult(VVEbrush code) { result_.code = code; }

private:
    void onTextChanged();
    bool typedCharacterAllowed(char16_t character) const;
    // The digits in the set's radix, or the read failed.
    bool readInteger(unsigned long long& value, bool& negative) const;

    ValidSyntax::Rules rules_;
    ValidSyntax::Result result_{ValidSyntax::empty, false, false};
    bool decimalPointAllowed_ = true;
    bool validationDisabled_ = false;
    int contextInfo_ = 1;
    bool allCharactersTyped_ = false;
    std::u16string infoText_;
};
