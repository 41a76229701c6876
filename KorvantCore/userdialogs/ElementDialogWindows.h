// The windows of dialogs with elements as the dialog object reaches them: once installed at
// start-up, they make the window of a dialog that opens; while none is installed (a batch run,
// a model test) no such window opens.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class UserDialog;

// An open window: the controls of the elements by control id (the element's position + 11).
class KORVANT_CORE_API ElementDialogView {
public:
    virtual ~ElementDialogView() = default;
    virtual std::string inputText(std::uint16_t id) const = 0;
    virtual void setInputText(std::uint16_t id, const std::string& text) = 0;
    // The selected entry counted from 0; -1 when none is.
    virtual std::int32_t selection(std::uint16_t id) const = 0;
    virtual void setEntries(std::uint16_t id, const std::vector<std::string>& entries) = 0;
    // Selects the entry counted from 0; false when the control has no such entry.
    virtual bool setSelection(std::uint16_t id, std::int32_t index) = 0;
    // An input's label, or a static text's or a button's caption, laid out anew.
    virtual void setText(std::uint16_t id, const std::string& text) = 0;
    // An input's label goes with its edit.
    virtual void setShown(std::uint16_t id, bool shown) = 0;
};

class KORVANT_CORE_API ElementDialogWindows {
public:
    virtual ~ElementDialogWindows() = default;

    // A shown window with a control per element at (x, y), or null when it cannot be made.
    // The window tells the dialog of the user's actions (UserDialog::action).
    virtual std::unique_ptr<ElementDialogView> open(UserDialog& dialog, std::int32_t x,
                                                    std::int32_t y) = 0;

    // The installed windows, or null.
    static ElementDialogWindows* installed();
    // The caller keeps the windows alive while they are installed; null removes them.
    static void install(ElementDialogWindows* windows);
};
