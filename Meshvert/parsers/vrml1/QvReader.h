// The input of the VRML 1.0 reader: characters and tokens of one file for the field and node
// readers. It checks the header line once, skips white space and "#" comments, counts lines,
// reads identifiers, strings and numbers, takes one word back, keeps the names given with
// "DEF", and reports read errors with the line they were noticed at.
#pragma once

#include "Meshvert/parsers/vrml1/QvAtom.h"
#include "Meshvert/parsers/vrml1/QvHashTable.h"
#include "Meshvert/parsers/vrml1/QvText.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace meshvert {

class QvNode;

class QvReader {
public:
    // The character value that stands for no character: stored when input ends, never given back.
    static constexpr char noCharacter = static_cast<char>(255);

    QvReader();

    // Reads the stream from its current position; the stream stays the caller's.
    void setFile(std::FILE* file);

    bool readChar(char& c);
    void unreadChar(char c);
    // The word becomes the next input; a word not yet read is replaced.
    void putBack(std::string_view word);

    // End of input is success; a failed header check is not.
    bool skipSpace();
    bool readNonSpace(char& c);
    // The empty atom when the next character cannot start an identifier.
    bool readIdentifier(QvAtom& name);
    bool readString(QvText& text);
    bool readNameString(QvAtom& name);
    bool readInt(std::int32_t& value);
    bool readUInt(std::uint32_t& value);
    bool readShort(std::int16_t& value);
    bool readFloat(float& value);
    // The rest of a node body, up to the brace that closes it.
    void skipToClosingBrace();

    void addDefinition(QvAtom name, QvNode* node);
    QvNode* findDefinition(QvAtom name) const;

    void reportReadError(const char* format, ...) __attribute__((format(printf, 2, 3)));
    static void reportError(const char* location, const char* format, ...)
        __attribute__((format(printf, 2, 3)));

    int line() const { return line_; }
    float version() const { return version_; }
    bool headerOk() const { return headerOk_; }

    // Set at the start of a read: the first "~" given as a field value is reported.
    bool tildeNoticePending() const { return tildeNotice_; }
    void setTildeNoticePending(bool pending) { tildeNotice_ = pending; }

    // The nodes whose bodies are being read, outermost first: a "USE" of one of them would make
    // a node its own descendant, and the depth bounds the nesting of the reading.
    std::vector<QvNode*>& nodesBeingRead() { return nodesBeingRead_; }
    // Counts the nodes that a "USE" adds to the tree, a copy of its subtree; false, counting
    // nothing, when they would pass the bound, which keeps every walk of the tree short (a file
    // of a few lines can otherwise reuse nodes that reuse nodes to billions of copies).
    bool admitExpandedNodes(std::int64_t count);
    static constexpr std::int64_t mostExpandedNodes = std::int64_t{1} << 24;

private:
    bool readFileChar(char& c);
    bool checkHeader();
    bool runHeaderCheckOnce();
    bool readDigits(std::string& text, bool hexadecimal);
    bool readIntegerText(bool withSign);
    static bool isIdentifierStart(char c);
    static bool isIdentifierChar(char c);

    std::FILE* file_ = stdin;
    std::array<char, 4096> buffer_{};
    std::size_t bufferPos_ = 0;
    std::size_t bufferEnd_ = 0;
    // Characters given back to the file, the last one given back at the end.
    std::string unread_;

    int line_ = 1;
    float version_ = 1.0f;
    bool headerRead_ = false;
    bool headerOk_ = true;
    QvHashTable<QvNode> definitions_{251};
    QvText pushBack_;
    int pushBackPos_ = -1;
    bool tildeNotice_ = false;
    // Gathers one identifier or number at a time.
    std::string scratch_;
    std::vector<QvNode*> nodesBeingRead_;
    std::int64_t expandedNodes_ = 0;
};

} // namespace meshvert
