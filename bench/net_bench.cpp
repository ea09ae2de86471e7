// Costs of the hot-update layer's per-frame and per-update work: parsing a file list, cutting a
// received stream into frames, and an idle frame poll of the download handle.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/net/MessageFrame.h"
#include "engine/net/WebRequest.h"
#include "hotupdate/FileList.h"

namespace {

// The list is built once before the loop, so only Parse and its result's lifetime are timed. Each
// line is a path, a bar and 32 hex digits; the argument is the number of lines.
void BM_ParseFileList(benchmark::State& state) {
    std::string text;
    for (int i = 0; i < state.range(0); ++i)
        text += "lua/module_" + std::to_string(i) + "/part.asset|0123456789abcdef0123456789abcdef\n";
    for (auto _ : state) {
        std::string error;
        auto entries = FrameWork::FileList::Parse(text, error);
        benchmark::DoNotOptimize(entries);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
}
BENCHMARK(BM_ParseFileList)->Arg(100)->Arg(10000);

void BM_CutFrames(benchmark::State& state) {
    std::string body(std::size_t(state.range(0)), 'b');
    std::vector<std::uint8_t> stream;
    // Whole frames are added until the stream holds at least 1 MiB, so it ends on a frame
    // boundary, slightly past that size.
    while (stream.size() < (1u << 20)) {
        auto f = engine::MessageFrame::Encode(7, body);
        stream.insert(stream.end(), f->begin(), f->end());
    }
    for (auto _ : state) {
        // A new cutter each iteration starts with no buffered bytes.
        engine::FrameCutter cut;
        std::size_t n = 0;
        // Chunks of 8192 bytes ignore frame boundaries, so the cutter must carry partial frames
        // between calls; the last chunk is shortened to what remains.
        for (std::size_t off = 0; off < stream.size(); off += 8192)
            cut.Append(stream.data() + off, std::min<std::size_t>(8192, stream.size() - off), [&](engine::DecodedMessage&&) { ++n; });
        benchmark::DoNotOptimize(n);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(stream.size()));
}
BENCHMARK(BM_CutFrames)->Arg(32)->Arg(4096);

void BM_IdlePoll(benchmark::State& state) {
    for (auto _ : state) engine::WebRequest::PollAll();
}
BENCHMARK(BM_IdlePoll);

}  // namespace
