// The exception filter: a rebuild of the filtered listing of a large folder against a long
// exception list, the cost of one mask test with its compile step, and a mask with many
// stars against a long name that almost matches it.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/filter/FilteredListing.h"
#include "engine/filter/Mask.h"
#include "engine/listing/FolderView.h"

namespace {

// Files with a spread of extensions, and every tenth entry a folder.
std::string makeMixedFolder(int entries) {
    std::string root = (std::filesystem::temp_directory_path() / "morvex-bench-XXXXXX").string();
    if (!::mkdtemp(root.data())) std::abort();
    const char* extensions[] = {".txt", ".tmp", ".cpp", ".bak", ".log", ".pdf", ".jpg", ".~pas"};
    for (int i = 0; i < entries; ++i) {
        const std::string name = root + "/Entry_" + std::to_string(i);
        if (i % 10 == 0) {
            ::mkdir(name.c_str(), 0755);
        } else {
            const std::string file = name + extensions[i % 8];
            ::close(::open(file.c_str(), O_CREAT | O_WRONLY, 0644));
        }
    }
    return root;
}

// Fifty masks of the kinds users write: extensions, prefixes, folder entries, sets.
morvex::ExceptionList fiftyMasks() {
    morvex::ExceptionList masks{
        "*.tmp",      "*.bak",     "*.~*",        "~*",      "[[]node_modules]",
        "[[].git]",   "Thumbs.db", "desktop.ini", "*.log",   "?*.swp",
        "[[]build*]", "*.part",    "[!a-z]*.dat", "*.o",     "*.obj",
        "*.pyc",      "[[]cache]", "*_old.*",     "*.[ch]~", "Entry_9999?.pdf"};
    for (int i = 0; masks.size() < 50; ++i) masks.push_back("*.x" + std::to_string(i));
    return masks;
}

void BM_RebuildFilteredListing(benchmark::State& state) {
    const auto entries = static_cast<int>(state.range(0));
    const std::string root = makeMixedFolder(entries);
    morvex::FolderListing listing;
    morvex::FolderView view(listing, root);
    listing.show();
    const morvex::ExceptionList masks = fiftyMasks();
    morvex::FilteredListing filtered(listing, masks);
    for (auto _ : state) {
        filtered.rebuild();
        benchmark::DoNotOptimize(filtered.count());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(listing.count()));
    state.counters["kept"] = static_cast<double>(filtered.count());
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_RebuildFilteredListing)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_MaskMatchesWithCompile(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(morvex::maskMatches("Quarterly report 2024.docx", "*.tmp"));
    }
}
BENCHMARK(BM_MaskMatchesWithCompile);

void BM_CompiledMaskMatches(benchmark::State& state) {
    const morvex::CompiledMask mask("*.tmp");
    for (auto _ : state) {
        benchmark::DoNotOptimize(mask.matches("Quarterly report 2024.docx"));
    }
}
BENCHMARK(BM_CompiledMaskMatches);

// 30 star runs against 255 characters: resuming only at the newest star keeps this linear in
// the name for each star.
void BM_ManyStarsAlmostMatch(benchmark::State& state) {
    std::string mask;
    for (int i = 0; i < 28; ++i) mask += "*a";
    mask += "*b*";
    const morvex::CompiledMask compiled(mask);
    const std::string name(255, 'a');
    for (auto _ : state) {
        benchmark::DoNotOptimize(compiled.matches(name));
    }
}
BENCHMARK(BM_ManyStarsAlmostMatch);

}  // namespace

BENCHMARK_MAIN();
