/*
 * Parses keyword text while a second thread inflates it. The thread fills a ring of chunks, each
 * closed by a zero byte, and the parsing side walks a cursor through them, giving chunks back as
 * it leaves them. A zero under the cursor therefore means the end of a chunk, the end of the text
 * or damage, and atZero decides which. Keywords are peeked first and consumed by whoever
 * recognises them, after which the value readers take over. An error moves the cursor to an empty
 * text, so later reads yield zeros and loops end.
 */
#include "KorvantCore/startup/ObjFileReader.h"

#include "KorvantBase/HexDigit.h"
#include "KorvantBase/TextConversion.h"
#include "KorvantCore/startup/CompressedStream.h"
#include "KorvantCore/startup/KeywordTextUse.h"
#include "KorvantCore/startup/SavedObjectTable.h"
#include "KorvantCore/transport/NwWorker.h"
#include "KorvantCore/transport/Vehicle.h"
#include "KorvantCore/units/Goods.h"
#include "KorvantCore/units/Piece.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/Progress.h"

#include <algorithm>
#include <charconv>
#include <condition_variable>
#include <cstring>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>
#include <tuple>

namespace {

// The tail of the last chunk moves in front of the first one at the wrap-around; it is never
// longer than the longest look-ahead of a value (a packed block with its prefix).
constexpr std::size_t reserveSize = 128;
constexpr std::size_t slotSize = ObjFileReader::chunkSize + 1; // each chunk ends in a zero byte
// A number token, its optional blank and sign, and the byte that ends it.
constexpr std::size_t numberLookAhead = ObjFileReader::maxNumberLength + 3;

// Shared by all readers, since the lookup and registration functions work without a reader at
// hand.
SavedObjectTable liveObjects;
bool missingObjectRaised = false;
std::unordered_map<const Object*, Object*> copiedObjects;

bool isDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

bool isHexDigit(unsigned char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// A colour's byte reads any other character as 0.
int hexValue(unsigned char c) {
    // hexDigitValue is negative for a byte that is no hex digit, and the maximum turns that into
    // 0.
    return std::max(0, hexDigitValue(static_cast<char>(c)));
}

// A double on its own: every byte above ")" (blanks, line ends, parentheses and quotes end it).
bool isRealByte(unsigned char c) {
    return c > ')';
}

// A coordinate of a pair or point ends at its separator as well.
bool isCoordinateByte(unsigned char c) {
    return c > ')' && c != ',' && c != ':';
}

// A position of a sensor ends at its unit letter.
bool isSuffixedRealByte(unsigned char c) {
    // The e of an exponent lies below l and stays in the number, while letters from l upwards are
    // left for the caller: in 12.5m the token is 12.5.
    return c > ')' && c < 'l';
}

// None when the token begins no number at all.
template <class T> std::optional<T> parseReal(std::string_view token) {
    // An absent number counts as 0, unlike a token that holds something else, which gives no value
    // at all.
    if (token.empty())
        return 0;
    // Infinity is recognised by its i alone, either as the first byte or after a sign.
    if (token[0] == 'i')
        return std::numeric_limits<T>::infinity();
    if (token.size() > 1 && token[1] == 'i')
        return -std::numeric_limits<T>::infinity();
    T value = 0;
    auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    // Out of range for a float may still fit a double: -1e308 is read again as a double and
    // becomes minus infinity in the cast, 1e-60 becomes 0.
    if (error == std::errc::result_out_of_range) {
        double wide = 0;
        const std::string_view number(token.data(), end - token.data());
        if (std::from_chars(number.data(), number.data() + number.size(), wide).ec ==
            std::errc::result_out_of_range) {
            // Beyond the doubles: infinite when too large, as the nearest real is, and 0 when too
            // small.
            const std::size_t exponent = number.find_first_of("eE");
            // Only the exponent's sign tells too small from too large: 1e-400 gives 0, 1e400
            // infinity and -1e400 minus infinity.
            if (exponent != std::string_view::npos && number.substr(exponent + 1).starts_with('-'))
                return 0;
            return number.starts_with('-') ? -std::numeric_limits<T>::infinity()
                                           : std::numeric_limits<T>::infinity();
        }
        return static_cast<T>(wide);
    }
    if (error == std::errc::invalid_argument)
        return std::nullopt;
    return value;
}

} // namespace

void (*ObjFileReader::missingObjectHook)(int number) = nullptr;

// What the inflating thread and the parsing side share. The mutex guards the counts, the status
// and the flags; the chunk bytes need no lock, because a chunk belongs to the thread until
// producedCount passes it and to the parser until releasedCount does.
struct ObjFileReader::Worker {
    CompressedStream stream;
    std::mutex mutex;
    std::condition_variable produced; // a chunk is ready, or the stream has ended
    std::condition_variable released; // the parsing side gave chunks back, or closes
    std::uint64_t producedCount = 0;
    std::uint64_t releasedCount = 0; // chunks before this one are free again
    bool ended = false;              // the last chunk has been produced
    std::size_t lastValid = 0;       // text bytes in the last chunk
    bool stop = false;
    int status = CompressedStream::busy;
    // The source's bytes read when the last chunk was produced.
    std::uint64_t sourceBytes = 0;
    std::thread thread;

