// An interned name of the VRML 1.0 reader: field, type, enumeration and node names are atoms,
// so two names are the same exactly when their atoms are. Atoms live until the process ends.
#pragma once

#include <cstdint>
#include <string_view>

namespace meshvert {

class QvAtom {
public:
    // The empty name.
    QvAtom();

    static QvAtom intern(std::string_view text);
    // The text without its leading and trailing white space.
    static QvAtom internTrimmed(std::string_view text);
    // Each character's signed value XORed in at shifts 0, 5, 10, … wrapping past 24.
    static std::uint32_t hashOf(std::string_view text);

    const char* text() const { return text_; }
    std::string_view view() const { return text_; }
    bool isEmpty() const { return text_[0] == '\0'; }
    // The identity as a hash-table key.
    std::uintptr_t key() const { return reinterpret_cast<std::uintptr_t>(text_); }

    friend bool operator==(QvAtom a, QvAtom b) { return a.text_ == b.text_; }

private:
    explicit QvAtom(const char* text) : text_(text) {}

    const char* text_;
};

} // namespace meshvert
