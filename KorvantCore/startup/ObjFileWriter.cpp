/*
 * Formats text at a cursor that runs through a ring of chunks, while a second thread compresses
 * the filled chunks in the same order. A writer serves one text: open puts the header into the
 * ring and starts the thread, the write calls append, and close hands over the rest and joins the
 * thread. The counters and flags the two sides share are guarded by one mutex; the chunk bytes are
 * not, because a chunk belongs to the thread from its hand-over until it is counted as compressed.
 * Formatting helpers advance the cursor freely, and check then moves on to the next chunk.
 */
#include "KorvantCore/startup/ObjFileWriter.h"

#include "KorvantCore/startup/CompressedStream.h"
#include "KorvantCore/startup/KeywordTextUse.h"
#include "KorvantCore/util/Progress.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

namespace {

constexpr char hexDigits[] = "0123456789abcdef";
// Significant digits that bring every value back unchanged.
constexpr int doubleDigits = 17;
constexpr int floatDigits = 9;

// The encoding of packed blocks and pixel rows: 24 bits as four bytes of 6 bits from 48 on.
void putSixBitGroups(char* out, std::uint32_t value) {
    // The lowest 6 bits come first, so 65 becomes the groups 1, 1, 0, 0 and is written "1100".
    for (int i = 0; i < 4; ++i, value >>= 6)
        out[i] = static_cast<char>((value & 0x3F) + 48);
}

} // namespace

// What the two threads share. It is held by pointer because the running thread keeps its address,
// so it may go only after the join in close.
struct ObjFileWriter::Worker {
    CompressedStream stream;
    std::mutex mutex;
    std::condition_variable work;  // a chunk was handed over, or the writer closes
    std::condition_variable space; // the thread has compressed a chunk
    int filled = 0;                // chunks handed over and not yet compressed
    char* consumer = nullptr;      // the chunk the thread compresses next
    bool closing = false;
    std::size_t finalLength = 0; // of the last, partly filled chunk
    // The stream could not be written, or the thread ended by an exception; from then on the
    // text goes nowhere and close reports the failure.
    bool failed = false;
    std::thread thread;

    void run(char* ring);
};

ObjFileWriter::ObjFileWriter(std::string_view magic)
    : storage_(std::make_unique<char[]>(ringChunks * chunkSize + overflowSize)), magic_(magic) {
    ring_ = storage_.get();
    cursor_ = ring_;
    chunkEnd_ = ring_ + chunkSize;
    KeywordTextUse::claimForeground();
}

// Closing here also gives back the foreground claim of the constructor, but the result is lost; a
// caller that needs to know whether the text was written calls close itself.
ObjFileWriter::~ObjFileWriter() {
    if (!closed_)
        close();
}

bool ObjFileWriter::open(const std::filesystem::path& path, std::string_view streamName,
                         const SigningValue::Value* signingValue, const AES_Password* key) {
    if (worker_ || closed_)
        return false;
    // Kept local until the stream is open, so that a failed open leaves the writer unopened and
    // open may be called again.
    auto worker = std::make_unique<Worker>();
    if (!worker->stream.openForWriting(path, streamName, signingValue, key)) {
        worker->stream.releaseStorage();
        return false;
    }
    worker_ = std::move(worker);
    put(magic_);
    put("\nVersion: ");
    put(version_);
    if (commonVersion_[0] != 0) {
        put(" Common: ");
        for (int i = 0; i < 4; ++i) {
            if (i > 0)
                put('.');
            putInt(commonVersion_[i]);
        }
    }
    put('\n');
    check();
    // Set before the thread starts, so no lock is needed; afterwards only the thread moves it.
    worker_->consumer = ring_;
    worker_->thread = std::thread(&Worker::run, worker_.get(), ring_);
    return true;
}

