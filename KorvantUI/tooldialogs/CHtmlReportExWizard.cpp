/*
 * Lets the user edit the options of a bracketed object reference for an HTML report and puts the
 * reference together as text. The constructor builds every control from one table, then
 * OnInitDialog shows the rows that fit kind_, fills the statistics list and sorts the given
 * options into the controls. On OK the way back runs through optionsText, which writes the
 * controls as a comma-separated tail behind the path, and the whole goes into result_. The reading
 * and writing halves use the same kinds and the same spelling, so a change to one needs its match
 * in the other.
 */
#include "KorvantUI/tooldialogs/CHtmlReportExWizard.h"

#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantUI/framework/DialogIF.h"
#include "KorvantUI/framework/DialogTemplate.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QValidator>

#include <algorithm>
#include <array>
#include <climits>
#include <initializer_list>
#include <optional>

namespace {

using Kind = DialogControlKind;
using Wizard = CHtmlReportExWizard;

// The unit labels beside the size fields have no ids of their own elsewhere.
constexpr int percentLabelId = 3867;
constexpr int widthUnitId = 3868;
constexpr int heightUnitId = 3869;

// All rows of all kinds are laid out here one below the other. The vertical places serve only to
// align the controls within a row, because showRows hides the unused rows and stacks the rest. The
// array size must grow with the table.
constexpr std::array<DialogControlRow, 19> wizardRows = {{
    {Wizard::captionLabelId, Kind::staticText, 0, 7, 9, 80, 10, u"Caption:"},
    {Wizard::captionId, Kind::edit, 0, 90, 7, 150, 12},
    {Wizard::sizeLabelId, Kind::staticText, 0, 7, 27, 80, 10, u"Image size:"},
    {Wizard::sizeId, Kind::edit, 0, 90, 25, 40, 12},
    {percentLabelId, Kind::staticText, 0, 133, 27, 12, 10, u"%"},
    {Wizard::widthLabelId, Kind::staticText, 0, 7, 45, 80, 10, u"Image width:"},
    {Wizard::widthId, Kind::edit, 0, 90, 43, 40, 12},
    {widthUnitId, Kind::staticText, 0, 133, 45, 14, 10, u"mm"},
    {Wizard::heightLabelId, Kind::staticText, 0, 150, 45, 30, 10, u"height:"},
    {Wizard::heightId, Kind::edit, 0, 182, 43, 40, 12},
    {heightUnitId, Kind::staticText, 0, 225, 45, 14, 10, u"mm"},
    {Wizard::statisticsLabelId, Kind::staticText, 0, 7, 63, 80, 10, u"Statistics table type:"},
    {Wizard::statisticsId, Kind::comboBox, 0, 90, 61, 150, 12},
    {Wizard::columnsLabelId, Kind::staticText, 0, 7, 81, 80, 10, u"List columns:"},
    {Wizard::columnsId, Kind::edit, 0, 90, 79, 150, 12},
    {Wizard::displayFontId, Kind::checkBox, 0, 7, 97, 233, 10,
     u"Use font size and font color of the object 'Display'"},
    {Wizard::checkBoxLabelId, Kind::checkBox, 0, 7, 111, 233, 10,
     u"Show the label of the object 'CheckBox' to the right of the check mark"},
    {Wizard::okId, Kind::button, 0, 136, 127, 50, 14, u"OK"},
    {Wizard::cancelId, Kind::button, 0, 190, 127, 50, 14, u"Cancel"},
}};
constexpr DialogTemplate wizardLayout{Wizard::templateId, 0, 247, 148, wizardRows};

// The controls of each row; every operation on a row applies to all of them.
const std::initializer_list<int> rowControls[Wizard::rowCount] = {
    {Wizard::captionLabelId, Wizard::captionId},
    {Wizard::sizeLabelId, Wizard::sizeId, percentLabelId},
    {Wizard::widthLabelId, Wizard::widthId, widthUnitId, Wizard::heightLabelId, Wizard::heightId,
     heightUnitId},
    {Wizard::statisticsLabelId, Wizard::statisticsId},
    {Wizard::columnsLabelId, Wizard::columnsId},
    {Wizard::displayFontId},
    {Wizard::checkBoxLabelId},
    {Wizard::okId, Wizard::cancelId},
};

// The rows each kind shows, in order.
const std::initializer_list<int> rowsOfKind[] = {
    {0, 1, 2, 7}, {0, 2, 7}, {0, 3, 7}, {0, 4, 7}, {5, 7}, {6, 7},
};

// In dialog units, which showRows turns into pixels for the dialog's font.
constexpr int rowGapUnits = 7;

// A keystroke that would break the size check is refused with a beep.
class SizeValidator : public QValidator {
public:
    using QValidator::QValidator;
    // There is no intermediate state, so each text on the way to a valid one must pass by itself:
    // "120" works because "1" and "12" pass too, and the empty text passes so that a field can be
    // cleared.
    State validate(QString& input, int&) const override {
        if (Wizard::passesSizeCheck(input.toStdU16String()))
            return Acceptable;
        QApplication::beep();
        return Invalid;
    }
};

// Only ASCII digits count; digits of other scripts fail the checks built on this.
bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

char16_t asciiLower(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

bool sameIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) {
    // The form with both ends also compares the lengths, so "true" does not match "true1".
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char16_t x, char16_t y) { return asciiLower(x) == asciiLower(y); });
}

