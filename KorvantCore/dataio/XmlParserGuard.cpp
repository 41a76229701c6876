/*
 * Swaps libxml2's error handler and entity loader for its own on construction and puts the earlier
 * ones back on destruction. In between, keep records the first real error in the guard and refuse
 * turns down each load. Nested guards have to end in reverse order of their creation, as local
 * objects do.
 */
#include "KorvantCore/dataio/XmlParserGuard.h"

#include <libxml/globals.h>
#include <libxml/parser.h>
#include <libxml/xmlIO.h>
#include <libxml/xmlerror.h>

XmlParserGuard::XmlParserGuard()
    : loader_(xmlGetExternalEntityLoader()), handler_(xmlStructuredError),
      handlerData_(xmlStructuredErrorContext) {
    // libxml2 holds this address until the destructor runs, so the guard must stay where it is;
    // copying is deleted for that reason.
    xmlSetStructuredErrorFunc(this, &XmlParserGuard::keep);
    xmlSetExternalEntityLoader(&XmlParserGuard::refuse);
}

XmlParserGuard::~XmlParserGuard() {
    xmlSetExternalEntityLoader(loader_);
    xmlSetStructuredErrorFunc(handlerData_, handler_);
}

std::string XmlParserGuard::reason() const {
    return error_.reason.empty() ? "unknown error" : error_.reason;
}

void XmlParserGuard::keep(void* data, xmlErrorPtr error) {
    auto* guard = static_cast<XmlParserGuard*>(data);
    // Warnings do not count as failure. Errors after the first are dropped, since they are often
    // only its consequences.
    if (!error || error->level < XML_ERR_ERROR || guard->failed_)
        return;
    guard->failed_ = true;
    guard->error_.url = error->file ? error->file : "";
    guard->error_.line = error->line;
    // For parser errors libxml2 puts the column into int2.
    guard->error_.position = error->int2;
    guard->error_.code = error->code;
    std::string reason = error->message ? error->message : "";
    // libxml2 ends its messages with a line break, which would split a message built around the
    // reason.
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == ' '))
        reason.pop_back();
    guard->error_.reason = reason;
}

xmlParserInputPtr XmlParserGuard::refuse(const char*, const char*, xmlParserCtxtPtr) {
    return nullptr;
}
