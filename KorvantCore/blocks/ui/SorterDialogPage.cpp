/*
 * Translates between the sorter's values and the controls of its attribute page. Choices and
 * groups count from 1 while list rows count from 0, so the methods shift by one in each direction.
 * The group box's visibility decides whether the property list or the attribute field may appear,
 * and the page's listedGroup records which of the two is in use. That record and the kept
 * selections live in the window's page, so a wrapper can be made anew for each event.
 */
#include "KorvantCore/blocks/ui/SorterDialogPage.h"

#include "KorvantCore/registry/ClassKeywords.h"
#include "KorvantUI/objectdialogs/PageRows.h"
#include "KorvantUI/objectdialogs/pages/CSorterAttributes.h"

#include <QString>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

namespace {

using Page = CSorterAttributes;

// The keywords naming the entries of each choice, in value order from 1.
constexpr std::uint32_t orderWords[] = {246, 247};
constexpr std::uint32_t timingWords[] = {248, 249};
constexpr std::uint32_t criterionWords[] = {250, 251, 42};
// The groups 1 to 6.
constexpr std::uint32_t groupWords[] = {189, 191, 192, 193, 194, 195};

// Pairs a property code with the keyword that names it. The table is searched by code, so the
// order of its rows does not matter; 501 stands after 503.
struct PropertyWord {
    std::int32_t code;
    std::uint32_t keyword;
};
constexpr PropertyWord propertyWords[] = {
    {101, 196}, {102, 197}, {103, 198}, {104, 199}, {201, 205}, {202, 206}, {203, 207}, {204, 208},
    {205, 209}, {206, 210}, {207, 211}, {208, 212}, {301, 213}, {302, 214}, {303, 215}, {304, 216},
    {305, 230}, {306, 229}, {308, 217}, {401, 218}, {402, 219}, {403, 220}, {502, 221}, {503, 222},
    {501, 223}, {504, 224}, {505, 225}, {506, 226}, {507, 227}, {508, 228},
};

std::u16string textOf(std::uint32_t keyword) {
    return QString::fromUtf8(ClassKeywords::text(keyword)).toStdU16String();
}

// Emptied first, so filling the same list again replaces the names instead of doubling them.
void listWords(ComboChCtrl& list, std::span<const std::uint32_t> words) {
    list.ResetContent();
    for (std::uint32_t word : words)
        list.AddString(textOf(word).c_str());
}

// A code missing from the table gives an empty text. showPropertyList still adds a row for it,
// which keeps row numbers equal to positions in the codes.
std::u16string propertyText(std::int32_t code) {
    const auto* found =
        std::find_if(std::begin(propertyWords), std::end(propertyWords),
                     [code](const PropertyWord& word) { return word.code == code; });
    return found != std::end(propertyWords) ? textOf(found->keyword) : std::u16string();
}

} // namespace

ComboChCtrl& SorterDialogPage::choiceList(Choice which) const {
    switch (which) {
    case Choice::order:
        return page_.order;
    case Choice::timeOfSort:
        return page_.timeOfSort;
    default:
        return page_.criterion;
    }
}

void SorterDialogPage::showChoice(Choice which, std::int32_t value, bool own) {
    ComboChCtrl& list = choiceList(which);
    switch (which) {
    case Choice::order:
        listWords(list, orderWords);
        break;
    case Choice::timeOfSort:
        listWords(list, timingWords);
        break;
    default:
        listWords(list, criterionWords);
        break;
    }
    // Value 1 is row 0: criterion 3 selects row 2, the entry for keyword 42.
    list.SetCurSel(value - 1);
    list.SetChangeFlag(own);
}

// The reverse of showChoice: row 2 comes back as 3. A row of -1 would come back as 0, which is
// below the first value.
std::int32_t SorterDialogPage::chosen(Choice which) const {
    return static_cast<std::int32_t>(choiceList(which).GetCurSel()) + 1;
}

bool SorterDialogPage::choiceChanged(Choice which) const {
    return choiceList(which).GetChangeFlag();
}

// Hiding takes the property list and the attribute field along. Showing brings back just the group
// box; showPropertyList or showAttributeField must follow to bring up the control that fits the
// group.
void SorterDialogPage::showPropertyControls(bool shown) {
    PageRows::show(page_, {Page::groupId}, shown);
    if (!shown)
        PageRows::show(page_, {Page::propertyListId, Page::attributeId}, false);
}

bool SorterDialogPage::propertyControlsShown() const {
    return page_.isShown(Page::groupId);
}

void SorterDialogPage::showMethodField(bool shown) {
    PageRows::show(page_, {Page::methodId, Page::methodLabelId}, shown);
}

void SorterDialogPage::showGroup(int group) {
    listWords(page_.group, groupWords);
    page_.group.SetCurSel(group - 1);
}

int SorterDialogPage::chosenGroup() const {
    return static_cast<int>(page_.group.GetCurSel()) + 1;
}

void SorterDialogPage::showPropertyList(int group, std::span<const std::int32_t> codes,
                                        int selected) {
    page_.propertyList.ResetContent();
    for (std::int32_t code : codes)
        page_.propertyList.AddString(propertyText(code).c_str());
    // The selection is a row, not a property code, and chosenPropertyIndex returns a row too: for
    // the codes 201, 202, 203 row 1 means 202.
    page_.propertyList.SetCurSel(selected);
    page_.listedGroup = group;
    // While the group box is hidden the list is filled and recorded but stays hidden as well.
    const bool shown = propertyControlsShown();
    PageRows::show(page_, {Page::attributeId}, false);
    PageRows::show(page_, {Page::propertyListId}, shown);
}

void SorterDialogPage::showAttributeField() {
    page_.listedGroup = userAttributeGroup;
    const bool shown = propertyControlsShown();
    PageRows::show(page_, {Page::propertyListId}, false);
    PageRows::show(page_, {Page::attributeId}, shown);
}

int SorterDialogPage::listedGroup() const {
    return page_.listedGroup;
}

int SorterDialogPage::chosenPropertyIndex() const {
    return static_cast<int>(page_.propertyList.GetCurSel());
}

// Groups below userAttributeGroup have a slot at group - 1, so group 2 reads slot 1. Outside that
// range the answer is 0, the first row, and keepSelection stores nothing.
int SorterDialogPage::keptSelection(int group) const {
    return group >= 1 && group < userAttributeGroup ? page_.keptSelections[group - 1] : 0;
}

void SorterDialogPage::keepSelection(int group, int index) {
    if (group >= 1 && group < userAttributeGroup)
        page_.keptSelections[group - 1] = index;
}

void SorterDialogPage::showAttribute(const std::string& name) {
    page_.attribute.SetEditFieldUtf8(name);
}

std::string SorterDialogPage::typedAttribute() const {
    return page_.attribute.GetEditFieldUtf8();
}

void SorterDialogPage::showMethod(const std::string& text) {
    page_.method.SetEditFieldUtf8(text);
}

std::string SorterDialogPage::typedMethod() const {
    return page_.method.GetEditFieldUtf8();
}
