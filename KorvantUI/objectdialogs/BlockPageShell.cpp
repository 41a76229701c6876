/*
 * Takes the title once and the colour at each call, by a class name whose text must outlive the
 * page.
 */
#include "KorvantUI/objectdialogs/BlockPageShell.h"

#include "KorvantUI/objectdialogs/SharedPages.h"

BlockPageShell::BlockPageShell(std::string_view pageClass)
    : CBasePropertyPage(0), pageClass_(pageClass) {
    setWindowTitle(SharedPages::tabTitle(pageClass));
}

std::optional<QColor> BlockPageShell::getTabColor() const {
    return SharedPages::tabColor(pageClass_);
}
