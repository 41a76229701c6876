// The build-and-save benchmark: a frame of N stations in a line, each made from the station
// class as a user's method makes it (createObject into the frame, so that the frame names it
// Station, Station1, Station2 and so on) and joined to the one before by a connector from the
// connector class; the model saved as a compound file, closed and opened again. Reported for
// N = 10,000 and 100,000: the seconds each of the three takes, and each against a baseline
// doing the like work in plain C++ in the same run: N unique names found in a hash set, and
// the same number of lines of text written to a file and read back.
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/frames/NwArc.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ModelOpen.h"
#include "KorvantCore/startup/ModelSave.h"
#include "KorvantCore/startup/ModelState.h"
#include "bench/KorvantCore/blocks/BlockModel.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unordered_set>

namespace {

namespace fs = std::filesystem;

template <typename Work> double secondsOf(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The user's frame in the folder "Models", with the station and connector classes beside it.
struct UserModel {
    UserModel() {
        Palete::createModelPalette();
        NwObjFolder* root = Palete::modelPalette()->rootFolder();
        station = new Place(nullptr, NwObj::modeDerive);
        station->setName("Station", 4);
        root->adopt(station, false);
        connector = new NwArc(nullptr, NwObj::modeDerive);
        connector->setName("Connector", 4);
        root->adopt(connector, false);
        auto* models = new NwObjFolder("Models", false);
        root->adopt(models, false);
        frame = new Network(nullptr, NwObj::modeDerive);
        frame->setName("Frame", 4);
        models->adopt(frame, false);
        Palete::setModelState(Palete::modelLoaded);
    }

    void build(std::int32_t blocks) {
        TransientObject result;
        BaseNode* previous = nullptr;
        for (std::int32_t i = 0; i < blocks; ++i) {
            NwObj* made = NwObj::createObjectIn(station, frame, 20 + i % 100 * 40,
                                                20 + i / 100 % 100 * 40, result, nullptr);
            if (!made)
                throw std::runtime_error("a station is refused");
            auto* node = static_cast<BaseNode*>(made);
            if (previous) {
                NwArc* arc = NwArc::createConnector(previous, node, nullptr, nullptr, 0, connector,
                                                    NwObj::modeDerive, &result, false);
                if (!arc || !frame->insertChild(arc, true))
                    throw std::runtime_error("a connector is refused");
            }
            previous = node;
        }
    }

    Place* station = nullptr;
    NwArc* connector = nullptr;
    Network* frame = nullptr;
};

void closeModel() {
    Palete::clearModel();
    Palete::setModelState(Palete::modelEmpty);
    ModelState::clearPath();
}

// The like work in plain C++: the names of the blocks and connectors made unique in a hash
// set, then a line of text per object written and read.
struct Baseline {
    explicit Baseline(std::int32_t blocks) : objects(2 * blocks - 1) {}

    void build() {
        names.clear();
        for (std::int32_t i = 0; i < objects; ++i) {
            std::string name = i % 2 ? "Connector" : "Station";
            name += std::to_string(i / 2);
            names.insert(std::move(name));
        }
    }
    void save(const fs::path& path) const {
        std::ofstream file(path, std::ios::binary);
        for (const std::string& name : names)
            file << name << " {\n  x 20\n  y 20\n}\n";
    }
    std::size_t open(const fs::path& path) const {
        std::ifstream file(path, std::ios::binary);
        std::size_t lines = 0;
        for (std::string line; std::getline(file, line);)
            ++lines;
        return lines;
    }

    std::int32_t objects;
    std::unordered_set<std::string> names;
};

void BM_BuildSaveOpen(benchmark::State& state) {
    const auto blocks = static_cast<std::int32_t>(state.range(0));
    BlockModel::startCore();
    const fs::path folder =
        fs::temp_directory_path() / ("BuildSaveBench." + std::to_string(blocks));
    fs::create_directories(folder);
    const fs::path model = folder / "blocks.tolv";
    const fs::path text = folder / "baseline.txt";
    double build = 0, save = 0, open = 0;
    double baseBuild = 0, baseSave = 0, baseOpen = 0;
    for (auto _ : state) {
        Baseline baseline(blocks);
        baseBuild += secondsOf([&] { baseline.build(); });
        baseSave += secondsOf([&] { baseline.save(text); });
        baseOpen += secondsOf([&] { benchmark::DoNotOptimize(baseline.open(text)); });

        UserModel user;
        build += secondsOf([&] { user.build(blocks); });
        save += secondsOf([&] {
            if (!ModelSave::writeModelFile(model, false, false, false))
                throw std::runtime_error("the model is not saved");
        });
        closeModel();
        std::string error;
        open += secondsOf([&] {
            if (!ModelOpen::loadModel(model, &error, nullptr, true))
                throw std::runtime_error("the model does not open: " + error);
        });
        closeModel();
        state.SetIterationTime(build + save + open);
    }
    fs::remove_all(folder);
    const double runs = static_cast<double>(state.iterations());
    state.counters["build_s"] = build / runs;
    state.counters["save_s"] = save / runs;
    state.counters["open_s"] = open / runs;
    state.counters["build_ratio"] = build / baseBuild;
    state.counters["save_ratio"] = save / baseSave;
    state.counters["open_ratio"] = open / baseOpen;
}

} // namespace

BENCHMARK(BM_BuildSaveOpen)
    ->Arg(10000)
    ->Arg(100000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
