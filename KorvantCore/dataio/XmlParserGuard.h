// While it stands, the parser keeps its first error instead of printing it, and no entity or
// DTD is loaded from anywhere: a document reads no file and no address.
#pragma once

#include "KorvantCore/dataio/XmlDocument.h"

#include <string>

struct _xmlError;
struct _xmlParserCtxt;
struct _xmlParserInput;

class XmlParserGuard {
public:
    XmlParserGuard();
    ~XmlParserGuard();
    XmlParserGuard(const XmlParserGuard&) = delete;
    XmlParserGuard& operator=(const XmlParserGuard&) = delete;

    bool failed() const { return failed_; }
    const XmlDocument::ParseError& error() const { return error_; }
    // The first error's text, or a general one.
    std::string reason() const;

private:
    static void keep(void* data, _xmlError* error);
    static _xmlParserInput* refuse(const char* url, const char* id, _xmlParserCtxt* context);

    using Loader = _xmlParserInput* (*)(const char*, const char*, _xmlParserCtxt*);
    using ErrorHandler = void (*)(void*, _xmlError*);
    // What stood before, for a guard within another one.
    Loader loader_;
    ErrorHandler handler_;
    void* handlerData_;
    bool failed_ = false;
    XmlDocument::ParseError error_;
};
