#include "platform/codepage/CodePageConverter.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace {

// The one place where code page numbers meet iconv's names.
std::string iconvName(std::uint32_t codePage) {
    switch (codePage) {
    case CodePageConverter::systemCodePage:
        return "WINDOWS-1252";
    case CodePageConverter::utf16:
        return "UTF-16LE";
    case 1201:
        return "UTF-16BE";
    case 20127:
        return "ASCII";
    case CodePageConverter::utf8:
        return "UTF-8";
    }
    if (codePage >= 28591 && codePage <= 28605)
        return "ISO-8859-" + std::to_string(codePage - 28590);
    return "CP" + std::to_string(codePage);
}

// What is stepped over when input cannot be converted: one unit of the source.
std::size_t unitSize(std::uint32_t codePage) {
    return codePage == CodePageConverter::utf16 || codePage == 1201 ? 2 : 1;
}

const auto failed = reinterpret_cast<iconv_t>(-1);
const auto failedCount = static_cast<std::size_t>(-1);

// U+FFFD in the target code page, or '?' where it has none.
std::string replacementIn(const std::string& target) {
    iconv_t descriptor = iconv_open(target.c_str(), "UTF-8");
    if (descriptor == failed)
        return "?";
    std::string result = "?";
    for (const char* candidate : {"\xEF\xBF\xBD", "?"}) {
        char source[4];
        char converted[8];
        std::strcpy(source, candidate);
        char* in = source;
        std::size_t inLeft = std::strlen(source);
        char* out = converted;
        std::size_t outLeft = sizeof converted;
        iconv(descriptor, nullptr, nullptr, nullptr, nullptr);
        if (iconv(descriptor, &in, &inLeft, &out, &outLeft) != failedCount &&
            iconv(descriptor, nullptr, nullptr, &out, &outLeft) != failedCount) {
            result.assign(converted, out);
            break;
        }
    }
    iconv_close(descriptor);
    return result;
}

struct Conversion {
    iconv_t descriptor;
    std::string replacement;
    std::size_t sourceUnit;
};

// Where the converted bytes go: into the caller's output, or only counted.
class Sink {
public:
    Sink(char* output, std::size_t capacity)
        : start_(output), next_(output), left_(capacity), counting_(false) {}
    Sink() : start_(scratch_), next_(scratch_), left_(sizeof scratch_), counting_(true) {}
    Sink(const Sink&) = delete;
    Sink& operator=(const Sink&) = delete;

    char** next() { return &next_; }
    std::size_t* left() { return &left_; }
    // The output is full: a counting sink empties its scratch area; false for a real output.
    bool makeRoom() {
        if (!counting_)
            return false;
        counted_ += next_ - start_;
        next_ = start_;
        left_ = sizeof scratch_;
        return true;
    }
    bool put(const std::string& bytes) {
        if (counting_) {
            counted_ += bytes.size();
            return true;
        }
        if (left_ < bytes.size())
            return false;
        std::memcpy(next_, bytes.data(), bytes.size());
        next_ += bytes.size();
        left_ -= bytes.size();
        return true;
    }
    std::size_t size() const { return counted_ + (next_ - start_); }

private:
    char scratch_[256];
    char* start_;
    char* next_;
    std::size_t left_;
    std::size_t counted_ = 0;
    bool counting_;
};

// Converts the input into the sink; false when a real output runs full.
bool run(const Conversion& conversion, const void* input, std::size_t size, Sink& sink) {
    iconv(conversion.descriptor, nullptr, nullptr, nullptr, nullptr);
    auto* in = static_cast<char*>(const_cast<void*>(input));
    std::size_t inLeft = size;
    for (;;) {
        // With the input used up, one more call writes what a stateful encoding still holds.
        char** source = inLeft ? &in : nullptr;
        if (iconv(conversion.descriptor, source, source ? &inLeft : nullptr, sink.next(),
                  sink.left()) != failedCount) {
            if (!source)
                return true;
            continue;
        }
        if (errno == E2BIG) {
            if (!sink.makeRoom())
                return false;
            continue;
        }
        // EILSEQ or EINVAL: an invalid or incomplete sequence.
        std::size_t skipped = std::min(conversion.sourceUnit, inLeft);
        in += skipped;
        inLeft -= skipped;
        if (!sink.put(conversion.replacement))
            return false;
    }
}

// Opened conversions, kept for the process; iconv descriptors are not shareable between
// threads, so each is used under the lock.
class Conversions {
public:
    ~Conversions() {
        for (auto& entry : opened_)
            if (entry.second)
                iconv_close(entry.second->descriptor);
    }

    template <typename Use> auto with(std::uint32_t from, std::uint32_t to, Use use) {
        std::lock_guard lock(mutex_);
        return use(find(from, to));
    }

private:
    const Conversion* find(std::uint32_t from, std::uint32_t to) {
        auto [entry, added] = opened_.try_emplace({from, to});
        if (added) {
            std::string target = iconvName(to);
            iconv_t descriptor = iconv_open(target.c_str(), iconvName(from).c_str());
            if (descriptor != failed)
                entry->second = Conversion{descriptor, replacementIn(target), unitSize(from)};
        }
        return entry->second ? &*entry->second : nullptr;
    }

    std::mutex mutex_;
    std::map<std::pair<std::uint32_t, std::uint32_t>, std::optional<Conversion>> opened_;
};

Conversions& conversions() {
    static Conversions instance;
    return instance;
}

} // namespace

bool CodePageConverter::isSupported(std::uint32_t codePage) {
    auto opened = [](const Conversion* conversion) { return conversion != nullptr; };
    return conversions().with(codePage, utf8, opened) && conversions().with(utf8, codePage, opened);
}

std::optional<std::size_t> CodePageConverter::convert(std::uint32_t from, std::uint32_t to,
                                                      const void* input, std::size_t size,
                                                      void* output, std::size_t capacity) {
    return conversions().with(from, to, [&](const Conversion* conversion) {
        Sink sink(static_cast<char*>(output), capacity);
        if (conversion && !run(*conversion, input, size, sink))
            return std::optional<std::size_t>();
        return std::optional<std::size_t>(sink.size());
    });
}

std::size_t CodePageConverter::measure(std::uint32_t from, std::uint32_t to, const void* input,
                                       std::size_t size) {
    return conversions().with(from, to, [&](const Conversion* conversion) {
        Sink sink;
        if (conversion)
            run(*conversion, input, size, sink);
        return sink.size();
    });
}