    void run(char* ring);
    bool isLast(std::uint64_t chunk) const { return ended && chunk + 1 == producedCount; }
};

void ObjFileReader::Worker::run(char* ring) {
    std::unique_lock lock(mutex);
    for (std::uint64_t number = 0;; ++number) {
        // Waits while all chunks of the ring are in use, so that unread text is not overwritten.
        released.wait(lock, [&] { return stop || producedCount - releasedCount < ringChunks; });
        if (stop)
            return;
        // Inflating runs without the lock so that the parser can go on with finished chunks. It
        // cannot touch this slot yet, since producedCount does not include it.
        lock.unlock();
        auto* chunk = reinterpret_cast<std::uint8_t*>(ring + (number % ringChunks) * slotSize);
        std::size_t valid = 0;
        int chunkStatus;
        try {
            valid = stream.inflateChunk(chunk, chunkSize);
            chunkStatus = stream.status();
        } catch (const std::exception&) {
            // An exception must not leave the thread. The chunk is zeroed and counts as the last
            // one with no valid bytes, so the parser meets a plain end and finds the failure in
            // the status.
            std::fill_n(chunk, chunkSize, 0);
            chunkStatus = CompressedStream::ioFailed;
        }
        // The parser relies on this byte to notice the chunk's end without comparing pointers for
        // each character. nextChunk may have overwritten the former one, so it is set anew each
        // time.
        chunk[chunkSize] = 0;
        // The source is this thread's while it runs: the count is taken here, handed over
        // under the lock.
        const std::uint64_t read = stream.bytesRead();
        lock.lock();
        sourceBytes = read;
        // Raised only now that the chunk is complete, because this count is what allows the parser
        // to read it.
        producedCount = number + 1;
        status = chunkStatus;
        // Any status but busy ends the stream, be it success or failure, and the number of valid
        // bytes then separates text from filling.
        if (chunkStatus != CompressedStream::busy) {
            ended = true;
            lastValid = valid;
        }
        produced.notify_one();
        if (ended)
            return;
    }
}

ObjFileReader::ObjFileReader(std::string_view magic, bool background)
    : storage_(std::make_unique<char[]>(reserveSize + ringChunks * slotSize)),
      worker_(std::make_unique<Worker>()), magic_(magic), background_(background) {
    // The ring starts behind the reserve, which leaves room in front of the first chunk for a tail
    // carried over at the wrap-around.
    ring_ = storage_.get() + reserveSize;
    cursor_ = ring_;
    chunkEnd_ = ring_ + chunkSize;
    if (background_)
        KeywordTextUse::claimBackground();
    else
        KeywordTextUse::claimForeground();
}

ObjFileReader::~ObjFileReader() {
    close();
}

// The reference into the worker ends with close(), so it must not be kept beyond that.
CompressedStream& ObjFileReader::stream() {
    if (worker_)
        return worker_->stream;
    // The worker and its source went with close(); a late caller gets a stream holding none.
    if (!closedStream_)
        closedStream_ = std::make_unique<CompressedStream>();
    return *closedStream_;
}

// Works once per reader: a running or closed one is refused. The total size is taken before the
// thread starts, since the stream is the thread's from then on. The header is parsed only after
// the first chunk has arrived.
int ObjFileReader::start() {
    if (!worker_ || worker_->thread.joinable())
        return CompressedStream::notKeywordText;
    // The bar of the progress window follows the source read by a foreground reader.
    if (!background_)
        progressShift_ = initProgressScale(worker_->stream.totalSize());
    worker_->thread = std::thread(&Worker::run, worker_.get(), ring_);
    {
        std::unique_lock lock(worker_->mutex);
        worker_->produced.wait(lock, [&] { return worker_->producedCount > 0; });
    }
    chunkNumber_ = 0;
    cursor_ = ring_;
    chunkEnd_ = ring_ + chunkSize;
    return readHeader() ? CompressedStream::opened : CompressedStream::notKeywordText;
}

// Can be called repeatedly; the destructor relies on that. It also empties the string buffers, so
// pointers returned by the string readers are invalid afterwards.
void ObjFileReader::close() {
    if (closed_)
        return;
    closed_ = true;
    if (worker_->thread.joinable()) {
        {
            std::lock_guard lock(worker_->mutex);
            // Set under the lock, as the thread could otherwise test the flag, miss the change and
            // then sleep through the notification.
            worker_->stop = true;
        }
        worker_->released.notify_one();
        worker_->thread.join();
    }
    // After the join nobody else uses the worker, so its results can be copied without the lock
    // before it is destroyed.
    finalStatus_ = worker_->status;
    finalTrusted_ = worker_->stream.trusted();
    refusedVersion_ = worker_->stream.refusedVersion();
    worker_.reset();
    endOfData_ = true;
    cursor_ = endOfText_;
    text_ = std::string();
    wideText_ = std::u16string();
    if (background_)
        KeywordTextUse::releaseBackground();
    else
        KeywordTextUse::releaseForeground();
}

int ObjFileReader::status() const {
    if (!worker_)
        return finalStatus_;
    std::lock_guard lock(worker_->mutex);
    return worker_->status;
}

bool ObjFileReader::trusted() const {
    if (!worker_)
        return finalTrusted_;
    std::lock_guard lock(worker_->mutex);
    // The stream is asked only once the end has been seen under the lock, because until then the
    // thread is still working on it.
    return worker_->ended && worker_->stream.trusted();
}

std::string ObjFileReader::versionText() {
    // If the header gave no major number, the version the stream refused is used instead, so that
    // a message can still name it.
    std::uint32_t refused = worker_ ? worker_->stream.refusedVersion() : refusedVersion_;
    if (major_ == 0 && refused != 0)
        std::tie(major_, minor_) = formatVersion(refused);
    return productVersionText(major_, minor_);
}

std::pair<int, int> ObjFileReader::formatVersion(std::uint32_t version) {
    // The major number sits in the upper 16 bits: 0x000F0002 gives 15 and 2.
    return {static_cast<int>(version >> 16), static_cast<int>(version & 0xFFFF)};
}

std::string ObjFileReader::productVersionText(int major, int minor) {
    // Product numbers run 4 behind the format's major number: format 20.1 is shown as 16.1.
    return std::to_string(major - 4) + "." + std::to_string(minor);
}

const char* ObjFileReader::formatErrorText(FormatError error) {
    // The texts spell the limits out as figures, so changing a limit means changing its text as
    // well.
    switch (error) {
    case FormatError::none:
        return "";
    case FormatError::keywordTooLong:
        return "A keyword is longer than 190 bytes.";
    case FormatError::numberTooLong:
        return "A number is longer than 31 bytes.";
    case FormatError::numberOutOfRange:
        return "A number lies outside the range of its value.";
    case FormatError::zeroByte:
        return "The text holds a byte 0.";
    case FormatError::tooManyPoints:
        return "An animation structure has more than 256 points.";
    case FormatError::countOutOfRange:
        return "A count is negative, beyond its block's limit or beyond the values that follow it.";
    case FormatError::notANumber:
        return "A number is expected where the text holds something else.";
    }
    return "";
}

// Chunks

void ObjFileReader::nextChunk(bool keepTail) {
    // Moves on to the following chunk. Without keepTail the cursor must be at the chunk's end;
    // with it, the unread rest is joined to the new chunk so that a value split between the two
    // can be read in one piece.
    char* tail = cursor_;
    auto tailLength = static_cast<std::size_t>(chunkEnd_ - cursor_);
    std::uint64_t sourceBytes = 0;
    {
        std::unique_lock lock(worker_->mutex);
        // With keepTail the last chunk is no end yet: the unread rest stays where it is and the
        // caller copes with fewer bytes.
        if (worker_->isLast(chunkNumber_)) {
            if (!keepTail)
                endOfData_ = true;
            return;
        }
        // The current chunk may still hold the tail; the ones before it are free.
        worker_->releasedCount = chunkNumber_;
        worker_->released.notify_one();
        ++chunkNumber_;
        worker_->produced.wait(lock, [&] { return worker_->producedCount > chunkNumber_; });
        sourceBytes = worker_->sourceBytes;
    }
    if (!background_) {
        // The shift scales the bytes read to steps of at most 255, and the window is touched only
        // when the step changes.
        const auto position =
            static_cast<int>(std::min<std::uint64_t>(sourceBytes >> progressShift_, 255));
        if (position != getProgressPosition())
            setProgressPercent(static_cast<std::uint8_t>(position));
    }
    char* next = ring_ + (chunkNumber_ % ringChunks) * slotSize;
    if (!keepTail || tailLength == 0) {
        cursor_ = next;
    } else if (next == ring_) {
        // At the wrap-around the next chunk lies at the ring's start, not behind the tail, so the
        // tail is copied into the reserve. It is shorter than the count that ensure was asked for,
        // which must therefore not exceed reserveSize.
        cursor_ = ring_ - tailLength;
        std::memmove(cursor_, tail, tailLength);
    } else {
        // Over the zero byte that ended the chunk, so that the tail runs on into the next one.
        std::memmove(tail + 1, tail, tailLength);
        // The tail moves up by one byte: with 12 at the end of one chunk and 34 at the start of
        // the next, the zero between them disappears and 1234 is contiguous.
        cursor_ = tail + 1;
    }
    chunkEnd_ = next + chunkSize;
}

// Called when the byte under the cursor is zero. Returns the next byte of text if the zero was
// merely a chunk's end, and 0 once the text is over.
char ObjFileReader::atZero() {
    while (!endOfData_) {
        if (cursor_ == chunkEnd_) {
            nextChunk(false);
            if (*cursor_)
                return *cursor_;
            continue;
        }
        // A zero inside a chunk ends the text; before the end of the inflated text it is damage.
        char* chunkStart = chunkEnd_ - chunkSize;
        bool inText = true;
        // A cursor before the chunk's start is in a carried-over tail, which is text, so a zero
        // there is damage. In a last chunk with 100 valid bytes, a zero at offset 40 is damage and
        // one at offset 100 is the end.
        if (cursor_ >= chunkStart) {
            std::lock_guard lock(worker_->mutex);
            inText = !worker_->isLast(chunkNumber_) ||
                     static_cast<std::size_t>(cursor_ - chunkStart) < worker_->lastValid;
        }
        if (inText)
            stopParsing(FormatError::zeroByte);
        else
            endOfData_ = true;
    }
    return 0;
}

void ObjFileReader::stopParsing(FormatError error) {
    // The first error is kept, as whatever follows is merely its consequence.
    if (formatError_ == FormatError::none)
        formatError_ = error;
    endOfData_ = true;
    cursor_ = endOfText_;
}

// Makes `count` bytes from the cursor contiguous when the text holds them; scans inside them
// still stop at a zero byte, which ends the text.
void ObjFileReader::ensure(std::size_t count) {
    // One further chunk is enough, because the counts asked for are far smaller than a chunk.
    if (!endOfData_ && static_cast<std::size_t>(chunkEnd_ - cursor_) < count)
        nextChunk(true);
}

// `count` bytes of text follow the cursor contiguously; false (with the end handled) when the
// text ends before.
bool ObjFileReader::have(std::size_t count) {
    ensure(count);
    if (endOfData_)
        return false;
    auto available = std::min(count, static_cast<std::size_t>(chunkEnd_ - cursor_));
    auto* zero = static_cast<char*>(std::memchr(cursor_, 0, available));
    if (!zero && available == count)
        return true;
    // The cursor goes to the place where the text breaks off, so that atZero can tell an ordinary
    // end from a zero byte inside the text. The incomplete value is given up.
    cursor_ = zero ? zero : chunkEnd_;
    atZero();
    return false;
}

void ObjFileReader::skipOneBlank() {
    // At most one blank is taken. The writer puts a single one before a value, and a second blank
    // means to readInteger that the value is absent.
    if (peekByte() == ' ')
        advance();
}

// Header line

bool ObjFileReader::readHeaderNumber(int& value, char& terminator) {
    // Nine digits at most, which fit an int. No digits at all give 0, and whatever byte ends the
    // number is consumed and handed back.
    value = 0;
    int digits = 0;
    for (char c = peekByte(); isDigit(c); c = peekByte()) {
        if (++digits > 9)
            return false;
        value = value * 10 + (c - '0');
        advance();
    }
    terminator = peekByte();
    if (terminator)
        advance();
    return true;
}

// Accepts a line such as "Version: 15.2.3 77" after the magic, giving major 15, minor 2, patch 3
// and build 77; the bytes between the numbers are not checked. An optional Common part and an
// optional Date line follow. Anything else returns false, with the numbers read so far left in the
// members.
bool ObjFileReader::readHeader() {
    for (char c : magic_) {
        if (peekByte() != c)
            return false;
        advance();
    }
    char c = peekByte();
    if (c == 0 || static_cast<unsigned char>(c) > 13)
        return false;
    advance();
    if (peekByte() == '\n')
        advance();
    for (char expected : std::string_view("Version:")) {
        if (peekByte() != expected)
            return false;
        advance();
    }
    if (!peekByte())
        return false;
    advance();

    char terminator;
    if (!readHeaderNumber(major_, terminator) || !readHeaderNumber(minor_, terminator))
        return false;
    // readHeaderNumber knows no sign, so the one a patch number may carry is taken here and
    // applied after the digits.
    bool negativePatch = peekByte() == '-';
    if (negativePatch)
        advance();
    if (!readHeaderNumber(patch_, terminator) || !readHeaderNumber(build_, terminator))
        return false;
    if (negativePatch)
        patch_ = -patch_;
    if (terminator != '\n') {
        if (peekByte() == 'C') {
            for (char expected : std::string_view("Common: ")) {
                if (peekByte() != expected)
                    return false;
                advance();
            }
            for (int& number : commonVersion_)
                if (!readHeaderNumber(number, terminator))
                    return false;
            if (terminator != '\n')
                return false;
        } else if (terminator != '\r' || peekByte() != '\n') {
            return false;
        } else {
            advance();
        }
    }
    ensure(4);
    // Byte by byte: the comparison stops at the zero byte that ends the text.
    if (cursor_[0] == 'D' && cursor_[1] == 'a' && cursor_[2] == 't' && cursor_[3] == 'e') {
        // The Date line is skipped unread, but a length limit keeps a text without line feeds from
        // being swallowed here.
        int length = 0;
        for (c = peekByte(); c && c != '\n'; c = peekByte()) {
            if (++length > 60)
                return false;
            advance();
        }
        if (c)
            advance();
    }
    // The line feed that starts the body's first line; a keyword straight after the header
    // makes no keyword text, and taking it would read the keyword without its first byte.
    c = peekByte();
    if (c == '\r') {
        advance();
        c = peekByte();
    }
    if (c == '\n')
        advance();
    else if (static_cast<unsigned char>(c) > ' ')
        return false;
    // Packed for comparison as one number: 15.2.3 gives 15 * 65536 + 2 * 256 + 3 = 983555. The sum
    // is made in 64 bits because a major number of nine digits would overflow an int.
    std::int64_t packed = std::int64_t{major_} * 65536 + std::int64_t{minor_} * 256 + patch_;
    if (packed > std::numeric_limits<int>::max())
        return false;
    packedVersion_ = static_cast<int>(packed);
    return true;
}

// Keywords

MatToken* ObjFileReader::readUnit() {
    // Fixed comparisons, not the class factories: elements hold units of these classes only.
    const std::string_view keyword = peekKeyword();
    // A keyword that names none of these classes returns null and stays pending, so the caller can
    // still handle it.
    MatToken* unit = nullptr;
    if (keyword == Piece::classKeyword)
        unit = new Piece(nullptr, NwObj::modeCopy);
    else if (keyword == Goods::classKeyword)
        unit = new Goods(nullptr, NwObj::modeCopy);
    else if (keyword == Vehicle::classKeyword)
        unit = new Vehicle(nullptr, NwObj::modeCopy);
    else if (keyword == NwWorker::classKeyword)
        unit = new NwWorker(nullptr, NwObj::modeCopy);
    else
        return nullptr;
    consumeKeyword();
    unit->readFrom(*this);
    return unit;
}

MatToken* ObjFileReader::readAnnouncedUnit() {
    if (MatToken* unit = readUnit())
        return unit;
    const std::string_view keyword = peekKeyword();
    // An unknown keyword is skipped with its value so that reading can go on, but a closing brace
    // is left pending for the caller's loop to find the end of its block.
    if (!keyword.empty() && keyword != "}")
        skipKeyword();
    return nullptr;
}

const char* ObjFileReader::peekKeyword() {
    // Peeking twice returns the same keyword until it is consumed or skipped. The pointer refers
    // to the reader's buffer, which the next peek overwrites, so a keyword needed for longer has
    // to be copied.
    if (pending_)
        return keyword_;
    pending_ = true;
    keyword_[0] = 0;
    char c = peekByte();
    // Line ends count as blanks here, and the unsigned comparison keeps bytes above 127 part of a
    // keyword.
    while (c && static_cast<unsigned char>(c) <= ' ') {
        advance();
        c = peekByte();
    }
    std::size_t length = 0;
    while (static_cast<unsigned char>(c) > ' ') {
        // Checked before the byte is stored, so that the closing zero still fits.
        if (length == maxKeywordLength) {
            stopParsing(FormatError::keywordTooLong);
            keyword_[0] = 0;
            return keyword_;
        }
        keyword_[length++] = c;
        advance();
        c = peekByte();
    }
    keyword_[length] = 0;
    return keyword_;
}

void ObjFileReader::consumeKeyword() {
    if (!pending_)
        return;
    pending_ = false;
    skipOneBlank();
    // Taking the brace here means that a block's reader starts directly with the first keyword
    // inside it.
    if (peekByte() == '{')
        advance();
}

// Drives the loops over a block. Null means that the block's closing brace has been consumed or
// that the text has ended, so a loop ends in damaged text too. Any other keyword stays pending,
// and the loop's body must consume or skip it, or the same one comes back.
const char* ObjFileReader::nextBlockKeyword() {
    const char* keyword = peekKeyword();
    if (!*keyword)
        return nullptr;
    if (keyword[0] == '}' && !keyword[1]) {
        consumeKeyword();
        return nullptr;
    }
    return keyword;
}

void ObjFileReader::skipQuoted() {
    advance(); // the opening quote
    for (char c = peekByte(); c; c = peekByte()) {
        advance();
        // The byte after a backslash is passed over unseen, so an escaped quote does not end the
        // string.
        if (c == '\\') {
            if (peekByte())
                advance();
        } else if (c == '"') {
            return;
        }
    }
}

// With lineEndStops: the rest of the line, or the block that opens on it. Otherwise: up to the
// brace that closes the current block.
void ObjFileReader::skipToBraceOrLineEnd(bool lineEndStops) {
    // Counts braces outside of strings. For a value that opens a block, line ends inside it are
    // ignored and the skip stops at the brace that brings the depth back to 0; a plain value stops
    // at its line feed.
    int depth = 0;
    for (char c = peekByte(); c; c = peekByte()) {
        if (c == '"') {
            skipQuoted();
            continue;
        }
        advance();
        if (c == '\n' && depth == 0 && lineEndStops)
            return;
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (depth == 0 && !lineEndStops)
                return;
            if (depth > 0 && --depth == 0 && lineEndStops)
                return;
        }
    }
}

