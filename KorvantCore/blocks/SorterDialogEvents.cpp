// The sorter's side of its dialog: the attribute page filled from the settings and read back
// into them, the property groups of the page, and the sort the changes ask for.
#include "KorvantCore/blocks/Sorter.h"
#include "KorvantCore/blocks/SorterPage.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/ObjectDialogWindows.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/TrimmedText.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
#include <string>

namespace {

// The property codes the page lists in each of its groups 1 to 5; group 6 is the user's
// attribute.
constexpr std::int32_t unitProperties[] = {101, 102, 103, 104};
// A code's place here is the selection index of the page's list, so reordering an array changes
// which property an index stands for.
constexpr std::int32_t statisticsShares[] = {201, 202, 203, 204, 205, 206, 207, 208};
constexpr std::int32_t stationCounts[] = {301, 302, 303, 304, 305, 306, 308};
// 502 and 503 are listed here and not with the other codes from 501 on, so a code's hundreds don't
// tell its group and placeOf has to search.
constexpr std::int32_t vehicleStates[] = {401, 402, 403, 502, 503};
constexpr std::int32_t batteryValues[] = {501, 504, 505, 506, 507, 508};
// Entry 0 holds group 1, hence the subtraction in codesOf.
constexpr std::array<std::span<const std::int32_t>, 5> groupCodes = {
    unitProperties, statisticsShares, stationCounts, vehicleStates, batteryValues};

// The highest value takeChoice accepts for each choice; the lowest is 1 for all three.
constexpr std::int32_t orderCount = 2;
constexpr std::int32_t timingCount = 2;
constexpr std::int32_t criterionCount = 3;

constexpr const char* keyMethodEnglish = "-> real\n\n-- @ is the movable unit\nreturn 1";
constexpr const char* keyMethodGerman = "-> real\n\n-- @ ist das BE\nreturn 1";

// Gives an empty span for group 6 and for any number outside 1 to 5. Callers use the emptiness as
// the test for a group without a list.
std::span<const std::int32_t> codesOf(int group) {
    return group >= 1 && group < SorterPage::userAttributeGroup ? groupCodes[group - 1]
                                                                : std::span<const std::int32_t>{};
}

// The group listing the code and the code's place in it; the first code of group 1 for none.
std::pair<int, int> placeOf(std::int32_t code) {
    if (code == Sorter::userAttributeProperty)
        return {SorterPage::userAttributeGroup, 0};
    // Code 502 is found in group 4 at index 3, so the result is {4, 3}.
    for (int group = 1; group < SorterPage::userAttributeGroup; ++group) {
        const std::span<const std::int32_t> codes = codesOf(group);
        if (const auto at = std::find(codes.begin(), codes.end(), code); at != codes.end())
            return {group, static_cast<int>(at - codes.begin())};
    }
    // A property that no group lists still gives the page a valid group and selection to show.
    return {1, 0};
}

// The selection counts only for groups 1 to 5; the attribute field has none.
void listGroup(SorterPage& page, int group, int selected) {
    if (group == SorterPage::userAttributeGroup)
        page.showAttributeField();
    else
        page.showPropertyList(group, codesOf(group), selected);
}

} // namespace

SorterPage::~SorterPage() = default;

// Filling only reads the settings, while applying changes them first and then sorts at most once,
// with both findings of applyPage passed together. The explicit sort event asks for both steps
// whatever has changed.
void Sorter::onDialogEvent(int code, SorterPage& page) {
    switch (code) {
    case ObjectDialogWindows::dialogFill:
        fillPage(page);
        return;
    case ObjectDialogWindows::dialogApply: {
        bool evaluate = false;
        bool sort = false;
        applyPage(page, evaluate, sort);
        if (evaluate || sort)
            resort(evaluate, sort);
        return;
    }
    case dialogSort:
        resort(true, true);
        return;
    default:
        return;
    }
}

// Shows the stored settings without changing them. The group and the index come from the stored
// code through placeOf, which applyPage reverses when it turns group and index back into a code.
void Sorter::fillPage(SorterPage& page) const {
    page.showChoice(SorterPage::Choice::order, order_, own_ & ownOrder);
    page.showChoice(SorterPage::Choice::timeOfSort, timeOfSort_, own_ & ownTiming);
    page.showChoice(SorterPage::Choice::criterion, criterion_, own_ & ownCriterion);
    page.showPropertyControls(criterion_ == byProperty);
    page.showMethodField(criterion_ == byMethod);
    const auto [group, index] = placeOf(property_);
    page.showGroup(group);
    listGroup(page, group, index);
    // Without an entry there is no attribute name to read, so the field is shown empty.
    page.showAttribute(customAttribute_.getEntry() ? customAttribute_.getText() : "");
    page.showMethod(method_ ? method_->getPath().value_or("") : "");
}

