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
    // Why the file did not open: for a batch run to end with a code that says so.
    enum class Failure {
        none,
        notFound,
        unreadable, // there, but the system refuses to read it
        damaged,    // read, but no model or object this version can take
    };

    // With a failure the first one reported goes there; it stays none when the open was
    // declined or cancelled.
    explicit OpenErrorReport(std::string* text, Failure* failure = nullptr)
        : text_(text), failure_(failure) {
        if (failure_)
            *failure_ = Failure::none;
    }

    bool wantsText() const { return text_ != nullptr; }
    // Always false, for the caller to answer.
    bool fail(ResMessage message, Failure failure = Failure::damaged);
    // A failure that another report already told: only its kind, unless one came first.
    void noteFailure(Failure failure);

    // The reader's open status as its message; true when the file opened. A password the user
    // did not give is no error to show.
    bool openStatus(int status, const std::filesystem::path& path, const CompressedStream& stream);

    static MsgArg pathArgument(const std::filesystem::path& path);

private:
    std::string* text_;
    Failure* failure_;
};