void ObjFileReader::skipValue() {
    // Without a pending keyword the cursor is not in front of a value, and skipping would lose the
    // text that follows.
    if (!pending_)
        return;
    pending_ = false;
    skipToBraceOrLineEnd(true);
}

void ObjFileReader::skipKeyword() {
    // The console names what is passed over, except for the keyword dummy in any case.
    if (pending_ && keyword_[0] && compareKeywordNoCase(keyword_, "dummy") != 0)
        consoleWrite(("Keyword " + std::string(keyword_) + " skipped.\n").c_str(), consolePrint);
    skipValue();
}

void ObjFileReader::reportReadError(std::string_view keyword) {
    consoleWrite(("Read error. Last Keyword was " + std::string(keyword) + "\n").c_str(),
                 consolePrint);
}

void ObjFileReader::skipBlockKeywords() {
    // Names each skipped keyword on the console, while skipRestOfBlock passes over them silently.
    while (nextBlockKeyword())
        skipKeyword();
}

void ObjFileReader::skipRestOfBlock() {
    while (nextBlockKeyword())
        skipValue();
}

void ObjFileReader::skipBlock() {
    // If the closing brace has already been peeked, the block is over, and skipping on would run
    // into the text after it.
    bool closing = pending_ && std::string_view(keyword_) == "}";
    pending_ = false;
    if (!closing)
        skipToBraceOrLineEnd(false);
}

