// The main program of every fuzz target's replay program: runs the target over saved inputs
// (files, or folders of files), and with --mutate N over N inputs made from them: prefixes of
// each saved input (64 of them, or --prefixes P), then random bit flips, cuts, insertions, repeats
// and splices, and random bytes. Any crash or sanitizer report ends the program; otherwise it
// reports what ran and returns 0. With --save FOLDER each input is written to FOLDER/current before
// it runs, so that the one that crashed is there to be kept.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Input = std::vector<std::uint8_t>;

Input readInput(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Input(std::istreambuf_iterator<char>(in), {});
}

// Where each input goes before it runs; empty for nowhere.
std::filesystem::path currentInput;

void run(const Input& input) {
    if (!currentInput.empty())
        std::ofstream(currentInput, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(input.data()),
                   static_cast<std::streamsize>(input.size()));
    LLVMFuzzerTestOneInput(input.data(), input.size());
}

Input mutate(const std::vector<Input>& corpus, std::mt19937& random) {
    auto pick = [&](std::size_t bound) {
        return bound ? std::uniform_int_distribution<std::size_t>(0, bound - 1)(random) : 0;
    };
    if (corpus.empty() || pick(10) == 0) {
        Input noise(pick(4096));
        for (auto& byte : noise)
            byte = static_cast<std::uint8_t>(random());
        return noise;
    }
    Input input = corpus[pick(corpus.size())];
    for (std::size_t edits = 1 + pick(8); edits > 0; --edits) {
        switch (pick(6)) {
        case 0: // flip a bit
            if (!input.empty())
                input[pick(input.size())] ^= static_cast<std::uint8_t>(1u << pick(8));
            break;
        case 1: // cut the end
            input.resize(pick(input.size() + 1));
            break;
        case 2: { // insert bytes, often ones that matter to the format
            static const std::uint8_t special[] = {0,   '\n', '\r', ' ',  '"',  '\\', '{',
                                                   '}', '(',  ')',  ',',  ':',  '-',  'i',
                                                   'u', '0',  '9',  0x93, 0x94, 0xFF};
            Input bytes(1 + pick(16));
            for (auto& byte : bytes)
                byte =
                    pick(2) ? special[pick(sizeof special)] : static_cast<std::uint8_t>(random());
            input.insert(input.begin() + static_cast<std::ptrdiff_t>(pick(input.size() + 1)),
                         bytes.begin(), bytes.end());
            break;
        }
        case 3: // repeat a range many times (long keywords, numbers, strings)
            if (!input.empty()) {
                std::size_t from = pick(input.size());
                std::size_t length = 1 + pick(std::min<std::size_t>(input.size() - from, 8));
                Input range(input.begin() + static_cast<std::ptrdiff_t>(from),
                            input.begin() + static_cast<std::ptrdiff_t>(from + length));
                for (std::size_t times = pick(300); times > 0; --times)
                    input.insert(input.begin() + static_cast<std::ptrdiff_t>(from), range.begin(),
                                 range.end());
            }
            break;
        case 4: { // splice with another input
            const Input& other = corpus[pick(corpus.size())];
            std::size_t at = pick(input.size() + 1);
            input.resize(at);
            input.insert(input.end(),
                         other.begin() + static_cast<std::ptrdiff_t>(pick(other.size() + 1)),
                         other.end());
            break;
        }
        default: // erase a range
            if (!input.empty()) {
                std::size_t from = pick(input.size());
                input.erase(input.begin() + static_cast<std::ptrdiff_t>(from),
                            input.begin() +
                                static_cast<std::ptrdiff_t>(from + pick(input.size() - from + 1)));
            }
        }
    }
    return input;
}

} // namespace

int main(int argc, char** argv) {
    // A target that shows a window shows it where no one waits for it.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    long mutations = 0;
    std::size_t prefixes = 64;
    unsigned seed = 1;
    std::vector<std::filesystem::path> paths;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        if (argument == "--mutate" && i + 1 < argc)
            mutations = std::atol(argv[++i]);
        else if (argument == "--prefixes" && i + 1 < argc)
            prefixes = static_cast<std::size_t>(std::max(1L, std::atol(argv[++i])));
        else if (argument == "--seed" && i + 1 < argc)
            seed = static_cast<unsigned>(std::atol(argv[++i]));
        else if (argument == "--save" && i + 1 < argc)
            currentInput = std::filesystem::path(argv[++i]) / "current";
        else if (std::filesystem::is_directory(argument))
            for (const auto& entry : std::filesystem::directory_iterator(argument))
                paths.push_back(entry.path());
        else
            paths.emplace_back(argument);
    }
    std::sort(paths.begin(), paths.end());

    std::vector<Input> corpus;
    for (const auto& path : paths) {
        if (!std::filesystem::is_regular_file(path)) {
            std::fprintf(stderr, "no such input: %s\n", path.c_str());
            return 2;
        }
        corpus.push_back(readInput(path));
        run(corpus.back());
    }
    long runs = static_cast<long>(corpus.size());
    if (mutations > 0) {
        for (const Input& input : corpus) {
            // Every prefix of a small input, evenly spaced ones of a larger one.
            std::size_t step = std::max<std::size_t>(1, input.size() / prefixes);
            for (std::size_t length = 0; length < input.size(); length += step, ++runs)
                run(Input(input.begin(), input.begin() + static_cast<std::ptrdiff_t>(length)));
        }
        std::mt19937 random(seed);
        for (long i = 0; i < mutations; ++i, ++runs)
            run(mutate(corpus, random));
    }
    std::printf("%ld inputs read without a fault\n", runs);
    return 0;
}