// Runs while the group choice is already new but the list still holds the old group. Going from
// group 2 with index 5 to group 4 keeps 5 for group 2, then lists group 4 at the index kept for
// it, or at 0 if it was never left.
void Sorter::onPropertyGroupChanged(SorterPage& page) const {
    const int left = page.listedGroup();
    // The old index must be read before listGroup replaces the list. The attribute group has no
    // codes, so nothing is kept for it.
    if (!codesOf(left).empty())
        page.keepSelection(left, page.chosenPropertyIndex());
    const int group = page.chosenGroup();
    // A chosen group outside 1 to 6 leaves the page as it stands.
    if (group == SorterPage::userAttributeGroup || !codesOf(group).empty())
        listGroup(page, group,
                  group == SorterPage::userAttributeGroup ? 0 : page.keptSelection(group));
}

// Takes one choice from the page or, when it is inherited, from the origin, and returns whether
// the sorter's value changed. The ownership flag follows the same decision, so a choice can become
// own without its value changing.
bool Sorter::takeChoice(const SorterPage& page, SorterPage::Choice which,
                        std::int32_t Sorter::*field, std::uint8_t flag, std::int32_t highest) {
    // An origin that is missing or is no Sorter gives null here, and the choice then counts as own
    // because there is nothing to inherit from.
    const auto* from = dynamic_cast<const Sorter*>(origin());
    const bool own = !from || page.choiceChanged(which);
    std::int32_t value = own ? page.chosen(which) : from->*field;
    // A value out of range, such as 0 or a criterion of 4, keeps the current one and so counts as
    // no change.
    if (value < 1 || value > highest)
        value = this->*field;
    // Compared before propagate is given the function that writes the field; afterwards the old
    // value could be gone.
    const bool changed = value != this->*field;
    own_ = own ? own_ | flag : own_ & ~flag;
    propagate(flag, [&](Sorter& sorter) { sorter.*field = value; });
    return changed;
}

// Reports through the two flags what resort has to do: a new order asks for a sort, while a new
// criterion, property, attribute or method asks for an evaluation. The criterion must be taken
// before the rest, since criterion_ decides which of the later fields are read.
void Sorter::applyPage(const SorterPage& page, bool& evaluate, bool& sort) {
    sort = takeChoice(page, SorterPage::Choice::order, &Sorter::order_, ownOrder, orderCount);
    // The result is dropped: a new time of sorting alone asks for neither step.
    takeChoice(page, SorterPage::Choice::timeOfSort, &Sorter::timeOfSort_, ownTiming, timingCount);
    evaluate = takeChoice(page, SorterPage::Choice::criterion, &Sorter::criterion_, ownCriterion,
                          criterionCount);
    if (criterion_ == byProperty && page.propertyControlsShown()) {
        const int group = page.chosenGroup();
        const std::span<const std::int32_t> codes = codesOf(group);
        const int index = page.chosenPropertyIndex();
        // Code 0 stands for no valid selection, for example index -1, and leaves the property as
        // it was.
        const std::int32_t code = group == SorterPage::userAttributeGroup ? userAttributeProperty
                                  : index >= 0 && index < static_cast<int>(codes.size())
                                      ? codes[index]
                                      : 0;
        if (code) {
            // The comparison has to come before the setter, which would otherwise make the codes
            // equal.
            evaluate = evaluate || code != property_;
            setSortProperty(code);
        }
        // The typed name is taken only together with group 6; with any other property the stored
        // attribute stays untouched.
        if (code == userAttributeProperty) {
            const std::string name = trimmedText(page.typedAttribute(), lineBlanks);
            evaluate =
                evaluate || !customAttribute_.getEntry() || name != customAttribute_.getText();
            setCustomAttribute(name.c_str());
        }
    }
    if (criterion_ != byMethod)
        return;
    PathVar path;
    path.assignText(trimmedText(page.typedMethod(), lineBlanks).c_str());
    // A missing method counts as changed, and that test also guards the dereference after it. As
    // with the property, the old path is compared before the new one is set.
    evaluate = evaluate || !method_ || !(*method_ == path);
    setSortMethod(path);
    // A new method gets the skeleton of a key method: no parameters, a real result.
    if (MethodCore* core = method_->resolveMethod(location(), this))
        core->formatSignature(memberListLanguage == memberGerman ? keyMethodGerman
                                                                 : keyMethodEnglish,
                              0, nullptr, TransientObject::kindReal, 0);
}