// Compresses chunks in ring order until the writer closes, then the partly filled last one. The
// lock is released during compression so that the caller can go on formatting, and the chunk stays
// counted in filled until it is done, which keeps the caller from overwriting it.
void ObjFileWriter::Worker::run(char* ring) {
    char* const ringEnd = ring + ringChunks * chunkSize;
    try {
        std::unique_lock lock(mutex);
        for (;;) {
            work.wait(lock, [&] { return filled > 0 || closing; });
            // Reached with nothing filled only when closing; chunks still waiting at that moment
            // are compressed first.
            if (filled == 0)
                break;
            char* chunk = consumer;
            lock.unlock();
            stream.deflateChunk(reinterpret_cast<std::uint8_t*>(chunk), chunkSize);
            lock.lock();
            consumer = chunk + chunkSize == ringEnd ? ring : chunk + chunkSize;
            --filled;
            space.notify_one();
        }
        std::size_t length = finalLength;
        lock.unlock();
        // With every full chunk done, consumer stands at the chunk the caller was filling. Its
        // length may be 0, when the text ended exactly at a chunk's end.
        stream.deflateChunk(reinterpret_cast<std::uint8_t*>(consumer), length);
        failed = !stream.finish();
    } catch (...) {
        stream.releaseStorage();
        std::lock_guard lock(mutex);
        failed = true;
        space.notify_one(); // a caller waiting for room must not wait for a thread that is gone
    }
}

// Expects the cursor at or past chunkEnd_. It moves the cursor's chunk on before handing over the
// filled one, and may block until the thread has caught up.
void ObjFileWriter::flushChunk() {
    if (!worker_) {
        // Not open: nothing is written, the text is dropped.
        cursor_ = ring_;
        chunkEnd_ = ring_ + chunkSize;
        return;
    }
    std::unique_lock lock(worker_->mutex);
    if (chunkEnd_ == ring_ + ringChunks * chunkSize) {
        // At most 15 chunks wait, so the first one is free for what ran over the last.
        std::size_t over = static_cast<std::size_t>(cursor_ - chunkEnd_);
        // With 5 bytes past the last chunk, those 5 move to the ring's start and the cursor
        // continues at ring_ + 5.
        std::memcpy(ring_, chunkEnd_, over);
        cursor_ = ring_ + over;
        chunkEnd_ = ring_ + chunkSize;
    } else {
        // What ran over already stands at the start of the next chunk, so only the end moves.
        chunkEnd_ += chunkSize;
    }
    // The cursor has moved on by now, so callers can keep writing into the ring although nobody
    // empties it.
    if (worker_->failed)
        return;
    ++worker_->filled;
    worker_->work.notify_one();
    // Returns with at most 14 chunks waiting: with the one being filled and one for what runs over
    // its end, that makes the 16 of the ring. After a failure there is no thread to wait for.
    worker_->space.wait(lock, [&] { return worker_->filled < ringChunks - 1 || worker_->failed; });
}

bool ObjFileWriter::close() {
    if (closed_)
        return false;
    closed_ = true;
    bool written = false;
    if (worker_) {
        put('\n');
        // Brings the cursor below chunkEnd_, so that the final length computed next is less than a
        // whole chunk.
        check();
        {
            std::lock_guard lock(worker_->mutex);
            worker_->closing = true;
            worker_->finalLength = static_cast<std::size_t>(cursor_ - (chunkEnd_ - chunkSize));
        }
        worker_->work.notify_one();
        worker_->thread.join();
        // After the join the thread's results can be read without the lock.
        status_ = worker_->stream.status();
        if (worker_->failed && status_ == CompressedStream::busy)
            status_ = CompressedStream::ioFailed; // the thread ended by an exception
        written = !worker_->failed && status_ == CompressedStream::ended;
        worker_.reset();
    }
    resetObjectNumbers();
    KeywordTextUse::releaseForeground();
    return written && !refused_;
}

int ObjFileWriter::objectNumber(const Object* object) {
    if (!object)
        return 0;
    // Numbers are the map's size plus one, so they run without gaps and 0 stays free for null.
    // Clearing the map starts again at 1.
    auto next = static_cast<int>(objectNumbers_.size()) + 1;
    const auto [entry, added] = objectNumbers_.try_emplace(object, next);
    if (added && progressShift_ >= 0) {
        // With a shift of 4, object 40 gives position 2; the cap at 255 keeps the value within a
        // byte when more objects come than expected. The bar is touched only when the position
        // changes.
        const int position = std::min(next >> progressShift_, 255);
        if (position != getProgressPosition())
            setProgressPercent(static_cast<std::uint8_t>(position));
    }
    return entry->second;
}

void ObjFileWriter::showProgressFor(std::uint64_t objects) {
    progressShift_ = initProgressScale(objects);
}

std::string ObjFileWriter::versionText() {
    return std::to_string(formatMajorVersion) + "." + std::to_string(ProductVersion::minor) + "." +
           std::to_string(ProductVersion::patch) + "." + std::to_string(ProductVersion::build);
}

// Formatting

