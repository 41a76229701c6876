/*
 * Hands the converted text to the installed frame window; without one the call does nothing.
 */
#include "KorvantCore/links/DorhavenStatus.h"

#include "KorvantBase/TextConversion.h"
#include "KorvantCore/api/IFrameWindowViewers.h"

void DorhavenStatus::show(const char* text) {
    if (IFrameWindowViewers* shell = IFrameWindowViewers::installed())
        shell->SetStatusText(BaseDLL::toUnicodeString(text).c_str());
}
