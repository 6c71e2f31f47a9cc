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
            store.WriteJob(slot, "Job " + n, "/home/user/Quelle/" + n, "/media/backup/Ziel/" + n);
        }
    }

    const std::string folder = makeFolder();
    JobStore store{ProfileFile(folder + "/morvex.ini")};
};

void BM_DeleteFirstOfNineJobs(benchmark::State& state) {
    NineJobs jobs;
    for (auto _ : state) {
        jobs.store.DeleteJob(1);
        state.PauseTiming();
        jobs.refill();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DeleteFirstOfNineJobs)->Unit(benchmark::kMillisecond);

void BM_SaveAtClose(benchmark::State& state) {
    NineJobs jobs;
    for (auto _ : state) {
        jobs.store.WriteWindowBounds({108, 201, 405, 722});
        jobs.store.WriteCurrentJobName("Job 3");
        jobs.store.WriteColumnWidths({39, 261, 127});
    }
}
BENCHMARK(BM_SaveAtClose)->Unit(benchmark::kMillisecond);

void BM_ReadAtStart(benchmark::State& state) {
    NineJobs jobs;
    for (auto _ : state) {
        benchmark::DoNotOptimize(jobs.store.ReadWindowBounds());
        benchmark::DoNotOptimize(jobs.store.LoadJobNames());
        const auto slot = jobs.store.FindJobSlot(jobs.store.ReadCurrentJobName());
        if (slot) benchmark::DoNotOptimize(jobs.store.ReadJobFolders(*slot));
        benchmark::DoNotOptimize(jobs.store.ReadColumnWidths());
    }
}
BENCHMARK(BM_ReadAtStart)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
