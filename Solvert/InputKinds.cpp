/*
 * Finds a file's kind by comparing the last extension of its name with a fixed table, and tells
 * from the kind whether a translation has to come first.
 */
#include "Solvert/InputKinds.h"

#include "Solvert/TextRules.h"

#include <array>
#include <filesystem>

namespace {

struct KindExtension {
    const char* extension;
    int kind;
};

constexpr std::array<KindExtension, 14> kindExtensions{{
    {".x_t", InputKind::textXt},
    {".xmt_txt", InputKind::textXt},
    {".igs", InputKind::iges},
    {".iges", InputKind::iges},
    {".stp", InputKind::step},
    {".step", InputKind::step},
    {".model", InputKind::catia4},
    {".exp", InputKind::catia4},
    {".x_b", InputKind::binaryXt},
    {".xmt_bin", InputKind::binaryXt},
    {".asm", InputKind::dravex},
    {".par", InputKind::dravex},
    {".psm", InputKind::dravex},
    {".Prodxml", InputKind::productXml},
}};

} // namespace

int inputKindOf(const std::string& path) {
    // Only the file name is searched, so a dot in a folder counts for nothing: "/parts.stp/gear"
    // has no extension and is unknown.
    const std::string name = std::filesystem::path(path).filename().string();
    const std::string::size_type dot = name.rfind('.');
    if (dot == std::string::npos)
        return InputKind::unknown;
    // The dot stays in the extension, as in the table: "gear.v2.STP" gives ".STP", which matches
    // ".step"'s shorter form and yields the STEP kind.
    const std::string extension = name.substr(dot);
    for (const KindExtension& entry : kindExtensions)
        if (equalIgnoringCase(extension, entry.extension))
            return entry.kind;
    return InputKind::unknown;
}

bool goesStraightToJt(int kind) {
    return kind == InputKind::textXt || kind == InputKind::dravex || kind == InputKind::productXml;
}
