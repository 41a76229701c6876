/*
 * Answers a method's prompts with modal dialogs, turning the UTF-8 prompt into the dialog's UTF-16
 * text and a typed answer back. Lists go to the dialog as links, which a small guard holds for the
 * length of the call.
 */
#include "KorvantCore/methods/ui/MethodPromptsUI.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/lists/List.h"
#include "KorvantUI/tooldialogs/CPromptDialog.h"
#include "KorvantUI/tooldialogs/CPromptListDialog.h"
#include "platform/ui/QtText.h"

#include <QDialog>

namespace {

std::u16string wide(const std::string& text) {
    return fromQString(QString::fromStdString(text));
}

// One user of the object's link for as long as a dialog shows it.
class HeldLink {
public:
    explicit HeldLink(OLObject& object) : link_(object.getObjLink()) {}
    ~HeldLink() { link_->forgetIt(); }
    // A copied guard would call forgetIt() twice for a single getObjLink().
    HeldLink(const HeldLink&) = delete;
    HeldLink& operator=(const HeldLink&) = delete;
    ObjLink* get() const { return link_; }

private:
    ObjLink* link_;
};

} // namespace

std::optional<std::string> MethodPromptsUI::askText(const std::string& prompt) {
    CPromptDialog dialog;
    dialog.prompt = wide(prompt);
    if (dialog.DoModal() != QDialog::Accepted)
        return std::nullopt;
    return toQString(dialog.input).toStdString();
}

std::int32_t MethodPromptsUI::chooseRow(const std::string& prompt, List& list) {
    HeldLink link(list);
    // Declared after the guard, the dialog is destroyed first, while the link is still held.
    CPromptListDialog dialog(nullptr, link.get());
    dialog.prompt = wide(prompt);
    // Zero stands for no row when the dialog is not accepted.
    return dialog.DoModal() == QDialog::Accepted ? dialog.selection : 0;
}

void MethodPromptsUI::chooseRows(const std::string& prompt, List& list, List& chosen) {
    HeldLink link(list);
    HeldLink chosenLink(chosen);
    CPromptListDialog dialog(nullptr, link.get(), chosenLink.get());
    dialog.prompt = wide(prompt);
    dialog.DoModal();
}

void MethodPromptsUI::install() {
    static MethodPromptsUI prompts;
    MethodPrompts::install(&prompts);
}
