// "Object Parameters": the options of one placeholder of an extended HTML report, built from
// the kind of object it names: a caption, an image's size in per cent or its width and height
// in millimetres, a statistics table, a list's columns, or a display's or check box's switch.
// Only the rows of the kind show, stacked; the options of the placeholder being edited fill
// them, and OK writes the finished placeholder.
#pragma once

#include "KorvantUI/framework/CBaseDialog.h"

#include <string>
#include <string_view>
#include <vector>

class ObjLink;
class QCheckBox;
class QComboBox;
class QLineEdit;

class KORVANT_UI_API CHtmlReportExWizard : public CBaseDialog {
public:
    static constexpr int templateId = 3850;
    static constexpr int captionLabelId = 3853;
    static constexpr int captionId = 3854;
    static constexpr int sizeLabelId = 3855;
    static constexpr int sizeId = 3856;
    static constexpr int widthLabelId = 3857;
    static constexpr int widthId = 3858;
    static constexpr int heightLabelId = 3859;
    static constexpr int heightId = 3860;
    static constexpr int columnsLabelId = 3861;
    static constexpr int columnsId = 3862;
    static constexpr int statisticsLabelId = 3863;
    static constexpr int statisticsId = 3864;
    static constexpr int displayFontId = 3865;
    static constexpr int checkBoxLabelId = 3866;
    static constexpr int okId = 1;
    static constexpr int cancelId = 2;
    // "DECIMAL INPUT\nMIN value = 0, MAX value = 4294967295.\nAllowable characters are:\n"
    static constexpr int decimalInputInfo = 1194;
    static constexpr int rowCount = 8;
    static constexpr int statisticsRow = 3;
    static constexpr int buttonRow = 7;

    // Takes over one user of the link. The kind is the report's kind of the object (0 to 5);
    // the path text is the placeholder's path, for an image followed by its quoted icon name;
    // the options are the fields of the placeholder after those.
    CHtmlReportExWizard(ObjLink* object, int kind, bool imageMode, std::u16string pathText,
                        std::vector<std::u16string> options, QWidget* parent = nullptr);
    ~CHtmlReportExWizard() override;

    // The finished placeholder after OK.
    const std::u16string& resultText() const { return result_; }
    bool isRowShown(int row) const;

    QLineEdit& edit(int id) const;
    QComboBox& statistics() const;
    QCheckBox& check(int id) const;

    // Digits, optionally ended by one "*" or, after a digit, one "%"; no leading quote.
    static bool passesSizeCheck(std::u16string_view text);
    // Empty, beginning with "#", or digits with ".." between digits; no leading quote.
    static bool passesColumnCheck(std::u16string_view text);
    // "true" or "false" in any case, or digits (true unless zero); false when neither.
    static bool passesTruthCheck(std::u16string_view text, bool& value);

protected:
    void OnInitDialog() override;

private:
    void showRows();
    void stackRows();
    void fillStatistics();
    void readOptions();
    void onOK();
    std::u16string optionsText() const;
    std::u16string statisticsOption() const;

    ObjLink* object_;
    int kind_;
    bool imageMode_;
    std::u16string pathText_;
    std::vector<std::u16string> options_;
    std::u16string result_;
    bool shown_[rowCount] = {};
};