// Asks whether a value follows on the line. A pending keyword is dropped first, together with a
// blank and brace behind it, so a keyword that merely opens a block counts as having no value.
bool ObjFileReader::atLineEnd() {
    if (pending_) {
        pending_ = false;
        ensure(2);
        if (cursor_[0] == ' ' && cursor_[1] == '{')
            cursor_ += 2;
    }
    char c = peekByte();
    return c == 0 || c == '\n' || c == '\r';
}

// Numbers

std::string_view ObjFileReader::numberToken(bool (*belongs)(unsigned char), bool sign) {
    // The result points into the ring and not to a copy, so it has to be parsed before the reader
    // fetches another chunk.
    ensure(numberLookAhead);
    const char* start = cursor_;
    if (sign && *cursor_ == '-')
        ++cursor_;
    while (belongs(static_cast<unsigned char>(*cursor_)) &&
           static_cast<std::size_t>(cursor_ - start) <= maxNumberLength)
        ++cursor_;
    // The loop above runs one byte past the limit on purpose, which tells a token of exactly the
    // allowed length from one that is too long.
    if (static_cast<std::size_t>(cursor_ - start) > maxNumberLength) {
        stopParsing(FormatError::numberTooLong);
        return {};
    }
    return {start, static_cast<std::size_t>(cursor_ - start)};
}

