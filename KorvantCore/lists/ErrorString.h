// The content of a list cell that did not accept what was written into it: the offending text
// with a suffix that says why, so that the cell shows what went wrong instead of losing it.
#pragma once

#include "KorvantBase/Object.h"
#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class KORVANT_CORE_API ErrorString : public Object {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    const XQHRuntimeClass* getClass() const override;

    enum Kind : std::int32_t {
        dataType = 0, // " : ERROR DATA TYPE!"
        format = 1,   // " : ERROR FORMAT!"
        value = 2,    // " : ERROR VALUE!"
    };

    // The text (null counts as empty) followed by the suffix of the kind.
    ErrorString(const char* text, Kind kind);
    ErrorString(const ErrorString& other);
    ~ErrorString() override;
    ErrorString* copy() const override;
    void printOn1(std::ostream& out) const override;
    // At most size - 1 characters, always terminated.
    void printOn2(char* buffer, std::size_t size) const override;
    using Object::printOn2;
    // The length of the text + 17.
    std::size_t memUsage() const override;

    const char* text() const { return text_; }

private:
    char* text_;
};
