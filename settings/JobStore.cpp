/*
 * Maps job slots, the current job and the window's layout to sections and keys of the profile
 * file. A job is spread over three sections under one shared key, so slot 3 is "name3" in each of
 * "Eintrag", "Quelle" and "Ziel". The name decides whether a slot is taken: the searches look at
 * nothing else, and deleteJob frees a slot by emptying it. Folders are checked before a job is
 * written, and slot numbers on the way to their key.
 */
#include "settings/JobStore.h"

#include <stdexcept>
#include <utility>

#include "engine/MorvexError.h"

namespace morvex::settings {

namespace {

constexpr const char* kNames = "Eintrag";
constexpr const char* kSources = "Quelle";
constexpr const char* kTargets = "Ziel";
constexpr const char* kWindow = "Pos";
constexpr const char* kCurrent = "Akt";

// A slot beyond 0 to 9 is a caller's mistake: its key would be "name10", and a delete
// there would empty slot 9.
void checkSlot(int slot) {
    if (slot < 0 || slot >= kJobSlotCount) throw std::out_of_range("job slot");
}

// The slot's key in each of the three job sections.
std::string slotKey(int slot) {
    checkSlot(slot);
    return "name" + std::to_string(slot);
}

}  // namespace

void requireStorableFolder(const std::string& folder) {
    if (!readsBackWhole(folder)) {
        throw MorvexError("Der Ordner " + folder + " kann nicht unverändert gespeichert werden");
    }
}

JobStore::JobStore(ProfileFile file) : file_(std::move(file)) {}

JobStore settingsJobStore() {
    return JobStore(ProfileFile(settingsFilePath()));
}

std::string JobStore::readJobName(int slot) const {
    return file_.readText(kNames, slotKey(slot), "");
}

std::vector<std::string> JobStore::jobNames() const {
    std::vector<std::string> names;
    for (int slot = 0; slot < kJobSlotCount; ++slot) {
        if (auto name = readJobName(slot); !name.empty()) {
            names.push_back(std::move(name));
        }
    }
    return names;
}

std::optional<int> JobStore::findJobSlot(const std::string& name) const {
    for (int slot = 0; slot < kJobSlotCount; ++slot) {
        // Searched from slot 0 up, so of two jobs with the same name the lower slot is found. An
        // empty name would match the first free slot.
        if (readJobName(slot) == name) return slot;
    }
    return std::nullopt;
}

std::optional<int> JobStore::findFreeJobSlot(int preferred) const {
    // The range is tested before the name is read, because readJobName raises for a slot outside 0
    // to 9: a `preferred` of -1 or 10 simply leads to the search below.
    if (preferred >= 1 && preferred < kJobSlotCount && readJobName(preferred).empty())
        return preferred;
    for (int slot = 1; slot < kJobSlotCount; ++slot) {
        if (readJobName(slot).empty()) return slot;
    }
    return std::nullopt;
}

JobFolders JobStore::readJobFolders(int slot) const {
    auto source = file_.readValue(kSources, slotKey(slot), "");
    auto target = file_.readValue(kTargets, slotKey(slot), "");
    // Asked before the texts are moved out below, while both values are still complete.
    const bool sourceCut = source.cut();
    const bool targetCut = target.cut();
    return {std::move(source.text), std::move(target.text), sourceCut, targetCut};
}

void JobStore::writeJob(int slot, const std::string& name, const std::string& source,
                        const std::string& target) {
    // Both folders are checked before the name is written, so a refused one leaves the slot as it
    // was. writeJobFolders checks again for those who call it directly.
    requireStorableFolder(source);
    requireStorableFolder(target);
    file_.writeText(kNames, slotKey(slot), name);
    writeJobFolders(slot, source, target);
}

void JobStore::writeJobFolders(int slot, const std::string& source, const std::string& target) {
    requireStorableFolder(source);
    requireStorableFolder(target);
    file_.writeText(kSources, slotKey(slot), source);
    file_.writeText(kTargets, slotKey(slot), target);
}

// Empty values are copied down too, so the moved keys all end up present in the file. A
// value too long to be read whole moves whole: written cut, it would name another folder
// and no longer be seen as cut.
void JobStore::deleteJob(int slot) {
    // slotKey alone would not catch a slot of 10: the loop would not run at all, and the last line
    // names slot 9 itself.
    checkSlot(slot);
    // Moves the later jobs down by one, lowest first, so that each slot is read before it is
    // overwritten: deleting slot 7 copies 8 to 7, then 9 to 8, and slot 9 is freed after the loop.
    for (int k = slot; k + 1 < kJobSlotCount; ++k) {
        for (const char* section : {kNames, kSources, kTargets}) {
            file_.writeText(section, slotKey(k),
                            file_.readValue(section, slotKey(k + 1), "").whole);
        }
    }
    // The empty name is enough to make the slot free for findFreeJobSlot.
    file_.writeText(kNames, slotKey(kJobSlotCount - 1), "");
}

std::string JobStore::readCurrentJobName() const {
    return file_.readText(kCurrent, "name", "");
}

void JobStore::writeCurrentJobName(const std::string& name) {
    file_.writeText(kCurrent, "name", name);
}

WindowBounds JobStore::readWindowBounds() const {
    WindowBounds bounds;
    bounds.top = file_.readNumber(kWindow, "Top", 0);
    bounds.left = file_.readNumber(kWindow, "Left", 0);
    bounds.height = file_.readNumber(kWindow, "Height", 0);
    bounds.width = file_.readNumber(kWindow, "Width", 0);
    return bounds;
}

void JobStore::writeWindowBounds(const WindowBounds& bounds) {
    file_.writeNumber(kWindow, "Top", bounds.top);
    file_.writeNumber(kWindow, "Left", bounds.left);
    file_.writeNumber(kWindow, "Height", bounds.height);
    file_.writeNumber(kWindow, "Width", bounds.width);
}

ColumnWidths JobStore::readColumnWidths() const {
    // Passes the initial values of ColumnWidths as fallbacks, so they stand in one place, the
    // struct.
    const ColumnWidths defaults;
    ColumnWidths widths;
    widths.art = file_.readNumber(kWindow, "1", defaults.art);
    widths.path = file_.readNumber(kWindow, "2", defaults.path);
    widths.name = file_.readNumber(kWindow, "3", defaults.name);
    return widths;
}

// The keys "1" to "3" must stay those of readColumnWidths; they share the section "Pos" with the
// window's bounds.
void JobStore::writeColumnWidths(const ColumnWidths& widths) {
    file_.writeNumber(kWindow, "1", widths.art);
    file_.writeNumber(kWindow, "2", widths.path);
    file_.writeNumber(kWindow, "3", widths.name);
}

}  // namespace morvex::settings
