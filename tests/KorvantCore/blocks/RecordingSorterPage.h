// The sorter's attribute page as values: what the sorter showed, and what a test typed.
#pragma once

#include "KorvantCore/blocks/SorterPage.h"

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

class RecordingSorterPage : public SorterPage {
public:
    // The flag has two readers' names: showChoice stores it as own, and choiceChanged returns the
    // same flag. A choice shown as own therefore counts as changed even without a pick.
    struct Shown {
        std::int32_t value = 0;
        bool own = false;
    };

    void showChoice(Choice which, std::int32_t value, bool own) override {
        choices[which] = {value, own};
    }
    std::int32_t chosen(Choice which) const override { return choices.at(which).value; }
    bool choiceChanged(Choice which) const override { return choices.at(which).own; }
    // The user's pick, which marks the choice changed.
    void pick(Choice which, std::int32_t value) { choices[which] = {value, true}; }

    void showPropertyControls(bool shown) override { propertyControls = shown; }
    bool propertyControlsShown() const override { return propertyControls; }
    void showMethodField(bool shown) override { methodField = shown; }

    void showGroup(int shown) override { group = shown; }
    int chosenGroup() const override { return group; }
    // The codes are copied because a span only refers to the caller's storage, which may be gone
    // when a test looks. The list takes the place of the attribute field, so that flag is cleared.
    void showPropertyList(int shownGroup, std::span<const std::int32_t> shownCodes,
                          int shownSelection) override {
        listed = shownGroup;
        codes.assign(shownCodes.begin(), shownCodes.end());
        selected = shownSelection;
        attributeField = false;
    }
    // The selected index is left as it was, so chosenPropertyIndex can still return an index into
    // the list that was just emptied.
    void showAttributeField() override {
        listed = userAttributeGroup;
        codes.clear();
        attributeField = true;
    }
    int listedGroup() const override { return listed; }
    int chosenPropertyIndex() const override { return selected; }
    // A group without a kept selection answers 0. The lookup uses find, so asking about a group
    // adds no entry for it.
    int keptSelection(int ofGroup) const override {
        const auto found = kept.find(ofGroup);
        return found == kept.end() ? 0 : found->second;
    }
    void keepSelection(int ofGroup, int index) override { kept[ofGroup] = index; }
    void showAttribute(const std::string& name) override { attribute = name; }
    std::string typedAttribute() const override { return attribute; }
    void showMethod(const std::string& text) override { method = text; }
    std::string typedMethod() const override { return method; }

    // The code the list shows selected; 0 when it shows none.
    std::int32_t selectedCode() const {
        // Both bounds are needed: selected starts at -1, and it can outlive its codes. With codes
        // {5, 7} and selected 1 the result is 7; after showAttributeField the list is empty and
        // the result is 0.
        return selected >= 0 && selected < static_cast<int>(codes.size()) ? codes[selected] : 0;
    }

    std::map<Choice, Shown> choices;
    bool propertyControls = false;
    bool methodField = false;
    int group = 0;
    // Follows the list or field last shown, not the chosen group: showGroup changes group and
    // leaves this alone, so the two can differ until the list is shown again.
    int listed = 0;
    std::vector<std::int32_t> codes;
    int selected = -1;
    std::map<int, int> kept;
    bool attributeField = false;
    std::string attribute;
    std::string method;
};
