// Everything a view parameter tree answers through its getters, as one text: two trees that
// answer alike give the same text, and the first difference shows where they part.
#pragma once

#include "Fenstrel/viewparams/JtWinViewParam.h"
#include "platform/jt/JtRenderContext.h"

#include <cstdint>
#include <sstream>
#include <string>

namespace ViewParamSnapshot {

// Each value gets a space in front, so a pair of 0 and 1 after a key reads " 43= 0 1". It takes
// pairs, quads and the matrix's elements alike.
template <class Values> void writeValues(std::ostringstream& out, const Values& values) {
    for (const auto value : values)
        out << ' ' << value;
}

// The keys are grouped by the type that receives the value, not by number, because the getter is
// chosen by that type. The getters' results are not looked at. Each key reads into a fresh zeroed
// variable instead, so nothing carries over from the key before. A new key belongs in the loop of
// its type.
inline void writeChannel(std::ostringstream& out, const JtWinViewParam& view, std::uint32_t p,
                         std::uint32_t r, std::uint32_t c) {
    JtString name;
    view.getChannelParam(41, p, r, c, name);
    out << "    channel " << name.toUtf8();
    for (std::uint32_t key : {42u, 53u}) {
        std::uint32_t value = 0;
        view.getChannelParam(key, p, r, c, value);
        out << ' ' << key << '=' << value;
    }
    for (std::uint32_t key : {43u, 44u, 45u, 46u, 57u}) {
        JtWinViewParam::Pair value{};
        view.getChannelParam(key, p, r, c, value);
        out << ' ' << key << '=';
        writeValues(out, value);
    }
    for (std::uint32_t key : {47u, 56u, 58u}) {
        JtWinViewParam::Quad value{};
        view.getChannelParam(key, p, r, c, value);
        out << ' ' << key << '=';
        writeValues(out, value);
    }
    // Floats are printed with the stream's default six significant digits, so 1.0000001 and 1 give
    // the same text.
    for (std::uint32_t key : {48u, 49u, 50u, 51u, 52u}) {
        float value = 0;
        view.getChannelParam(key, p, r, c, value);
        out << ' ' << key << '=' << value;
    }
    JtWinViewParam::IntQuad integers{};
    view.getChannelParam(54, p, r, c, integers);
    out << " 54=";
    writeValues(out, integers);
    JtWinViewParam::Matrix matrix;
    view.getChannelParam(55, p, r, c, matrix);
    out << " 55=";
    writeValues(out, matrix.elements());
    out << '\n';
}

inline void writeRC(std::ostringstream& out, const JtWinViewParam& view, std::uint32_t p,
                    std::uint32_t r) {
    JtString name;
    view.getRCParam(20, p, r, name);
    out << "  rc " << name.toUtf8();
    for (std::uint32_t key : {21u, 22u, 25u, 26u, 27u, 28u, 34u}) {
        std::uint32_t value = 0;
        view.getRCParam(key, p, r, value);
        out << ' ' << key << '=' << value;
    }
    bool option = false;
    view.getRCParam(32, p, r, option);
    JtWinViewParam::Size size{};
    view.getRCParam(33, p, r, size);
    // The context is printed as its address. Two descriptions therefore match here only when they
    // share the very same context, and the text differs from run to run.
    JtRenderContext* context = nullptr;
    view.getRCParam(29, p, r, context);
    out << " 32=" << option << " 33=" << size[0] << 'x' << size[1] << " 29=" << context << '\n';
    // Key 22 was printed above with the other numbers. It is read again here because it bounds the
    // channel loop.
    std::uint32_t channels = 0;
    view.getRCParam(22, p, r, channels);
    for (std::uint32_t c = 0; c < channels; ++c)
        writeChannel(out, view, p, r, c);
}

// The pipe's index is not written, so pipes at different places or in different views can be
// compared by their texts.
inline std::string ofPipe(const JtWinViewParam& view, std::uint32_t p) {
    std::ostringstream out;
    JtString name;
    view.getPipeParam(10, p, name);
    std::uint32_t id = 0;
    std::uint32_t rcs = 0;
    view.getPipeParam(11, p, id);
    view.getPipeParam(12, p, rcs);
    out << " pipe " << name.toUtf8() << " 11=" << id << " 12=" << rcs << '\n';
    for (std::uint32_t r = 0; r < rcs; ++r)
        writeRC(out, view, p, r);
    return out.str();
}

// Key 3 gives the number of pipes to walk. A view without pipes gives its first line alone.
inline std::string of(const JtWinViewParam& view) {
    std::ostringstream out;
    JtString name;
    view.getViewParam(2, name);
    std::uint32_t version = 0;
    std::uint32_t pipes = 0;
    view.getViewParam(1, version);
    view.getViewParam(3, pipes);
    out << "view " << name.toUtf8() << " 1=" << version << " 3=" << pipes << '\n';
    for (std::uint32_t p = 0; p < pipes; ++p)
        out << ofPipe(view, p);
    return out.str();
}

} // namespace ViewParamSnapshot
