/*
 * Keeps the controls in a map by id, which the dialog under test fills and the test reads or
 * changes directly. Setters reach a control through operator[], so an unknown id gets a default
 * entry, while getters use find() and answer a neutral value instead.
 * RecordingDialogWindows::create() gives the view to its caller and keeps a bare pointer to it,
 * which the view's destructor clears.
 */
#include "tests/KorvantCore/userdialogs/RecordingDialogView.h"

#include "KorvantCore/userdialogs/DialogItem.h"

namespace {

// Tells the windows when the view goes.
class ClosingView : public RecordingDialogView {
public:
    explicit ClosingView(RecordingDialogWindows& windows) : windows_(windows) {}
    ~ClosingView() override {
        // An older window may close after a newer one opened; the check keeps the pointer to the
        // newer one. The windows object must outlive its views, since this reads it.
        if (windows_.last == this)
            windows_.last = nullptr;
    }

private:
    RecordingDialogWindows& windows_;
};

} // namespace

std::uint16_t RecordingDialogView::idOf(const std::string& name) const {
    // The map runs in id order, so of two controls with one name the lower id is found.
    for (const auto& [id, control] : controls)
        if (control.name == name)
            return id;
    return 0;
}

bool RecordingDialogView::createControl(const DialogItem& item, std::uint16_t id,
                                        const Rect& rect) {
    // An id in use keeps its entries, selection and flags; only type, name, rectangle and text are
    // replaced.
    Control& control = controls[id];
    control.type = item.type();
    control.name = item.name();
    control.rect = rect;
    // A drop-down list's control is its closed part.
    if (item.type() == DialogItem::typeComboBox)
        control.rect.bottom = rect.top + 23;
    control.text = item.caption();
    return true;
}

UserDialogView::Rect RecordingDialogView::controlRect(std::uint16_t id) const {
    const auto found = controls.find(id);
    return found == controls.end() ? Rect{} : found->second.rect;
}

std::u16string RecordingDialogView::text(std::uint16_t id) const {
    const auto found = controls.find(id);
    return found == controls.end() ? std::u16string() : found->second.text;
}

bool RecordingDialogView::checked(std::uint16_t id) const {
    const auto found = controls.find(id);
    return found != controls.end() && found->second.checked;
}

std::int32_t RecordingDialogView::selection(std::uint16_t id) const {
    const auto found = controls.find(id);
    return found == controls.end() ? -1 : found->second.selection;
}

bool RecordingDialogView::setSelection(std::uint16_t id, std::int32_t index) {
    Control& control = controls[id];
    // Three entries allow 0 to 2. -1 is refused too, so only setEntries() and setRows() clear a
    // selection.
    if (index < 0 || index >= static_cast<std::int32_t>(control.entries.size()))
        return false;
    control.selection = index;
    return true;
}

void RecordingDialogView::setEntries(std::uint16_t id, const std::vector<std::u16string>& entries) {
    controls[id].entries = entries;
    controls[id].selection = -1;
}

void RecordingDialogView::setRows(std::uint16_t id, const std::vector<std::u16string>& headings,
                                  const std::vector<std::vector<std::u16string>>& rows) {
    Control& control = controls[id];
    control.headings = headings;
    control.rows = rows;
    // The rows stand for the entries a selection counts.
    control.entries.assign(rows.size(), u"");
    control.selection = -1;
}

void RecordingDialogView::place(std::int32_t x, std::int32_t y, Size size, bool centred) {
    if (centred) {
        // The given position is dropped: a 300 by 200 window lands at 810, 440.
        x = (1920 - size.width) / 2;
        y = (1080 - size.height) / 2;
    }
    window = {x, y, x + size.width, y + size.height};
}

std::int32_t RecordingDialogView::textWidth(const std::u16string& text) const {
    // Counts UTF-16 units: "Anna" is 28 wide, a surrogate pair 14.
    return static_cast<std::int32_t>(text.size()) * 7;
}

std::unique_ptr<UserDialogView> RecordingDialogWindows::create(NwDialog&, bool standardButtons,
                                                               bool modal) {
    auto view = std::make_unique<ClosingView>(*this);
    view->standardButtons = standardButtons;
    view->modal = modal;
    last = view.get();
    ++opened;
    return view;
}