template <class T> T ObjFileReader::readReal(bool (*belongs)(unsigned char)) {
    // The sign is not asked for separately, since the minus belongs to the bytes that the
    // real-number tests accept.
    const std::optional<T> value = parseReal<T>(numberToken(belongs, false));
    if (!value) {
        stopParsing(FormatError::notANumber);
        return 0;
    }
    return *value;
}

template <class T> T ObjFileReader::readInteger(int base) {
    pending_ = false;
    ensure(numberLookAhead);
    skipOneBlank();
    // A minus is accepted for signed types only, so for the hexadecimal readers it is a byte that
    // does not belong.
    std::string_view token =
        numberToken(base == 10 ? isDigit : isHexDigit, std::numeric_limits<T>::is_signed);
    T value = 0;
    if (token.empty() || token == "-") {
        // Only the end of the line or a blank leaves the value absent; any other byte would
        // stay unread and be taken again by the next value.
        if (static_cast<unsigned char>(peekByte()) > ' ')
            stopParsing(FormatError::notANumber);
        return 0;
    }
    auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value, base);
    // A value too large for its type stops the parsing instead of being cut off: 100000000 in
    // readHex needs 33 bits and is an error.
    if (error != std::errc()) {
        stopParsing(FormatError::numberOutOfRange);
        return 0;
    }
    return value;
}

