// One read of a configuration file into its BlockFile's registrations: the header, then the
// blocks, whose values go to the blocks' callbacks. After a syntax error the unfinished entry
// (or statement) and the offending token are dropped and reading goes on.
#pragma once

#include "Meshvert/frontend/BlockFileScanner.h"

#include <string_view>
#include <vector>

namespace meshvert {

class BlockFile;
struct BlockDescriptor;
class FieldValue;

class BlockFileReader {
public:
    BlockFileReader(BlockFile& file, std::string_view input);

    // The read's result code.
    int read();

private:
    struct Level {
        BlockDescriptor* block = nullptr;
        void* handle = nullptr;
        // Inside an unregistered block: nothing below is looked up or reported.
        bool skipped = false;
    };

    bool readHeader();
    void readStatement();
    void readBlockBody();
    // Null after a syntax error (reported, its token dropped).
    FieldValue* readValue();
    FieldValue* readFloatVectors();
    FieldValue* readList();
    bool readFloatRow(std::vector<float>& row);

    void openBlock(const BlockFileToken& name, const std::string& objectName, bool objectForm);
    void* closeBlock();
    void deliver(const BlockFileToken& name, FieldValue* value);
    void deliverBare(const BlockFileToken& name);

    void advance() { token_ = scanner_.next(); }
    void syntaxError();
    void report(const char* message, int line);
    bool deeper();

    BlockFile& file_;
    BlockFileScanner scanner_;
    BlockFileToken token_;
    std::vector<Level> levels_;
    int depth_ = 0;
    // The input ended inside a statement, or the parser's stack ran out.
    bool stopped_ = false;
};

} // namespace meshvert