void ObjFileWriter::put(std::string_view bytes) {
    while (!bytes.empty()) {
        // Makes sure of at least one free byte, so every pass advances. A text may be longer than
        // a chunk: 70000 bytes from the start of a chunk go out as 32768, 32768 and 4464. The
        // cursor may end exactly at chunkEnd_, which is left to the next check.
        check();
        std::size_t part = std::min(bytes.size(), static_cast<std::size_t>(chunkEnd_ - cursor_));
        std::memcpy(cursor_, bytes.data(), part);
        cursor_ += part;
        bytes.remove_prefix(part);
    }
}

void ObjFileWriter::putInt(std::int64_t value) {
    // The longest 64-bit value takes 20 characters with its sign, so 24 are enough and the result
    // needs no error check.
    cursor_ = std::to_chars(cursor_, cursor_ + 24, value).ptr;
}

void ObjFileWriter::putHex(std::uint64_t value) {
    cursor_ = std::to_chars(cursor_, cursor_ + 24, value, 16).ptr;
}

void ObjFileWriter::putReal(double value, int precision) {
    if (std::isinf(value)) {
        put(value < 0 ? "-i" : "i");
    } else if (std::isnan(value)) {
        // A token of its own, so that NaN does not read back as a number, signed as it prints.
        put(std::signbit(value) ? "-NaN" : "NaN");
    } else {
        cursor_ =
            std::to_chars(cursor_, cursor_ + 32, value, std::chars_format::general, precision).ptr;
    }
}

void ObjFileWriter::writeKeyword(std::string_view keyword) {
    put('\n');
    put(keyword);
    check();
}

void ObjFileWriter::beginBlock(std::string_view keyword) {
    writeKeyword(keyword);
    put(" {");
    check();
}

void ObjFileWriter::beginNumberedBlock(std::string_view keyword, int number) {
    writeKeyword(keyword);
    put(' ');
    putInt(number);
    put(" {");
    check();
}

void ObjFileWriter::endBlock() {
    put("\n}");
    check();
}

void ObjFileWriter::writeInt(int value) {
    putInt(value);
}

void ObjFileWriter::writeSpacedInt(int value) {
    put(' ');
    putInt(value);
    check();
}

void ObjFileWriter::writeSpacedInt64(std::int64_t value) {
    put(' ');
    putInt(value);
    check();
}

void ObjFileWriter::writeSpacedHex(std::uint32_t value) {
    put(' ');
    putHex(value);
    check();
}

void ObjFileWriter::writeSpacedChar(char byte) {
    put(' ');
    put(byte);
    check();
}

void ObjFileWriter::writeDoubleValue(double value) {
    putReal(value, doubleDigits);
}

void ObjFileWriter::writeFloatValue(float value) {
    putReal(value, floatDigits);
}

void ObjFileWriter::writeKeyedDouble(std::string_view keyword, double value) {
    writeKeyword(keyword);
    writeSpacedDouble(value);
}

void ObjFileWriter::writeSpacedDouble(double value) {
    put(' ');
    putReal(value, doubleDigits);
    check();
}

void ObjFileWriter::writeSpacedFloat(float value) {
    put(' ');
    putReal(value, floatDigits);
    check();
}

void ObjFileWriter::writeBool(bool value) {
    put(value ? " True" : " False");
    check();
}

void ObjFileWriter::writeObjectRef(const Object* object) {
    put(' ');
    putHex(static_cast<std::uint32_t>(objectNumber(object)));
    check();
}

// Only the quote and the backslash are escaped, so a"b is written as "a\"b"; line breaks pass
// unchanged. An empty text gives "", which keeps it apart from null.
void ObjFileWriter::writeString(const char* text) {
    put(' ');
    if (!text) {
        put('0');
        check();
        return;
    }
    put('"');
    check();
    for (; *text; ++text) {
        if (*text == '"' || *text == '\\')
            put('\\');
        put(*text);
        // Checked for each character because a text can be far longer than the overflow area.
        check();
    }
    put('"');
    check();
}

