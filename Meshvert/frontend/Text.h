// The converter's narrow text: configuration names and values, file names and output lines.
// Copies are independent values (std::string underneath); indexes are byte positions and -1
// means not found. Searches step over whole multibyte characters (MultibyteChars.h).
#pragma once

#include "Meshvert/frontend/Vec.h"

#include <iosfwd>
#include <string>

namespace meshvert {

class Text {
public:
    Text() = default;
    Text(const char* s);
    // Room for capacity characters, empty.
    explicit Text(int capacity);
    Text(const Text&) = default;
    Text(Text&& other) noexcept;
    Text& operator=(const Text&) = default;
    Text& operator=(Text&& other) noexcept;
    Text& operator=(const char* s);

    void assign(const char* s, int count);
    void copyFrom(const Text& other) { *this = other; }
    void swap(Text& other) noexcept;

    const char* c_str() const;
    int length() const;
    bool isEmpty() const { return length() == 0; }
    bool isBlank() const;
    bool contains(char c) const;
    int find(char c, int start = 0) const;
    int find(const char* s, int start = 0) const;
    int findLast(char c) const;
    int findLast(const char* s) const;
    int findLast(const Text& s) const { return findLast(s.c_str()); }
    // False when the range leaves the text; a negative count takes the rest.
    bool substring(Text& out, int position, int count) const;
    // The runs between separators; adjacent, leading and trailing separators give nothing.
    void split(Vec<Text>& out, const char* separators) const;
    void split(Vec<Text>& out, char separator) const;

    void append(const char* s, int count = -1);
    Text& operator+=(const char* s);
    Text& operator+=(const Text& s) { return *this += s.c_str(); }
    Text& operator+=(char c);
    Text& operator+=(int value);
    Text& operator+=(long value);
    Text& operator+=(unsigned long value);
    Text& operator+=(float value);
    Text& operator+=(double value);
    bool format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void insert(const char* s, int position, int count = -1);
    bool remove(int position, int count);
    bool replace(const char* s, int position, int count);
    // Every character of the set becomes fill; a NUL fill removes them.
    void replaceChars(const char* set, char fill);
    void removeSpacesAndParentheses() { replaceChars(" ()", '\0'); }
    // Drops blanks and punctuation but the underscore; a leading digit gets an "_" before it.
    void makeIdentifier();
    void toLower();
    void toUpper();
    void clear();
    // The characters for writing, with room for count characters and the terminator; the
    // length is taken anew from the terminator written.
    char* buffer(int count);

    friend bool operator==(const Text& a, const Text& b) { return a.str() == b.str(); }
    friend bool operator==(const Text& a, const char* b) { return a.str() == (b ? b : ""); }

private:
    std::string& str();
    const std::string& str() const;
    void changeCase(bool upper);

    // Written through buffer(): the characters end at the first NUL, found when next asked.
    mutable std::string chars_;
    mutable bool lengthUnknown_ = false;
};

// One line; the line feed is skipped. An empty line leaves the stream failed.
std::istream& operator>>(std::istream& in, Text& text);
std::ostream& operator<<(std::ostream& out, const Text& text);

} // namespace meshvert
