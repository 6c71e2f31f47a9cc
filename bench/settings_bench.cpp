// The settings file is read and rewritten whole, and made durable, for every single value:
// these show what that costs for the longest operations the user waits for (deleting the
// first of nine jobs, the saving at close) and for the reads at start.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "settings/JobStore.h"

namespace {

using morvex::settings::JobStore;
using morvex::settings::ProfileFile;

std::string makeFolder() {
    std::string folder = (std::filesystem::temp_directory_path() / "morvex-bench-XXXXXX").string();
    if (!::mkdtemp(folder.data())) std::abort();
    return folder;
}

// A settings file with nine jobs in a fresh folder, removed when the benchmark ends.
struct NineJobs {
    NineJobs() { refill(); }
    ~NineJobs() { std::filesystem::remove_all(folder); }
    void refill() {
        for (int slot = 1; slot <= 9; ++slot) {
            const std::string n = std::to_string(slot);
            store.writeJob(slot, "Job " + n, "/home/user/Quelle/" + n, "/media/backup/Ziel/" + n);
        }
    }

    const std::string folder = makeFolder();
    JobStore store{ProfileFile(folder + "/morvex.ini")};
};

void BM_DeleteFirstOfNineJobs(benchmark::State& state) {
    NineJobs jobs;
    for (auto _ : state) {
        jobs.store.deleteJob(1);
        state.PauseTiming();
        jobs.refill();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteFirstOfNineJobs)->Unit(benchmark::kMillisecond);

void BM_SaveAtClose(benchmark::State& state) {
    NineJobs jobs;
    for (auto _ : state) {
        jobs.store.writeWindowBounds({108, 201, 405, 722});
        jobs.store.writeCurrentJobName("Job 3");
        jobs.store.writeColumnWidths({39, 261, 127});
    }
}
BENCHMARK(BM_SaveAtClose)->Unit(benchmark::kMillisecond);

void BM_ReadAtStart(benchmark::State& state) {
    NineJobs jobs;
    for (auto _ : state) {
        benchmark::DoNotOptimize(jobs.store.readWindowBounds());
        benchmark::DoNotOptimize(jobs.store.jobNames());
        const auto slot = jobs.store.findJobSlot(jobs.store.readCurrentJobName());
        if (slot) benchmark::DoNotOptimize(jobs.store.readJobFolders(*slot));
        benchmark::DoNotOptimize(jobs.store.readColumnWidths());
    }
}
BENCHMARK(BM_ReadAtStart)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
