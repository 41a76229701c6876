// The time record of several kinds of period (the states of an object): per kind, how often one
// began, the begin of the open one (-1 for none) and the sums of the closed ones' lengths and
// of their squares; and how these stand in a saved "statistics" block under each kind's keys.
#pragma once

#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

struct PeriodKeys {
    const char* count;
    const char* begin;
    const char* time;
    const char* squares;
};

template <std::size_t N> struct PeriodRecord {
    std::array<std::int32_t, N> count{};
    std::array<double, N> begin{};
    std::array<double, N> time{};
    std::array<double, N> squares{};

    void renew() {
        count.fill(0);
        begin.fill(-1);
        time.fill(0);
        squares.fill(0);
    }

    // The standard deviation of the closed periods' lengths; 0 for fewer than two.
    double deviation(std::size_t kind) const {
        const std::int32_t n = count[kind];
        if (n < 2)
            return 0;
        const double sum = time[kind];
        const double variance = (squares[kind] - sum * sum / n) / (n - 1);
        return variance > 0 ? std::sqrt(variance) : 0;
    }

    // Only what differs from a new record's is written.
    void writeCount(ObjFileWriter& writer, const PeriodKeys& keys, std::size_t kind) const {
        if (count[kind] != 0) {
            writer.writeKeyword(keys.count);
            writer.writeSpacedInt(count[kind]);
        }
    }
    void writeTimes(ObjFileWriter& writer, const PeriodKeys& keys, std::size_t kind) const {
        const auto write = [&](const char* key, double value, double unset) {
            if (value != unset) {
                writer.writeKeyword(key);
                writer.writeSpacedDouble(value);
            }
        };
        write(keys.begin, begin[kind], -1);
        write(keys.time, time[kind], 0);
        write(keys.squares, squares[kind], 0);
    }

    // Reads the value after the key when it is a key of one of the kinds; false otherwise.
    bool read(ObjFileReader& reader, std::string_view key, const PeriodKeys (&keys)[N]) {
        for (std::size_t kind = 0; kind < N; ++kind) {
            if (key == keys[kind].count) {
                reader.consumeKeyword();
                count[kind] = reader.readInt();
                return true;
            }
            double* field = key == keys[kind].begin     ? &begin[kind]
                            : key == keys[kind].time    ? &time[kind]
                            : key == keys[kind].squares ? &squares[kind]
                                                        : nullptr;
            if (field) {
                reader.consumeKeyword();
                *field = reader.readDouble();
                return true;
            }
        }
        return false;
    }
};
