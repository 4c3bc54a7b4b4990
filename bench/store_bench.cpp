// Preference store speed: durable writes (each one synced to disk) and reads from the cache.
// The store lives in a temporary folder, or in TRICKHOUSE_BENCH_DIR when set, since the cost of a
// sync depends on the file system (tmpfs syncs for free).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "backends/native/sqlite_pref_store.h"

namespace {

namespace fs = std::filesystem;

class BenchStore {
public:
    BenchStore() {
        const char* env = std::getenv("TRICKHOUSE_BENCH_DIR");
        const fs::path base = env && *env ? fs::path(env) : fs::temp_directory_path();
        std::string pattern = (base / "trickhouse-store-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a folder in " + base.string());
        dir_ = pattern;
        store = eng::SqlitePrefStore::open(
            (dir_ / "prefs.db").string(),
            [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
        if (!store) throw std::runtime_error("cannot open a store in " + dir_.string());
    }
    ~BenchStore() {
        store.reset();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    BenchStore(const BenchStore&) = delete;
    BenchStore& operator=(const BenchStore&) = delete;

    std::unique_ptr<eng::SqlitePrefStore> store;

private:
    fs::path dir_;
};

std::vector<std::string> makeKeys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.push_back("stage." + std::to_string(i) + ".best_time");
    return keys;
}

void BM_SetIntDurable(benchmark::State& state) {
    BenchStore bench;
    const auto keys = makeKeys(static_cast<int>(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state) {
        bench.store->setInt(keys[i % keys.size()], static_cast<int>(i));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
// Wall-clock time: the cost is waiting for the disk, not the CPU.
BENCHMARK(BM_SetIntDurable)->Arg(1)->Arg(1000)->UseRealTime();

void BM_GetIntCached(benchmark::State& state) {
    BenchStore bench;
    const auto keys = makeKeys(static_cast<int>(state.range(0)));
    for (std::size_t k = 0; k < keys.size(); ++k) bench.store->setInt(keys[k], static_cast<int>(k));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench.store->getInt(keys[i % keys.size()]));
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetIntCached)->Arg(1)->Arg(1000);

}  // namespace

BENCHMARK_MAIN();
