// The sorter's attribute page as the sorter fills and reads it: the choices of the order, the
// time of sorting and the criterion (values from 1, each with its change flag: set when it
// shows an own value or the user changed it), the property group and the property list of its
// codes, the field of the user-defined attribute that group 6 shows instead of the list, and
// the method field. The page also keeps, for as long as it lives, the selection each group's
// list had when another group took its place. The window behind it belongs to the user
// interface.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <span>
#include <string>

class KORVANT_CORE_API SorterPage {
public:
    enum class Choice { order, timeOfSort, criterion };
    static constexpr int userAttributeGroup = 6;

    virtual ~SorterPage();

    virtual void showChoice(Choice which, std::int32_t value, bool own) = 0;
    virtual std::int32_t chosen(Choice which) const = 0;
    virtual bool choiceChanged(Choice which) const = 0;

    // The property controls (group choice with the list or the attribute field) and the method
    // field, shown or hidden with the criterion that uses them.
    virtual void showPropertyControls(bool shown) = 0;
    virtual bool propertyControlsShown() const = 0;
    virtual void showMethodField(bool shown) = 0;

    // Groups 1 to 6.
    virtual void showGroup(int group) = 0;
    virtual int chosenGroup() const = 0;
    // The list holds the group's codes, one selected, and hides the attribute field.
    virtual void showPropertyList(int group, std::span<const std::int32_t> codes, int selected) = 0;
    // The attribute field in place of the list.
    virtual void showAttributeField() = 0;
    // The group whose codes the list holds; the attribute group while the field stands there.
    virtual int listedGroup() const = 0;
    virtual int chosenPropertyIndex() const = 0;
    // The selection of the list of group 1 to 5 when it was last left; 0 before.
    virtual int keptSelection(int group) const = 0;
    virtual void keepSelection(int group, int index) = 0;
    virtual void showAttribute(const std::string& name) = 0;
    virtual std::string typedAttribute() const = 0;

    virtual void showMethod(const std::string& text) = 0;
    virtual std::string typedMethod() const = 0;
};
