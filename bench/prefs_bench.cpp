// Cost of the end-of-frame preference commit on a file store.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/prefs/PreferenceStore.h"

namespace {

struct BenchDir {
    std::filesystem::path path;
    BenchDir() {
        std::string t = (std::filesystem::temp_directory_path() / "arena-prefs-bench-XXXXXX").string();
        if (mkdtemp(t.data())) path = t;
    }
    ~BenchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// A frame that changed one preference: the write and its commit (one transaction).
void BM_FrameWriteAndCommit(benchmark::State& state) {
    BenchDir dir;
    auto store = engine::PreferenceStore::OpenFile((dir.path / "prefs.db").string());
    if (store->Path().empty()) state.SkipWithError("no file store");
    for (int i = 0; i < 50; ++i) store->SetString("key" + std::to_string(i), "a typical stored value");
    store->Commit();
    int frame = 0;
    for (auto _ : state) {
        store->SetInt("frame", ++frame);
        store->Commit();
    }
}
BENCHMARK(BM_FrameWriteAndCommit)->Unit(benchmark::kMicrosecond);

// A frame that wrote nothing: the commit the frame loop makes anyway.
void BM_CommitWithoutWrites(benchmark::State& state) {
    BenchDir dir;
    auto store = engine::PreferenceStore::OpenFile((dir.path / "prefs.db").string());
    store->SetInt("frame", 1);
    store->Commit();
    for (auto _ : state) {
        store->Commit();
        benchmark::DoNotOptimize(store->Dirty());
    }
}
BENCHMARK(BM_CommitWithoutWrites);

}  // namespace
