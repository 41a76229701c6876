// The first error of opening a model or an object file: handed back as text to a caller that
// asks for it, else shown in a box.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/util/ResMessage.h"

#include <filesystem>
#include <string>

class CompressedStream;

class KORVANT_CORE_API OpenErrorReport {
public:
    explicit OpenErrorReport(std::string* text) : text_(text) {}

    bool wantsText() const { return text_ != nullptr; }
    // Always false, for the caller to answer.
    bool fail(ResMessage message);
    // The reader's open status as its message; true when the file opened. A password the user
    // did not give is no error to show.
    bool openStatus(int status, const std::filesystem::path& path, const CompressedStream& stream);

    static MsgArg pathArgument(const std::filesystem::path& path);

private:
    std::string* text_;
};