// Takes off at most one quote at each end, each by itself. The second emptiness test matters for a
// text that is a single quote, which the first step has already used up.
std::u16string withoutQuotes(std::u16string_view text) {
    if (!text.empty() && text.front() == u'"')
        text.remove_prefix(1);
    if (!text.empty() && text.back() == u'"')
        text.remove_suffix(1);
    return std::u16string(text);
}

std::u16string u16(const QString& text) {
    return text.toStdU16String();
}

} // namespace

CHtmlReportExWizard::CHtmlReportExWizard(ObjLink* object, int kind, bool imageMode,
                                         std::u16string pathText,
                                         std::vector<std::u16string> options, QWidget* parent)
    : CBaseDialog(parent), object_(object), kind_(kind), imageMode_(imageMode),
      pathText_(std::move(pathText)), options_(std::move(options)) {
    DialogTemplates::add(wizardLayout);
    DialogTemplates::build(wizardLayout, *this);
    connect(button(okId), &QAbstractButton::clicked, this, [this] { onOK(); });
    connect(button(cancelId), &QAbstractButton::clicked, this, [this] { reject(); });
    // Comes last because it needs the built controls. Called from the constructor, it runs this
    // class's version even if a class derived from it overrides it.
    OnInitDialog();
}

// The object link is given up together with the wizard, however the dialog was closed; a null link
// or a missing facade leaves nothing to do.
CHtmlReportExWizard::~CHtmlReportExWizard() {
    if (VantrixAPI* facade = DialogIF::facade(); facade && object_)
        facade->ForgetObjLink(object_);
}

// The id must belong to an edit of the table above, as the cast result is used without a test. The
// same holds for check and its check boxes.
QLineEdit& CHtmlReportExWizard::edit(int id) const {
    return *qobject_cast<QLineEdit*>(control(id));
}

QComboBox& CHtmlReportExWizard::statistics() const {
    return *qobject_cast<QComboBox*>(control(statisticsId));
}

QCheckBox& CHtmlReportExWizard::check(int id) const {
    return *qobject_cast<QCheckBox*>(control(id));
}

// The range test comes first, so any number may be asked about.
bool CHtmlReportExWizard::isRowShown(int row) const {
    return row >= 0 && row < rowCount && shown_[row];
}