int ObjFileReader::readInt() {
    return readInteger<int>(10);
}

std::int64_t ObjFileReader::readInt64() {
    return readInteger<std::int64_t>(10);
}

std::uint32_t ObjFileReader::readHex() {
    return readInteger<std::uint32_t>(16);
}

std::uint64_t ObjFileReader::readHex64() {
    return readInteger<std::uint64_t>(16);
}

int ObjFileReader::readIntOpenBlock() {
    int value = readInt();
    ensure(2);
    // The blank and the brace are taken only together; a blank followed by anything else stays for
    // the next value.
    if (cursor_[0] == ' ' && cursor_[1] == '{')
        cursor_ += 2;
    return value;
}

// Takes exactly one byte, for digits written without separators: of 12 it returns 1 and leaves the
// 2.
int ObjFileReader::readDigit() {
    pending_ = false;
    skipOneBlank();
    char c = peekByte();
    if (!c)
        return 0;
    advance();
    return c - '0';
}

// Does not skip a blank, unlike the other value readers: a blank is returned as the character
// itself.
char ObjFileReader::readChar() {
    pending_ = false;
    char c = peekByte();
    if (c)
        advance();
    return c;
}

double ObjFileReader::readDouble() {
    pending_ = false;
    ensure(numberLookAhead);
    skipOneBlank();
    return readReal<double>(isRealByte);
}

float ObjFileReader::readFloatValue() {
    pending_ = false;
    ensure(numberLookAhead);
    skipOneBlank();
    return readReal<float>(isRealByte);
}

// The letter directly behind the number is consumed and returned, or 0 if the text ends there.
double ObjFileReader::readDoubleWithSuffix(char& letter) {
    pending_ = false;
    ensure(numberLookAhead + 1);
    skipOneBlank();
    double value = readReal<double>(isSuffixedRealByte);
    letter = peekByte();
    if (letter)
        advance();
    return value;
}

bool ObjFileReader::readBool() {
    pending_ = false;
    // Room for the blank and the five letters of the longer word, so the loop below can step
    // through without a chunk change.
    ensure(6);
    skipOneBlank();
    char c = peekByte();
    if (!c)
        return false;
    // The first letter decides; the rest is passed over by length, four bytes for true and five
    // for false, stopping early at the end of the text.
    bool value = c == 'T' || c == 't';
    for (int skip = value ? 4 : 5; skip > 0 && *cursor_; --skip)
        advance();
    return value;
}

// Strings

const char* ObjFileReader::readQuoted(bool convert) {
    // Returns null for a 0, which is consumed, and for any other byte that is no quote, which is
    // not. The text lives in the reader's buffer, so the next quoted string overwrites it. If the
    // closing quote is missing, what was read up to the end is returned.
    pending_ = false;
    skipOneBlank();
    char c = peekByte();
    if (c != '"') {
        if (c == '0')
            advance(); // the null string
        return nullptr;
    }
    advance();
    text_.clear();
    for (c = peekByte(); c && c != '"'; c = peekByte()) {
        advance();
        // A backslash makes the next byte literal, so \" gives a quote and \n gives the letter n,
        // not a line feed.
        if (c == '\\') {
            c = peekByte();
            if (!c)
                break;
            advance();
            if (c == '\n')
                continue; // a line split by a backslash joins again
        }
        text_ += c;
    }
    if (c == '"')
        advance();
    // Texts up to this version hold code page bytes, so they are converted to UTF-8 here;
    // readRawString leaves them alone.
    if (convert && packedVersion_ <= lastCodePageVersion)
        text_ = BaseDLL::ConvertAnsiToUtf8(text_.c_str());
    return text_.c_str();
}

const char* ObjFileReader::readString() {
    return readQuoted(true);
}

const char* ObjFileReader::readRawString() {
    return readQuoted(false);
}

const char* ObjFileReader::readOptionalString() {
    pending_ = false;
    skipOneBlank();
    // Unlike readString, this leaves a 0 unread when no string follows.
    return peekByte() == '"' ? readQuoted(true) : nullptr;
}

ZYQ_String ObjFileReader::readAclString() {
    // A null string becomes the empty string here, so callers cannot tell the two apart.
    const char* text = readQuoted(true);
    return text ? ZYQ_String(text) : ZYQ_String::theEmptyString();
}

const char16_t* ObjFileReader::readWideString() {
    pending_ = false;
    skipOneBlank();
    char c = peekByte();
    // A wide value may also be an ordinary quoted string, which is widened after its conversion to
    // UTF-8.
    if (c == '"') {
        const char16_t* converted = BaseDLL::ConvertToUnicode(readQuoted(true));
        wideText_ = converted ? converted : u"";
        return wideText_.c_str();
    }
    if (static_cast<unsigned char>(c) != 0x93) {
        if (c == '0')
            advance();
        return nullptr;
    }
    advance();
    // The text runs from byte 0x93 to byte 0x94. Other bytes are character codes below 256, except
    // 0xFF, which introduces a longer form. The characters 0x94 and 0xFF themselves can therefore
    // appear only in that form.
    wideText_.clear();
    for (c = peekByte(); c; c = peekByte()) {
        advance();
        auto byte = static_cast<unsigned char>(c);
        if (byte == 0x94)
            break;
        if (byte != 0xFF) {
            wideText_ += static_cast<char16_t>(byte);
            continue;
        }
        // Three bytes, each offset by 48, carry 6, 5 and 5 bits, the lowest first. For U+20AC the
        // bytes 92, 50 and 52 give 44, 2 and 4, and 44 + 2 * 64 + 4 * 2048 = 8364. Parts cut off
        // by the end of the text count as 0.
        unsigned parts[3] = {};
        for (unsigned& part : parts) {
            if (!(c = peekByte()))
                break;
            advance();
            part = static_cast<unsigned char>(c) - 48u;
        }
        wideText_ += static_cast<char16_t>((parts[0] & 0x3F) | (parts[1] & 0x1F) << 6 |
                                           (parts[2] & 0x1F) << 11);
    }
    return wideText_.c_str();
}

