#include "Korvant3D/shell/AVIWindowCapture.h"

#include "Korvant3D/dialogs/DialogMessage.h"
#include "KorvantBase/TextConversion.h"

ZYQ_AVIWindowCapture& ZYQ_AVIWindowCapture::application() {
    static AVIWindowCapture capture;
    return capture;
}

void AVIWindowCapture::notify(int kind) {
    if (kind == windowResized)
        DialogMessage::notify(resizedText);
    else if (kind == fileSaved)
        DialogMessage::notify(savedText, {BaseDLL::toUtf8String(outputFile).c_str()});
    else if (kind == recordingCanceled)
        DialogMessage::notify(canceledText);
}
