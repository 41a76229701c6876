#include "platform/paths/VersionResource.h"

#include <cstring>
#include <elf.h>
#include <fstream>
#include <string>
#include <vector>

namespace {

template <typename T>
bool readAt(std::ifstream& in, std::uint64_t offset, T* items, std::size_t count) {
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(reinterpret_cast<char*>(items), static_cast<std::streamsize>(sizeof(T) * count));
    return in.good();
}

} // namespace

std::optional<VersionStamp> VersionResource::read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    Elf64_Ehdr header;
    if (!in || !readAt(in, 0, &header, 1))
        return std::nullopt;
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_ident[EI_DATA] != ELFDATA2LSB ||
        header.e_shentsize != sizeof(Elf64_Shdr) || header.e_shnum == 0 ||
        header.e_shstrndx >= header.e_shnum)
        return std::nullopt;
    std::vector<Elf64_Shdr> sections(header.e_shnum);
    if (!readAt(in, header.e_shoff, sections.data(), sections.size()))
        return std::nullopt;
    const Elf64_Shdr& names = sections[header.e_shstrndx];
    // Section names are short; a name table larger than this is no table of this kind.
    constexpr std::uint64_t largestNameTable = 1 << 20;
    if (names.sh_size == 0 || names.sh_size > largestNameTable)
        return std::nullopt;
    std::string nameTable(names.sh_size, '\0');
    if (!readAt(in, names.sh_offset, nameTable.data(), nameTable.size()))
        return std::nullopt;
    nameTable.push_back('\0');
    for (const Elf64_Shdr& section : sections) {
        if (section.sh_type != SHT_NOTE || section.sh_name >= nameTable.size() ||
            std::strcmp(nameTable.c_str() + section.sh_name, sectionName) != 0 ||
            section.sh_size < sizeof(VersionNote))
            continue;
        VersionNote note;
        if (!readAt(in, section.sh_offset, &note, 1))
            return std::nullopt;
        if (note.nameSize != sizeof(note.name) || note.descriptionSize != sizeof(VersionStamp) ||
            note.type != productVersionType || std::memcmp(note.name, "Korvant", 8) != 0)
            return std::nullopt;
        return note.stamp;
    }
    return std::nullopt;
}