// Composite values

bool ObjFileReader::openParenthesis() {
    // Any other byte stays unread, and the composite readers then return false without touching
    // their outputs.
    pending_ = false;
    skipOneBlank();
    if (peekByte() != '(')
        return false;
    advance();
    return true;
}

bool ObjFileReader::readIntPair(int& a, int& b) {
    if (!openParenthesis())
        return false;
    // readChar takes whatever byte follows each number, the separator first and then the closing
    // parenthesis.
    a = readInt();
    readChar();
    b = readInt();
    readChar();
    return true;
}

bool ObjFileReader::readDoublePair(double& a, double& b) {
    if (!openParenthesis())
        return false;
    // Both numbers are made contiguous at once; with look-ahead for two of them this stays below
    // the reserve.
    ensure(2 * numberLookAhead);
    a = readReal<double>(isCoordinateByte);
    if (peekByte() == ':')
        advance();
    b = readReal<double>(isCoordinateByte);
    if (peekByte() == ')')
        advance();
    return true;
}

template <class T> bool ObjFileReader::readPlanePoint(T& x, T& y) {
    if (!openParenthesis())
        return false;
    ensure(3 * numberLookAhead);
    // Stops in front of the third coordinate or the closing parenthesis, because the callers read
    // different types in third place.
    x = readReal<T>(isCoordinateByte);
    if (peekByte() == ',')
        advance();
    y = readReal<T>(isCoordinateByte);
    return true;
}

template <class T> bool ObjFileReader::readPoint(T& x, T& y, T& z) {
    if (!readPlanePoint(x, y))
        return false;
    // A point with two coordinates is valid and lies at z = 0.
    z = 0;
    if (peekByte() == ',') {
        advance();
        z = readReal<T>(isCoordinateByte);
    }
    if (peekByte() == ')')
        advance();
    return true;
}

bool ObjFileReader::readPoint3(double& x, double& y, double& z) {
    return readPoint(x, y, z);
}

bool ObjFileReader::readFloatPoint3(float& x, float& y, float& z) {
    if (!readPoint(x, y, z))
        return false;
    // An unset coordinate was once written as -1e308, which a float cannot hold.
    for (float* coordinate : {&x, &y, &z})
        if (*coordinate == -std::numeric_limits<float>::infinity())
            *coordinate = -1e38f;
    return true;
}

bool ObjFileReader::readFloatPointInt(FloatPointInt& point) {
    if (!readPlanePoint(point.x, point.y))
        return false;
    // The third value is a whole number here and is 0 when the point has only two.
    point.n = 0;
    if (peekByte() == ',') {
        advance();
        point.n = readInt();
    }
    if (peekByte() == ')')
        advance();
    return true;
}

bool ObjFileReader::readIntQuad(int (&values)[4]) {
    if (!openParenthesis())
        return false;
    for (int& value : values) {
        // The byte after each of the four numbers is consumed, so the last readChar takes the
        // closing parenthesis.
        value = readInt();
        readChar();
    }
    return true;
}

std::uint32_t ObjFileReader::readColor() {
    pending_ = false;
    skipOneBlank();
    if (!have(6))
        return 0;
    // The first pair of digits ends up in the lowest byte: FF8000 gives 0x000080FF.
    std::uint32_t color = 0;
    for (int i = 0; i < 3; ++i)
        color |=
            static_cast<std::uint32_t>(hexValue(cursor_[2 * i]) << 4 | hexValue(cursor_[2 * i + 1]))
            << (8 * i);
    cursor_ += 6;
    return color;
}

bool ObjFileReader::readPackedBlock(PackedRecord& record) {
    pending_ = false;
    skipOneBlank();
    // Cleared first, so that the short form leaves the bytes behind its 48 at zero.
    record.fill(0);
    if (!have(1))
        return false;
    auto sixBits = [](char c) {
        return static_cast<std::uint32_t>(static_cast<unsigned char>(c) - 48) & 0x3F;
    };
    std::size_t length = 48;
    // Data characters carry six bits and lie between 48 and 111, so a first byte from 112 on can
    // only be the prefix of the long form: 3 bytes of prefix and 72 characters for 54 bytes,
    // against 64 characters for 48 bytes.
    if (static_cast<unsigned char>(*cursor_) >= 112) {
        if (!have(3 + 72))
            return false;
        // The prefix holds 16 bits as 4, 6 and 6, the lowest first. They are stored behind the
        // data, low byte first.
        unsigned word = (static_cast<unsigned char>(cursor_[0]) - 0xC0u) & 0x0F;
        word |= sixBits(cursor_[1]) << 4 | sixBits(cursor_[2]) << 10;
        record[54] = static_cast<std::uint8_t>(word);
        record[55] = static_cast<std::uint8_t>(word >> 8);
        cursor_ += 3;
        length = 54;
    } else if (!have(64)) {
        return false;
    }
    for (std::size_t i = 0; i < length; i += 3, cursor_ += 4) {
        // Four characters make 24 bits with the first one lowest, but the highest byte is stored
        // first: the characters 1000 give the bytes 0, 0, 1.
        std::uint32_t value = sixBits(cursor_[0]) | sixBits(cursor_[1]) << 6 |
                              sixBits(cursor_[2]) << 12 | sixBits(cursor_[3]) << 18;
        record[i] = static_cast<std::uint8_t>(value >> 16);
        record[i + 1] = static_cast<std::uint8_t>(value >> 8);
        record[i + 2] = static_cast<std::uint8_t>(value);
    }
    return true;
}

