#include "KorvantCore/util/ProgressTextScope.h"

#include "KorvantCore/util/Progress.h"
#include "KorvantCore/util/StringTable.h"

#include <string>

namespace {

std::u16string coreText(std::uint32_t number) {
    const std::u16string* text = StringTable::find(number);
    return text ? *text : std::u16string();
}

} // namespace

ProgressTextScope::ProgressTextScope(std::uint32_t textNumber)
    : ProgressTextScope(coreText(textNumber)) {}

ProgressTextScope::ProgressTextScope(const std::u16string& text)
    // A window open before (the counting one of several files) only takes the text and
    // stays for its owner.
    : open_(getProgressBarMaximum() < 0) {
    showProgressText(text.c_str());
}

ProgressTextScope::~ProgressTextScope() {
    close();
}

void ProgressTextScope::close() {
    if (open_)
        closeProgress();
    open_ = false;
}
