#pragma once
// The proof of a backup's copies: once what the pass wrote is flushed, every file it copied
// is read back from the disk and its digest compared with its source's. A copy that differs,
// or can't be read back, is a failure, and loses its source's time for one that makes the
// next pass copy it again: a target never carries its source's time with other contents.

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/pass/ContentReads.h"
#include "engine/pass/PassReport.h"

namespace morvex {

// The time an unproven copy gets: the oldest that every target's file system can hold
// (FAT's times begin in 1980, in local time), so that its source is newer.
inline constexpr platform::FileTime kUnprovenCopyTime{315'619'200, 0};  // 1980-01-02 UTC

class CopyVerification {
public:
    CopyVerification(ContentReads& reads, PassReport& report, const std::atomic<bool>* stop)
        : reads_(reads), report_(report), stop_(stop) {}

    // Notes the copy of `name` from the folder `source` to the folder `target`.
    void copied(const std::string& source, const std::string& target, std::string_view name);

    // Reads back every copy noted, in the order copied, the threads reading ahead; the times
    // it sets are noted in `written` for the flush that follows. How far it is goes to the
    // report before the first copy and after each.
    void run(platform::WrittenFileSystems& written);

private:
    struct Copy {
        std::uint32_t folders;  // index into folders_
        std::string name;
    };

    void prove(const Copy& copy, platform::Result<ContentDigest> source,
               platform::Result<ContentDigest> target, platform::WrittenFileSystems& written);
    void unproven(const std::string& target, platform::WrittenFileSystems& written);

    ContentReads& reads_;
    PassReport& report_;
    const std::atomic<bool>* stop_;
    // The folder pairs of the copies, each once for the copies made there one after another.
    std::vector<std::pair<std::string, std::string>> folders_;
    std::vector<Copy> copies_;
};

}  // namespace morvex