void ObjFileReader::readPixelRows(std::uint8_t* pixels, int width, int rows) {
    pending_ = false;
    if (width <= 0 || rows <= 0)
        return;
    skipOneBlank();
    // Rows in memory are padded to a multiple of four bytes: a width of 5 needs 15 and takes 16.
    // The buffer must hold the row count times this, and the padding bytes are not written.
    const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) & ~std::size_t{3};
    for (int row = 0; row < rows; ++row) {
        std::uint8_t* pixel = pixels + row * stride;
        for (int x = 0; x < width; ++x, pixel += 3) {
            // If the text ends early, the remaining pixels keep what the buffer held before.
            if (!have(4))
                return;
            std::uint32_t value = 0;
            for (int i = 3; i >= 0; --i)
                value = value << 6 | ((static_cast<unsigned char>(cursor_[i]) - 48u) & 0x3F);
            // The low byte comes first here, the reverse of readPackedBlock.
            pixel[0] = static_cast<std::uint8_t>(value);
            pixel[1] = static_cast<std::uint8_t>(value >> 8);
            pixel[2] = static_cast<std::uint8_t>(value >> 16);
            cursor_ += 4;
        }
    }
}

bool ObjFileReader::readRaw(std::uint8_t* bytes, std::size_t length) {
    pending_ = false;
    // No blank is skipped, as it might be data. On false, the bytes before the break have already
    // been stored.
    for (std::size_t i = 0; i < length; ++i) {
        char c = peekByte();
        if (!c)
            return false;
        bytes[i] = static_cast<std::uint8_t>(c);
        advance();
    }
    return true;
}

void ObjFileReader::skipLine() {
    for (char c = peekByte(); c; c = peekByte()) {
        advance();
        if (c == '\n')
            return;
    }
}

void ObjFileReader::skipToNextLine() {
    // Dropping the pending keyword matters: otherwise the next peek would return a keyword from
    // the line that was just left.
    pending_ = false;
    skipLine();
}

void ObjFileReader::skipBlanks() {
    for (char c = peekByte(); c && static_cast<unsigned char>(c) <= ' '; c = peekByte())
        advance();
}

void ObjFileReader::skipBytes(std::size_t count) {
    for (; count > 0 && peekByte(); --count)
        advance();
}

char ObjFileReader::nextWordStart() {
    // Passes the rest of the current word and the blanks after it. The first byte of the next word
    // is returned but not consumed; 0 means that the line has no further word, and the line end
    // stays unread too.
    char c = peekByte();
    for (; static_cast<unsigned char>(c) > ' '; c = peekByte())
        advance();
    for (; c == ' ' || c == '\t'; c = peekByte())
        advance();
    return c == '\n' || c == '\r' ? 0 : c;
}

// Saved-object numbers

bool ObjFileReader::registerSavedObject(Object* object, int number) {
    // 0 stands for an object without a number: nothing is stored, and that is no error. False is
    // left for numbers out of range.
    if (number == 0)
        return true;
    if (number < 0 || number > maxObjectNumber)
        return false;
    liveObjects.add(number, object);
    return true;
}

bool ObjFileReader::registerSavedRecord(void* record, int number, SavedRecordKind kind) {
    if (number == 0)
        return true;
    if (number < 0 || number > maxObjectNumber)
        return false;
    liveObjects.addRecord(number, record, static_cast<std::uint8_t>(kind));
    return true;
}

void* ObjFileReader::lookupSavedRecord(std::uint64_t number, SavedRecordKind kind) {
    // The range is checked in 64 bits before the number is narrowed, or a large one could turn
    // into the number of another record.
    if (number == 0 || number > static_cast<std::uint64_t>(maxObjectNumber))
        return nullptr;
    return liveObjects.findRecord(static_cast<int>(number), static_cast<std::uint8_t>(kind));
}

void ObjFileReader::forgetSavedRecord(int number, const void* record) {
    liveObjects.removeRecord(number, record);
}

void ObjFileReader::forgetSavedRecord(const void* record) {
    liveObjects.removeRecord(record);
}

void ObjFileReader::forgetSavedObject(const Object* object) {
    liveObjects.removeObject(object);
}

bool ObjFileReader::forgotSavedObject(const void* object) {
    return liveObjects.removed(object);
}

Object* ObjFileReader::lookupSavedObject(int number, bool quiet) {
    // 0 is a reference to nothing and thus not a missing object, so it raises no flag.
    if (number == 0)
        return nullptr;
    Object* object = liveObjects.find(number);
    if (!object) {
        // The flag is raised for a quiet lookup too; quiet only holds back the hook. It stays up
        // until setMissingObject lowers it.
        missingObjectRaised = true;
        if (!quiet && missingObjectHook)
            missingObjectHook(number);
    }
    return object;
}

bool ObjFileReader::missingObject() {
    return missingObjectRaised;
}

void ObjFileReader::setMissingObject(bool raised) {
    missingObjectRaised = raised;
}

void ObjFileReader::registerCopy(const Object* original, Object* copy) {
    // A second registration for the same original changes nothing; the first copy stays.
    copiedObjects.try_emplace(original, copy);
}

Object* ObjFileReader::copyOf(const Object* original) {
    auto entry = copiedObjects.find(original);
    return entry == copiedObjects.end() ? nullptr : entry->second;
}

void ObjFileReader::clearCopies() {
    // The keys are addresses, so an entry left behind could later match a new object created at
    // the same place.
    copiedObjects.clear();
}

SavedObjectTable& ObjFileReader::savedObjects() {
    return liveObjects;
}
