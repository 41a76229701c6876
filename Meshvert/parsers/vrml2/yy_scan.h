#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace meshvert {

class VrmlParseContext;

// The VRML 2.0 lexer: a longest-match scanner whose rules follow the field type the parse
// context expects next, so that a whole field value, single or bracketed, is one call and one
// value token, its text left in the context's value text. Reads characters through readChar;
// this base reads standard input.
class yy_scan {
public:
    yy_scan(VrmlParseContext& context, int size);
    virtual ~yy_scan() = default;
    yy_scan(const yy_scan&) = delete;
    yy_scan& operator=(const yy_scan&) = delete;

    // The next token code (VrmlTokens.h), or kScannerAborted when a token outgrew the buffer.
    int nextToken();
    // Puts one character in front of the unread input.
    void putBack(int character);
    // The raw text of a node whose opening brace was the last token, through the brace that
    // balances it (or the end of the input), braces counted wherever they stand. That closing
    // brace stays unread, so that the node ends as an empty one; with `keep` the whole text
    // stays unread, to be scanned as well.
    std::string readNodeBody(bool keep = false);

    // The line reported in messages, from 1.
    int line() const { return line_; }
    std::string_view tokenText() const { return std::string_view(buffer_).substr(0, tokenEnd_); }

    // The next input character (0 to 255) or -1 at the end of the input.
    virtual int readChar();
    virtual void reportError(std::string_view message);
    // Writes a character that no rule takes.
    virtual void echoChar(int character);
    // Ends the current call with kScannerAborted.
    virtual void abort(std::string_view message);

protected:
    VrmlParseContext& context_;
    bool aborted_ = false;

private:
    struct Match {
        int rule = -1;
        std::size_t length = 0;
    };

    int peek(std::size_t index);
    // The next character of the text read again, else of the input.
    int nextInput();
    void dropToken();
    void offer(Match& best, int rule, std::size_t length) const;
    bool overflowAborts();

    // Pattern matchers: the length of the longest text from index `at` the pattern takes, or 0.
    std::size_t keywordOrIdentifier(int& token);
    std::size_t separators(std::size_t at);
    // Skips separators at the start of the input; true when there were any.
    bool skipSeparators();
    void dropCharacter();
    std::size_t literal(std::size_t at, std::string_view word);
    std::size_t integer(std::size_t at);
    std::size_t real(std::size_t at);
    std::size_t reals(std::size_t at, int count);
    std::size_t string(std::size_t at);
    std::size_t imageHeader();
    std::size_t nullAfterSeparators();

    // One match in a mode: a token to return, or kGoOn when the call scans on.
    int scanInitial();
    int scanValue(int token, bool& pixelsFollow);
    int scanPixels();
    int scanMultiple(int token);
    int scanNode(int token);

    std::FILE* input_ = stdin;
    std::FILE* output_ = stdout;
    int size_;
    std::string buffer_;
    // Text read ahead that is to be scanned again, from replayAt_.
    std::string replay_;
    std::size_t replayAt_ = 0;
    std::size_t tokenEnd_ = 0;
    int line_ = 1;
    bool overflow_ = false;
};

} // namespace meshvert
