// The load protocol: while a model is read, the notes that its readers print on the console go
// also into the file "QuandrelKorvant.log" in the user's temporary folder, in UTF-8 with a
// byte-order mark. The first note of a load opens the file afresh; one that cannot be opened
// leaves the notes on the console, and the next note tries again. At the end of a load that
// wrote notes the user is told where the file is, and with message boxes it is opened for
// reading. User-interface thread only.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <filesystem>

class KORVANT_CORE_API LoadProtocol {
public:
    static constexpr std::uint32_t inconsistenciesMessage = 8821;
    static constexpr const char* fileName = "QuandrelKorvant.log";

    // A load under way while it lives: armed at construction, ended at destruction, when the
    // user is told of the notes if `tellUser` is set. A load within another is part of it.
    class Load {
    public:
        explicit Load(bool tellUser);
        ~Load();
        Load(const Load&) = delete;
        Load& operator=(const Load&) = delete;

    private:
        bool tellUser_;
        bool inner_;
    };

    static bool armed();
    // The text (and a line end when asked) into the protocol while a load is under way.
    static void write(const char* text, bool lineEnd);
    static void write(const char16_t* text, bool lineEnd);
    // The file of the last load that wrote notes; empty before.
    static const std::filesystem::path& path();
};