// Accepts digits alone, or digits with one closing "*" or "%". So "", "120", "*", "120*" and "50%"
// pass, while "%" without digits, "5%0" and "12mm" fail.
bool CHtmlReportExWizard::passesSizeCheck(std::u16string_view text) {
    std::size_t digits = 0;
    while (digits < text.size() && isDigit(text[digits]))
        ++digits;
    if (digits == text.size())
        return true;
    // The first non-digit must be the last character. The text is not empty from here on, so
    // back() is valid.
    if (digits + 1 != text.size())
        return false;
    return text.back() == u'*' || (text.back() == u'%' && digits > 0);
}

// An empty text or one starting with "#" passes without a look at the rest. In "1..3" the loop
// reads 1, steps over the dots and ends after 3 with true; "1.." fails because no digit follows
// the dots, and "1.3" because a single dot is no range.
bool CHtmlReportExWizard::passesColumnCheck(std::u16string_view text) {
    if (text.empty() || text.front() == u'#')
        return true;
    // Digits, with ".." standing only between digits.
    std::size_t i = 0;
    while (true) {
        const std::size_t start = i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
        if (i == start)
            return false;
        if (i == text.size())
            return true;
        if (text.substr(i, 2) != u"..")
            return false;
        i += 2;
    }
}

// Takes true and false in any case, or a number, which is true when some digit is not zero: "TRUE"
// and "10" give true, "00" gives false, "yes" and "-1" are refused. A refused text leaves value as
// it was.
bool CHtmlReportExWizard::passesTruthCheck(std::u16string_view text, bool& value) {
    if (sameIgnoringAsciiCase(text, u"true") || sameIgnoringAsciiCase(text, u"false")) {
        value = asciiLower(text.front()) == u't';
        return true;
    }
    if (text.empty() || !std::all_of(text.begin(), text.end(), isDigit))
        return false;
    value = std::any_of(text.begin(), text.end(), [](char16_t c) { return c != u'0'; });
    return true;
}

void CHtmlReportExWizard::OnInitDialog() {
    setWindowTitle(QStringLiteral("Object Parameters - ") + QString::fromStdU16String(pathText_));
    const std::optional<QString> info = toolTipFor(decimalInputInfo);
    for (int id : {sizeId, widthId, heightId}) {
        // The edit is the validator's parent and deletes it, as setValidator does not take
        // ownership.
        edit(id).setValidator(new SizeValidator(&edit(id)));
        if (info)
            edit(id).setToolTip(*info);
    }
    // The order matters: showRows decides which rows count as shown, and readOptions can only
    // select a statistics type that fillStatistics has already listed. The options are dropped
    // afterwards because the controls now hold them.
    showRows();
    fillStatistics();
    readOptions();
    options_.clear();
}

void CHtmlReportExWizard::showRows() {
    std::vector<int> rows;
    // A kind outside the table shows nothing but the buttons.
    if (kind_ >= 0 && kind_ < static_cast<int>(std::size(rowsOfKind)))
        rows.assign(rowsOfKind[kind_].begin(), rowsOfKind[kind_].end());
    else
        rows = {buttonRow};
    VantrixAPI* facade = DialogIF::facade();
    if (facade && facade->HasNetworkStatistics(object_) &&
        std::find(rows.begin(), rows.end(), statisticsRow) == rows.end())
        rows.insert(rows.end() - 1, statisticsRow);
    for (int row : rows)
        shown_[row] = true;
    for (int row = 0; row < rowCount; ++row)
        for (int id : rowControls[row])
            control(id)->setVisible(shown_[row]);
    // Rows keep their horizontal places and follow each other one gap apart.
    const int gap = DialogTemplates::toPixels(font(), 0, 0, 0, rowGapUnits).height();
    int top = gap;
    for (int row : rows) {
        // The row's extent is measured over all its controls before any of them moves. Labels
        // start a little lower than their fields, and shifting the whole row by one amount keeps
        // that offset.
        int rowTop = INT_MAX;
        int rowBottom = 0;
        for (int id : rowControls[row]) {
            rowTop = std::min(rowTop, control(id)->geometry().top());
            // QRect::bottom is the last pixel inside, so one is added to get the edge below it.
            rowBottom = std::max(rowBottom, control(id)->geometry().bottom() + 1);
        }
        for (int id : rowControls[row]) {
            QWidget* shown = control(id);
            shown->move(shown->x(), top + shown->y() - rowTop);
        }
        top += rowBottom - rowTop + gap;
    }
    // After the last row, top already includes one gap, which becomes the margin under the
    // buttons.
    resize(width(), top);
}

