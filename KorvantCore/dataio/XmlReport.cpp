/*
 * Prints one finished line on the console and quotes text, leaving inner quotes unescaped.
 */
#include "KorvantCore/dataio/XmlReport.h"

#include "KorvantCore/util/Console.h"

void XmlReport::line(const std::string& text) {
    consoleWriteLine(text.c_str(), consolePrint);
}

std::string XmlReport::quoted(const std::string& text) {
    return "\"" + text + "\"";
}
