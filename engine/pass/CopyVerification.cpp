/*
 * Proves copies by digest, reading both sides again. The copies are noted first; run() then goes
 * through them in that order, queueing the reads of a window ahead and taking digests from its
 * front. Each pair of digests goes to prove(), which passes equal ones and otherwise reports a
 * failure and has unproven() change the copy's time.
 */
#include "engine/pass/CopyVerification.h"

#include <deque>

#include "engine/platform/Paths.h"

namespace morvex {

namespace {

// Copies whose two reads are queued ahead of the one compared: enough to keep the threads
// and the disk busy, few enough that a stop drops little work.
constexpr std::size_t kAhead = 32;

using platform::ReadFrom;

}  // namespace

void CopyVerification::copied(const std::string& source, const std::string& target,
                              std::string_view name) {
    // Only the last pair is compared: copies made in A, then A/b, then A again give three pairs,
    // the first and third equal.
    if (folders_.empty() || folders_.back().first != source || folders_.back().second != target) {
        folders_.emplace_back(source, target);
    }
    copies_.push_back({static_cast<std::uint32_t>(folders_.size() - 1), std::string(name)});
}

void CopyVerification::run(platform::WrittenFileSystems& written) {
    std::deque<std::pair<ContentReads::Ticket, ContentReads::Ticket>> queued;
    std::size_t next = 0;
    std::uint64_t verified = 0;
    report_.verifyingCopies(verified, copies_.size());
    for (const Copy& copy : copies_) {
        if (stop_ && stop_->load(std::memory_order_relaxed)) {
            report_.stopped();
            break;
        }
        // `next` runs ahead of `copy`, and the front of `queued` holds the reads of `copy`. With
        // 100 copies, the first round queues copies 0 to 31, the second only copy 32.
        for (; next < copies_.size() && queued.size() < kAhead; ++next) {
            const auto& [source, target] = folders_[copies_[next].folders];
            queued.emplace_back(
                reads_.add(nullptr, platform::joinPath(source, copies_[next].name), ReadFrom::Cache),
                reads_.add(nullptr, platform::joinPath(target, copies_[next].name), ReadFrom::Disk));
        }
        auto source = reads_.take(queued.front().first);
        auto target = reads_.take(queued.front().second);
        queued.pop_front();
        prove(copy, std::move(source), std::move(target), written);
        if (report_.wasStopped()) break;
        report_.verifyingCopies(++verified, copies_.size());
    }
    // After a stop, reads may still be queued or in hand; none goes on once this returns.
    reads_.stop();
}

// Named by the side that could not be read, or the copy that differs.
void CopyVerification::prove(const Copy& copy, platform::Result<ContentDigest> source,
                             platform::Result<ContentDigest> target,
                             platform::WrittenFileSystems& written) {
    const auto& [sourceFolder, targetFolder] = folders_[copy.folders];
    const std::string targetPath = platform::joinPath(targetFolder, copy.name);
    if ((!source && platform::isStopped(source.error())) ||
        (!target && platform::isStopped(target.error()))) {
        // Not proven, not disproven: the copy stays as it is.
        return report_.stopped();
    }
    if (source && target && *source == *target) return;
    // When neither side could be read, only the source's error is reported, but the copy loses its
    // time all the same.
    if (!source) {
        report_.failure(platform::joinPath(sourceFolder, copy.name), FailureKind::VerifyFailed,
                        source.error());
    } else {
        report_.failure(targetPath, FailureKind::VerifyFailed,
                        target ? platform::SysError("read", targetPath, 0) : target.error());
    }
    unproven(targetPath, written);
}

void CopyVerification::unproven(const std::string& target, platform::WrittenFileSystems& written) {
    // If the time can't be set, the copy keeps the one it has and a further failure is listed.
    if (auto why = platform::setModifiedTime(target, kUnprovenCopyTime)) {
        return report_.failure(target, FailureKind::VerifyFailed, *why);
    }
    if (auto folder = platform::openFolder(platform::folderPart(target))) written.note(*folder);
}

}  // namespace morvex
