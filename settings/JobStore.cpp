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

std::string JobStore::ReadJobName(int slot) const {
    return file_.ReadText(kNames, slotKey(slot), "");
}

std::vector<std::string> JobStore::LoadJobNames() const {
    std::vector<std::string> names;
    for (int slot = 0; slot < kJobSlotCount; ++slot) {
        if (auto name = ReadJobName(slot); !name.empty()) {
            names.push_back(std::move(name));
        }
    }
    return names;
}

std::optional<int> JobStore::FindJobSlot(const std::string& name) const {
    for (int slot = 0; slot < kJobSlotCount; ++slot) {
        if (ReadJobName(slot) == name) return slot;
    }
    return std::nullopt;
}

std::optional<int> JobStore::FindFreeJobSlot(int preferred) const {
    if (preferred >= 1 && preferred < kJobSlotCount && ReadJobName(preferred).empty())
        return preferred;
    for (int slot = 1; slot < kJobSlotCount; ++slot) {
        if (ReadJobName(slot).empty()) return slot;
    }
    return std::nullopt;
}

JobFolders JobStore::ReadJobFolders(int slot) const {
    auto source = file_.ReadValue(kSources, slotKey(slot), "");
    auto target = file_.ReadValue(kTargets, slotKey(slot), "");
    const bool sourceCut = source.cut();
    const bool targetCut = target.cut();
    return {std::move(source.text), std::move(target.text), sourceCut, targetCut};
}

void JobStore::WriteJob(int slot, const std::string& name, const std::string& source,
                        const std::string& target) {
    requireStorableFolder(source);
    requireStorableFolder(target);
    file_.WriteText(kNames, slotKey(slot), name);
    WriteJobFolders(slot, source, target);
}

void JobStore::WriteJobFolders(int slot, const std::string& source, const std::string& target) {
    requireStorableFolder(source);
    requireStorableFolder(target);
    file_.WriteText(kSources, slotKey(slot), source);
    file_.WriteText(kTargets, slotKey(slot), target);
}

// Empty values are copied down too, so the moved keys all end up present in the file. A
// value too long to be read whole moves whole: written cut, it would name another folder
// and no longer be seen as cut.
void JobStore::DeleteJob(int slot) {
    checkSlot(slot);
    for (int k = slot; k + 1 < kJobSlotCount; ++k) {
        for (const char* section : {kNames, kSources, kTargets}) {
            file_.WriteText(section, slotKey(k),
                            file_.ReadValue(section, slotKey(k + 1), "").whole);
        }
    }
    file_.WriteText(kNames, slotKey(kJobSlotCount - 1), "");
}

std::string JobStore::ReadCurrentJobName() const {
    return file_.ReadText(kCurrent, "name", "");
}

void JobStore::WriteCurrentJobName(const std::string& name) {
    file_.WriteText(kCurrent, "name", name);
}

WindowBounds JobStore::ReadWindowBounds() const {
    WindowBounds bounds;
    bounds.top = file_.ReadNumber(kWindow, "Top", 0);
    bounds.left = file_.ReadNumber(kWindow, "Left", 0);
    bounds.height = file_.ReadNumber(kWindow, "Height", 0);
    bounds.width = file_.ReadNumber(kWindow, "Width", 0);
    return bounds;
}

void JobStore::WriteWindowBounds(const WindowBounds& bounds) {
    file_.WriteNumber(kWindow, "Top", bounds.top);
    file_.WriteNumber(kWindow, "Left", bounds.left);
    file_.WriteNumber(kWindow, "Height", bounds.height);
    file_.WriteNumber(kWindow, "Width", bounds.width);
}

ColumnWidths JobStore::ReadColumnWidths() const {
    const ColumnWidths defaults;
    ColumnWidths widths;
    widths.art = file_.ReadNumber(kWindow, "1", defaults.art);
    widths.path = file_.ReadNumber(kWindow, "2", defaults.path);
    widths.name = file_.ReadNumber(kWindow, "3", defaults.name);
    return widths;
}

void JobStore::WriteColumnWidths(const ColumnWidths& widths) {
    file_.WriteNumber(kWindow, "1", widths.art);
    file_.WriteNumber(kWindow, "2", widths.path);
    file_.WriteNumber(kWindow, "3", widths.name);
}

}  // namespace morvex::settings
