/*
 * Opens a file, lets a reader parse it into a node tree and hands the root to the caller with one
 * reference taken.
 */
#include "Meshvert/parsers/vrml1/QvFileReading.h"

#include "Meshvert/parsers/vrml1/QvGroup.h"
#include "Meshvert/parsers/vrml1/QvNodeReading.h"
#include "Meshvert/parsers/vrml1/QvReader.h"

#include <cstdio>
#include <memory>

namespace meshvert {

QvGroup* readVrml1Scene(const std::string& path) {
    // Closes the file on every return; declared before the reader, it outlives the reader that
    // uses it.
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "r"),
                                                               std::fclose);
    if (!file) {
        std::fprintf(stderr, "Error: opening file %s.\n", path.c_str());
        return nullptr;
    }
    QvReader reader;
    reader.setFile(file.get());
    QvGroup* root = readScene(reader);
    root->addReference();
    return root;
}

} // namespace meshvert
