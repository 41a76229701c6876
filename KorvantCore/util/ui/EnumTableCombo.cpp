#include "KorvantCore/util/ui/EnumTableCombo.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/util/EnumTable.h"
#include "KorvantUI/framework/ComboInterface.h"

void EnumTableCombo::fillCombo(const EnumTable& table, ComboInterface& combo) {
    combo.ResetContent();
    for (std::int32_t position = 0; const char* text = table.choiceText(position); ++position)
        combo.AddString(BaseDLL::toUnicodeString(text).c_str());
}

void EnumTableCombo::selectInCombo(const EnumTable& table, ComboInterface& combo,
                                   std::int32_t value, bool own) {
    fillCombo(table, combo);
    combo.SetCurSel(table.choiceOf(value));
    combo.SetChangeFlag(own);
}

void EnumTableCombo::selectInComboOneBased(const EnumTable& table, ComboInterface& combo,
                                           std::int32_t value, bool own) {
    selectInCombo(table, combo, value + 1, own);
}

std::int32_t EnumTableCombo::valueAtComboIndex(const EnumTable& table, ComboInterface& combo) {
    return table.valueAtChoice(static_cast<std::int32_t>(combo.GetCurSel()));
}

bool EnumTableCombo::readChangedCombo(const EnumTable& table, ComboInterface& combo,
                                      std::int32_t& value, const std::int32_t* inherited) {
    if (inherited && !combo.GetChangeFlag()) {
        value = *inherited;
        return false;
    }
    value = valueAtComboIndex(table, combo);
    return true;
}

bool EnumTableCombo::readCombo(const EnumTable& table, ComboInterface& combo, std::int32_t& value,
                               const std::int32_t* inherited) {
    // The inherited value is stored as it is: one lower already.
    if (!readChangedCombo(table, combo, value, inherited))
        return false;
    --value;
    return true;
}

bool EnumTableCombo::readChangedComboByValue(const EnumTable& table, ComboInterface& combo,
                                             std::int32_t& value, std::int32_t inherited,
                                             bool hasInherited) {
    return readChangedCombo(table, combo, value, hasInherited ? &inherited : nullptr);
}

bool EnumTableCombo::readChangedComboByte(const EnumTable& table, ComboInterface& combo,
                                          std::uint8_t& value, const std::uint8_t* inherited) {
    const std::int32_t wide = inherited ? *inherited : 0;
    std::int32_t read = 0;
    const bool own = readChangedCombo(table, combo, read, inherited ? &wide : nullptr);
    value = static_cast<std::uint8_t>(read);
    return own;
}

bool EnumTableCombo::readChangedComboByteOneBased(const EnumTable& table, ComboInterface& combo,
                                                  std::uint8_t& value,
                                                  const std::uint8_t* inherited) {
    if (!readChangedComboByte(table, combo, value, inherited))
        return false;
    --value;
    return true;
}
