// The sorter's attribute page as the sorter fills and reads it, over the window's page: the
// choices list their names in the current language, the property list the names of its group's
// properties, and the remembered selections stay with the window's page.
#pragma once

#include "KorvantCore/blocks/SorterPage.h"

class ComboChCtrl;
class CSorterAttributes;

class SorterDialogPage final : public SorterPage {
public:
    explicit SorterDialogPage(CSorterAttributes& page) : page_(page) {}

    void showChoice(Choice which, std::int32_t value, bool own) override;
    std::int32_t chosen(Choice which) const override;
    bool choiceChanged(Choice which) const override;
    void showPropertyControls(bool shown) override;
    bool propertyControlsShown() const override;
    void showMethodField(bool shown) override;
    void showGroup(int group) override;
    int chosenGroup() const override;
    void showPropertyList(int group, std::span<const std::int32_t> codes, int selected) override;
    void showAttributeField() override;
    int listedGroup() const override;
    int chosenPropertyIndex() const override;
    int keptSelection(int group) const override;
    void keepSelection(int group, int index) override;
    void showAttribute(const std::string& name) override;
    std::string typedAttribute() const override;
    void showMethod(const std::string& text) override;
    std::string typedMethod() const override;

private:
    ComboChCtrl& choiceList(Choice which) const;

    CSorterAttributes& page_;
};
