// Cuts the text a socket receives into messages: each ends at a zero byte, and a frame
// ">SOM<length in hex><" carries a message of that length that may arrive in several parts, its
// header too. One frame at a time is put together; its buffer is made once per frame.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class KORVANT_CORE_API SocketMessageCutter {
public:
    // The sender never frames more; a header that declares more is no header.
    static constexpr std::uint32_t longestFrame = 65535;

    // `received` ends with the zero byte placed after the bytes received. `deliver` takes each
    // message that is complete, in order.
    template <class Deliver> void cut(std::string_view received, Deliver&& deliver);

    bool framePending() const { return missing_ > 0; }
    // For a new connection: what an old one left unfinished is dropped.
    void reset();
    std::size_t missingBytes() const { return missing_; }

private:
    enum class HeaderScan { none, partial, whole };
    // A frame header at the start of the text: whole, with the data length and the header's
    // size; partial when the text may be the start of a header whose rest is still to come.
    static HeaderScan scanHeader(std::string_view text, std::uint32_t& length, std::size_t& size);

    std::string frame_;
    std::size_t missing_ = 0;
    // A frame ended with the bytes received: its zero byte opens the next ones.
    bool frameZeroDue_ = false;
    // The start of a frame header that ended the bytes received; the next ones complete it.
    std::string header_;
};

inline void SocketMessageCutter::reset() {
    frame_.clear();
    missing_ = 0;
    frameZeroDue_ = false;
    header_.clear();
}

template <class Deliver>
void SocketMessageCutter::cut(std::string_view received, Deliver&& deliver) {
    if (!header_.empty()) {
        // Seldom: only where a read ended inside a header.
        std::string joined = header_;
        joined.append(received);
        header_.clear();
        cut(std::string_view(joined), deliver);
        return;
    }
    // The last byte is the zero byte placed after what arrived.
    const std::size_t end = received.empty() ? 0 : received.size() - 1;
    std::size_t p = 0;
    if (frameZeroDue_ && p < end) {
        frameZeroDue_ = false;
        if (received[p] == '\0')
            ++p;
    }
    while (p < end) {
        const std::string_view rest = received.substr(p);
        if (missing_ > 0) {
            const std::size_t m = rest.find('\0');
            if (m < missing_) {
                frame_.append(rest.data(), m);
                missing_ -= m;
                return;
            }
            frame_.append(rest.data(), missing_);
            p += missing_;
            missing_ = 0;
            // Only the frame's own zero byte ends it; anything else begins the next message.
            if (p == end)
                frameZeroDue_ = true;
            else if (received[p] == '\0')
                ++p;
            deliver(std::string_view(frame_));
            continue;
        }
        std::uint32_t length = 0;
        std::size_t header = 0;
        const std::string_view text = rest.substr(0, rest.find('\0'));
        const HeaderScan scan = scanHeader(text, length, header);
        if (scan == HeaderScan::whole) {
            const std::string_view data = text.substr(header);
            if (data.size() < length) {
                frame_.clear();
                frame_.reserve(length);
                frame_.assign(data);
                missing_ = length - data.size();
                return;
            }
            frameZeroDue_ = p + text.size() == end;
            deliver(data);
        } else if (scan == HeaderScan::partial && p + text.size() == end) {
            header_.assign(text);
            return;
        } else {
            deliver(text);
        }
        p += text.size() + 1;
    }
}
