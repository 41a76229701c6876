#include "KorvantCore/links/DorhavenLink.h"

#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/MessageBox.h"

#include <string>

bool DorhavenLink::loadClient() {
    consoleWriteLine("Starting Dorhaven SOA client.", consoleInfo);
    const std::string failure = std::string("Loading ") + clientLibrary +
                                " failed: there is no Dorhaven client for this platform.";
    consoleWriteLine(failure.c_str(), consoleInfo);
    showMessageUtf8(clientNotStarted, buttonsOk, iconError);
    return false;
}

void DorhavenLink::runAction(Action action) {
    const char* question = action == Action::checkIn    ? checkInQuestion
                           : action == Action::checkOut ? checkOutQuestion
                                                        : nullptr;
    if (question && showMessageUtf8(question, buttonsYesNo, iconQuestion) != answerYes)
        return;
    // Every action logs in first, and the login needs the client.
    loadClient();
}
