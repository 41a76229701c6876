#include "KorvantBase/Clipboard.h"

#include "KorvantBase/TextConversion.h"
#include "platform/clipboard/ClipboardProvider.h"

namespace BaseDLL {

void copyStringToClipboard(const char* utf8) {
    if (const char16_t* text = ConvertToUnicode(utf8))
        ClipboardProvider::current().setText(text);
}

} // namespace BaseDLL
