/*
 * Sends the recorder's events to the user as messages, and supplies the one recorder the program
 * shares.
 */
#include "Korvant3D/shell/AVIWindowCapture.h"

#include "Korvant3D/dialogs/DialogMessage.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/util/MessageBox.h"

#include <string>

ZYQ_AVIWindowCapture& ZYQ_AVIWindowCapture::application() {
    // Built on first use, as the derived class, so that a call through the base reference reaches
    // the notify below.
    static AVIWindowCapture capture;
    return capture;
}

// An unknown kind shows nothing.
void AVIWindowCapture::notify(int kind) {
    const std::string file = BaseDLL::toUtf8String(writtenFile().u16string());
    if (kind == windowResized)
        DialogMessage::notify(resizedText);
    else if (kind == fileSaved)
        DialogMessage::notify(savedText, {BaseDLL::toUtf8String(outputFile).c_str()});
    else if (kind == recordingCanceled)
        DialogMessage::notify(canceledText);
    else if (kind == fileFull)
        DialogMessage::notify(fileFullText, {file.c_str()});
    else if (kind == writeFailed)
        DialogMessage::show(writeFailedText, {file.c_str()}, buttonsOk, iconError);
}