void CHtmlReportExWizard::fillStatistics() {
    VantrixAPI* facade = DialogIF::facade();
    if (!facade)
        return;
    const bool frameStatistics = facade->HasNetworkStatistics(object_);
    if (!frameStatistics && kind_ != 2)
        return;
    // Without network statistics, a default type of -1 means there is nothing to choose. The list
    // stays empty with current index -1, so statisticsOption writes nothing.
    if (!frameStatistics && facade->GetHtmlReportDefaultStatisticTableType(object_) == -1) {
        for (int id : rowControls[statisticsRow])
            control(id)->setEnabled(false);
        return;
    }
    std::vector<std::string> captions;
    facade->GetHtmlReportStatisticTableCaptions(captions);
    std::vector<int> types;
    facade->GetValidHtmlReportStatisticTableTypes(object_, types);
    QComboBox& list = statistics();
    // The blank entry stands for no choice. Its data is also a number, so code reading the list
    // must go by the index, as statisticsOption does, and not by the data.
    list.addItem(QString(), 0);
    // A type is an index into the captions; one without a caption is left out.
    for (int type : types)
        if (type >= 0 && static_cast<std::size_t>(type) < captions.size())
            list.addItem(QString::fromStdString(captions[static_cast<std::size_t>(type)]), type);
}

// Sorts the options by kind, count and form. A leading quoted option is the caption, and the rest
// are counted from behind it: for kind 0, "Plan" in quotes followed by 80 and * gives first = 1
// and count = 2, so 80 becomes the width and * the height. An option that fits no branch is not
// kept, so OK writes the reference without it.
void CHtmlReportExWizard::readOptions() {
    std::size_t first = 0;
    if (!options_.empty() && !options_.front().empty() && options_.front().front() == u'"') {
        edit(captionId).setText(QString::fromStdU16String(withoutQuotes(options_.front())));
        first = 1;
    }
    const std::size_t count = options_.size() - first;
    VantrixAPI* facade = DialogIF::facade();
    std::vector<std::u16string> columns;
    for (std::size_t i = first; i < options_.size(); ++i) {
        const std::u16string& option = options_[i];
        const std::size_t position = i - first;
        bool truth = false;
        // A single option is the size and a pair is width and height, which is why the count is
        // tested. The percent sign is cut off here, "50%" becoming "50", because the label beside
        // the field shows it and optionsText adds it again.
        if (kind_ == 0 && position == 0 && count == 1 && passesSizeCheck(option)) {
            const bool percent = !option.empty() && option.back() == u'%';
            edit(sizeId).setText(
                QString::fromStdU16String(percent ? option.substr(0, option.size() - 1) : option));
        } else if ((kind_ == 0 || kind_ == 1) && count == 2 && position < 2 &&
                   passesSizeCheck(option)) {
            edit(position == 0 ? widthId : heightId).setText(QString::fromStdU16String(option));
        } else if (kind_ == 3 && passesColumnCheck(option)) {
            // Collected first and joined after the loop: 1..3 and 5 appear as "1..3, 5", which
            // optionsText writes back unchanged as two options.
            columns.push_back(option);
        } else if ((kind_ == 4 || kind_ == 5) && position == 0 && count == 1 &&
                   passesTruthCheck(option, truth)) {
            check(kind_ == 4 ? displayFontId : checkBoxLabelId).setChecked(truth);
        } else if (facade && option.size() > 1 && option.front() == u'%') {
            // An existing statistics table stays chosen, so OK keeps it.
            const std::u16string_view keyword = std::u16string_view(option).substr(1);
            QComboBox& list = statistics();
            // Starts at 1 to pass over the blank entry, which stands for no type.
            for (int entry = 1; entry < list.count(); ++entry) {
                const char* typeKeyword =
                    facade->GetHtmlReportStatisticTableTypeSpec(list.itemData(entry).toInt());
                if (typeKeyword &&
                    sameIgnoringAsciiCase(u16(QString::fromUtf8(typeKeyword)), keyword))
                    list.setCurrentIndex(entry);
            }
        }
    }
    if (!columns.empty()) {
        QStringList joined;
        for (const std::u16string& column : columns)
            joined << QString::fromStdU16String(column);
        edit(columnsId).setText(joined.join(QStringLiteral(", ")));
    }
}

