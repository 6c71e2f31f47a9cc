// Refilling a listing of a large flat folder: one read of the folder and a sort, so the
// time per entry should stay flat from 1,000 to 20,000 entries.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/listing/FolderView.h"

namespace {

std::string makeFlatFolder(int files) {
    std::string root = (std::filesystem::temp_directory_path() / "morvex-bench-XXXXXX").string();
    if (!::mkdtemp(root.data())) std::abort();
    for (int i = 0; i < files; ++i) {
        const std::string name = root + "/File_" + std::to_string((i * 7919) % files) + ".dat";
        ::close(::open(name.c_str(), O_CREAT | O_WRONLY, 0644));
    }
    return root;
}

void BM_RefillFlatFolder(benchmark::State& state) {
    const auto files = static_cast<int>(state.range(0));
    const std::string root = makeFlatFolder(files);
    morvex::FolderListing listing;
    morvex::FolderView view(listing, root);
    listing.show();
    for (auto _ : state) {
        listing.refill();
        benchmark::DoNotOptimize(listing.count());
    }
    state.SetItemsProcessed(state.iterations() * files);
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_RefillFlatFolder)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
