// The editor of one attribute value: a label over a field of the value's type (an object path
// with a browse button, a field that takes only the type's characters, or several lines) or,
// when the member allows only some values, a drop-down list of them. OK leaves the value as
// UTF-8 text.
#pragma once

#include "KorvantUI/KorvantUIExport.h"
#include "KorvantUI/framework/CBaseDialog.h"

#include <string>
#include <string_view>
#include <vector>

class ObjLink;
class QComboBox;
class QLabel;

class KORVANT_UI_API CEditAttribute : public CBaseDialog {
public:
    static constexpr int templateId = 1416;
    static constexpr int editId = 2556;
    static constexpr int labelId = 2557;
    static constexpr int choicesId = 2558;
    static constexpr int okId = 1;
    static constexpr int cancelId = 2;
    // The types by name; any other name is -1.
    enum Type : int {
        unknownType = -1,
        methodType = 0,
        pathType = 1,
        stringType = 2,
        integerType = 3,
        realType = 4,
        timeType = 5,
        dateType = 6,
        dateTimeType = 7,
        lengthType = 8,
        speedType = 9,
        accelerationType = 10,
        weightType = 11,
    };
    // The field grows to this many field heights with several lines.
    static constexpr int multiLineHeights = 9;

    // Choices are offered only when there are some. `typeName` is one of the table's names.
    CEditAttribute(QWidget* parent, std::u16string caption, std::u16string label,
                   std::string_view typeName, bool multiLine,
                   const std::vector<std::string>* choices = nullptr);
    ~CEditAttribute() override;

    // The value shown when the dialog opens.
    void SetValue(std::u16string_view value) { value_ = value; }
    void SetValue(std::string_view utf8);
    void SetValue(long long number);
    // Paths are browsed and checked against the object of the link; the dialog keeps one use.
    void setObjLink(ObjLink* link);
    // The value after OK, UTF-8.
    const std::string& GetValue() const { return result_; }

    static Type typeIndex(std::string_view name);
    // The value as the field shows it: a string loses its enclosing quotes, a physical value
    // its unit.
    static std::u16string shownValue(Type type, std::u16string_view value);

    Type type() const { return type_; }
    QComboBox& choicesControl() const;
    // The field made for the value; null when choices are offered.
    QWidget* editControl() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void fillChoices(const std::u16string& shown);
    void createEdit(const std::u16string& shown);
    QWidget* createValueField();
    void OnOK();

    std::u16string caption_;
    std::u16string label_;
    std::u16string value_;
    std::string result_;
    bool multiLine_;
    std::vector<std::string> choices_;
    Type type_;
    ObjLink* link_ = nullptr;
    bool filled_ = false;
};