std::u16string CHtmlReportExWizard::statisticsOption() const {
    VantrixAPI* facade = DialogIF::facade();
    const QComboBox& list = statistics();
    // Index 0 is the blank entry and -1 an empty list; both mean that no table is asked for.
    if (!facade || !isRowShown(statisticsRow) || list.currentIndex() < 1)
        return {};
    const char* keyword = facade->GetHtmlReportStatisticTableTypeSpec(list.currentData().toInt());
    return keyword ? u", %" + u16(QString::fromUtf8(keyword)) : std::u16string();
}

// Each piece brings its own leading comma, so the result can follow the path directly and is empty
// when nothing is set. The caption is written only for kinds 0 to 3, the ones that show its row.
std::u16string CHtmlReportExWizard::optionsText() const {
    const std::u16string caption = u16(edit(captionId).text());
    const std::u16string size = u16(edit(sizeId).text());
    const std::u16string width = u16(edit(widthId).text());
    const std::u16string height = u16(edit(heightId).text());
    // A missing partner is written as "*", so width and height always come as a pair: width 80
    // alone gives ", 80, *". With a single value, readOptions would take it for the size in kind 0
    // and for nothing in kind 1.
    const auto starred = [](const std::u16string& text) { return text.empty() ? u"*" : text; };
    std::u16string text;
    if (kind_ >= 0 && kind_ <= 3 && !caption.empty())
        text += u", \"" + caption + u"\"";
    switch (kind_) {
    // The three settings exclude each other in this order: a size hides width and height, and the
    // statistics type counts only when all three fields are empty. A size of "50" gives ", 50%",
    // while "*" stays without the percent sign.
    case 0:
        if (!size.empty())
            text += u", " + size + (size == u"*" ? u"" : u"%");
        else if (!width.empty() || !height.empty())
            text += u", " + starred(width) + u", " + starred(height);
        else
            text += statisticsOption();
        break;
    case 1:
        if (!width.empty() || !height.empty())
            text += u", " + starred(width) + u", " + starred(height);
        break;
    case 2:
        text += statisticsOption();
        break;
    case 3:
        if (const std::u16string columns = u16(edit(columnsId).text()); !columns.empty())
            text += u", " + columns;
        break;
    case 4:
    case 5:
        // Written in both states, so an unchecked box gives an explicit false.
        text += check(kind_ == 4 ? displayFontId : checkBoxLabelId).isChecked() ? u", true"
                                                                                : u", false";
        break;
    default:
        break;
    }
    return text;
}

void CHtmlReportExWizard::onOK() {
    // Set before accept, so the text is ready when the dialog closes; cancelling does not touch
    // it. Path Hall.Chart of kind 1 with caption Load and width 80 gives [Hall.Chart, "Load", 80,
    // *], and image mode puts "!" behind the opening bracket.
    result_ = (imageMode_ ? u"[!" : u"[") + pathText_ + optionsText() + u"]";
    accept();
}