void ObjFileWriter::writeWideString(const char16_t* text) {
    put(' ');
    if (!text) {
        put('0');
        check();
        return;
    }
    put('\x93');
    check();
    for (; *text; ++text) {
        char16_t c = *text;
        // One byte is enough below 255, except for 0x94, which would end the string. 255 itself is
        // escaped because that byte introduces the longer form.
        if (c < 255 && c != 0x94) {
            put(static_cast<char>(c));
        } else {
            put('\xFF');
            // The 16 bits are split into 6, 5 and 5 from the lowest up: 0x20AC gives 44, 2 and 4,
            // written as "\24" after the 0xFF byte. Each half of a surrogate pair is escaped
            // separately.
            put(static_cast<char>((c & 0x3F) + 48));
            put(static_cast<char>(((c >> 6) & 0x1F) + 48));
            put(static_cast<char>((c >> 11) + 48));
        }
        check();
    }
    put('\x94');
    check();
}

void ObjFileWriter::writeIntPair(int a, int b) {
    put(" (");
    putInt(a);
    put(',');
    putInt(b);
    put(')');
    check();
}

void ObjFileWriter::writeDoublePair(double a, double b) {
    put(" (");
    putReal(a, doubleDigits);
    put(':');
    putReal(b, doubleDigits);
    put(')');
    check();
}

void ObjFileWriter::writePoint3(double x, double y, double z) {
    put(" (");
    putReal(x, doubleDigits);
    put(',');
    putReal(y, doubleDigits);
    // A zero z is left out, so (1, 2, 0) is written " (1,2)" and a reader has to take a missing
    // third value as 0.
    if (z != 0) {
        put(',');
        putReal(z, doubleDigits);
    }
    put(')');
    check();
}

void ObjFileWriter::writeFloatPointInt(const FloatPointInt& point) {
    put(" (");
    putReal(point.x, floatDigits);
    put(',');
    putReal(point.y, floatDigits);
    if (point.n != 0) {
        put(',');
        putInt(point.n);
    }
    put(')');
    check();
}

void ObjFileWriter::writeIntQuad(int a, int b, int c, int d) {
    put(" (");
    putInt(a);
    for (int value : {b, c, d}) {
        put(',');
        putInt(value);
    }
    put(')');
    check();
}

void ObjFileWriter::writeColor(std::uint32_t color) {
    put(' ');
    // Within each byte the high digit comes first: 0x332211 gives "112233". Bits from 24 up are
    // ignored.
    for (int shift = 0; shift < 24; shift += 8) {
        put(hexDigits[(color >> (shift + 4)) & 0xF]);
        put(hexDigits[(color >> shift) & 0xF]);
    }
    check();
}

// A record whose bytes from 48 on are all zero takes the short form of 64 characters. Otherwise
// three characters holding bytes 54 and 55 precede 72 for the first 54 bytes. Even the long form
// fits the overflow area, so one check at the end is enough.
void ObjFileWriter::writePackedBlock(const PackedRecord& record) {
    put(' ');
    bool extended = false;
    for (std::size_t i = 48; i < record.size(); ++i)
        extended = extended || record[i] != 0;
    std::size_t length = 48;
    if (extended) {
        unsigned word = record[54] | record[55] << 8u;
        // The 16 bits go out as 4, 6 and 6: 0x1234 gives 0xC4, 'S' and '4'. The first character
        // lies from 0xC0 to 0xCF, above the 48 to 111 of the six-bit groups, which tells the two
        // forms apart.
        put(static_cast<char>((word & 0x0F) + 0xC0));
        put(static_cast<char>(((word >> 4) & 0x3F) + 48));
        put(static_cast<char>((word >> 10) + 48));
        length = 54;
    }
    for (std::size_t i = 0; i < length; i += 3, cursor_ += 4)
        putSixBitGroups(cursor_, record[i] << 16u | record[i + 1] << 8u | record[i + 2]);
    check();
}

void ObjFileWriter::writePixelRows(const std::uint8_t* pixels, int width, int rows) {
    if (width <= 0 || rows <= 0)
        return;
    put(' ');
    // Rounds the row up to a multiple of 4: a width of 5 has 15 bytes of pixels and a stride of
    // 16.
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
    for (int row = 0; row < rows; ++row) {
        const std::uint8_t* pixel = pixels + row * stride;
        for (int x = 0; x < width; ++x, pixel += 3) {
            // The pixel's first byte is the lowest here, unlike in writePackedBlock, where it is
            // the highest.
            putSixBitGroups(cursor_, pixel[0] | pixel[1] << 8u | pixel[2] << 16u);
            cursor_ += 4;
            check();
        }
    }
}

// Adds no blank, length or escape, so a reader must know from elsewhere how many bytes follow.
void ObjFileWriter::writeRaw(const void* bytes, std::size_t length) {
    put(std::string_view(static_cast<const char*>(bytes), length));
    check();
}
