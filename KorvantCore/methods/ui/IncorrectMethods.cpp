/*
 * Gathers the path names of methods that fail to compile, or compiled with warnings, and shows
 * them in a single dialog. An open dialog is refilled and raised; otherwise methods are compiled
 * on request before the list is collected.
 */
#include "KorvantCore/methods/ui/IncorrectMethods.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantUI/methodeditor/CErrorMethodListDialog.h"
#include "platform/ui/UiApplication.h"

namespace {

constexpr std::uint32_t warningsHeading = 8930;

} // namespace

std::vector<std::u16string> IncorrectMethods::collect(bool withWarnings) {
    std::vector<std::u16string> entries;
    std::vector<std::u16string> warnings;
    MethodCore::forEachModelMethodCore([&](MethodCore& core) {
        if (!core.ownsSource())
            return;
        // A method lands in one group at most: a syntax error hides its warnings, and encrypted
        // methods are left out of the warnings only.
        if (core.hasSyntaxError())
            entries.push_back(BaseDLL::toUnicodeString(core.getPathName()));
        else if (withWarnings && core.hadWarning() && !core.isEncrypted())
            warnings.push_back(BaseDLL::toUnicodeString(core.getPathName()));
    });
    // The blank line and the heading appear only when warnings follow them.
    if (!warnings.empty()) {
        entries.emplace_back();
        entries.push_back(BaseDLL::toUnicodeString(loadResourceStringUtf8(warningsHeading)));
        entries.insert(entries.end(), warnings.begin(), warnings.end());
    }
    return entries;
}

bool IncorrectMethods::refreshShownList() {
    CErrorMethodListDialog* open = CErrorMethodListDialog::instance();
    if (open)
        open->setEntries(collect(false));
    return open != nullptr;
}

void IncorrectMethods::show(bool compileFirst) {
    if (refreshShownList()) {
        CErrorMethodListDialog::instance()->raise();
        return;
    }
    if (!UiApplication::ensure())
        return;
    // Has to run before collect, which reads the error and warning states that compiling sets.
    if (compileFirst)
        MethodCore::forEachModelMethodCore([](MethodCore& core) { core.compileIfUncompiled(); });
    auto* dialog = new CErrorMethodListDialog;
    dialog->setEntries(collect(compileFirst));
    dialog->show();
}
