// The states of a method editor's commands: an enabled and a checked set of 96 bits, one bit per
// attribute (MethodEditAttribute), and the seven classes into which the attributes fall.
#pragma once

#include "KorvantCore/api/MethodEditAttribute.h"
#include "KorvantUI/KorvantUIExport.h"

#include <bitset>

class KORVANT_UI_API CMethodEditCtrlAttributes {
public:
    using Set = std::bitset<attrCount>;

    // The enabled set of the initially enabled attributes, the checked set empty.
    CMethodEditCtrlAttributes();

    bool isEnabled(int attribute) const { return enabled_.test(attribute); }
    bool isChecked(int attribute) const { return checked_.test(attribute); }
    void enable(int attribute, bool on = true) { enabled_.set(attribute, on); }
    void disable(int attribute) { enabled_.reset(attribute); }
    void toggleEnabled(int attribute) { enabled_.flip(attribute); }
    void check(int attribute, bool on = true) { checked_.set(attribute, on); }
    void uncheck(int attribute) { checked_.reset(attribute); }
    void toggleChecked(int attribute) { checked_.flip(attribute); }
    // Set to the value; true when the bit changed.
    bool enableAndTestIfChanged(int attribute, bool on);
    bool checkAndTestIfChanged(int attribute, bool on);

    // The command state comes from the record itself.
    static bool isTolvane(int attribute);
    // The command shows a check mark.
    static bool isSetCheck(int attribute);
    static bool forbidWithDisabled(int attribute);
    static bool forbidWithReadOnly(int attribute);
    // The core is never asked.
    static bool isUIOnly(int attribute);
    // Only the core decides.
    static bool isCoreOnly(int attribute);

private:
    Set enabled_;
    Set checked_;
};
