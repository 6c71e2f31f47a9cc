#include "engine/pass/BackgroundPass.h"

#include <utility>

#include "engine/pass/Passes.h"

namespace morvex {

BackgroundPass::BackgroundPass(PassRequest request, std::function<void()> newsWaits)
    : request_(std::move(request)), newsWaits_(std::move(newsWaits)) {
    request_.options.stop = &stop_;
    thread_ = std::thread([this] { run(); });
}

BackgroundPass::~BackgroundPass() {
    stop();
    wait();
}

void BackgroundPass::wait() {
    if (thread_.joinable()) thread_.join();
}

void BackgroundPass::run() {
    std::exception_ptr error;
    VersionCounts versions;
    try {
        versions = Passes::run(request_, *this).versions;
    } catch (...) {
        error = std::current_exception();
    }
    {
        std::lock_guard lock(mutex_);
        news_.ended = true;
        news_.versions = versions;
        news_.error = error;
        // A copy dropped for a stop wrote nothing that stays.
        news_.counts.bytesCopied = bytesCopied_;
    }
    tell();
}

BackgroundPass::News BackgroundPass::take() {
    std::lock_guard lock(mutex_);
    told_ = false;
    News taken = std::move(news_);
    news_ = News{};
    // The counts, the folder and the copies verified stand until the pass changes them.
    news_.counts = taken.counts;
    news_.folder = taken.folder;
    news_.verifying = taken.verifying;
    return taken;
}

// Once per batch of news: a window woken for every result would do nothing else.
void BackgroundPass::tell() {
    {
        std::lock_guard lock(mutex_);
        if (told_ && !news_.ended) return;
        told_ = true;
    }
    newsWaits_();
}

void BackgroundPass::statusChanged(PassStatus status) {
    std::lock_guard lock(mutex_);
    news_.status = status;
}

void BackgroundPass::progressChanged(int position) {
    std::lock_guard lock(mutex_);
    news_.progress = position;
}

void BackgroundPass::resultsCleared() {
    std::lock_guard lock(mutex_);
    news_.cleared = true;
    news_.rows.clear();
    news_.failures.clear();
    news_.counts = {};
    bytesCopied_ = 0;
}

void BackgroundPass::resultAdded(const ResultRow& row) {
    std::lock_guard lock(mutex_);
    news_.rows.add(row.kind, row.folder, row.name);
    news_.counts.addResult(row.kind);
}

void BackgroundPass::fileCopied(const std::string&, std::uint64_t bytes) {
    std::lock_guard lock(mutex_);
    bytesCopied_ += bytes;
    news_.counts.bytesCopied = bytesCopied_;
}

// A large copy counts as it goes, so that the count moves during a copy of gigabytes.
void BackgroundPass::copyAdvanced(std::uint64_t bytesSoFar) {
    std::lock_guard lock(mutex_);
    news_.counts.bytesCopied = bytesCopied_ + bytesSoFar;
}

void BackgroundPass::failureAdded(const Failure& failure) {
    std::lock_guard lock(mutex_);
    news_.failures.push_back(failure);
    ++news_.counts.failures;
}

void BackgroundPass::walkingIn(const std::string& source) {
    std::lock_guard lock(mutex_);
    news_.folder = source;
}

void BackgroundPass::verifyingCopies(std::uint64_t verified, std::uint64_t copies) {
    std::lock_guard lock(mutex_);
    news_.verifying = Verifying{verified, copies};
}

void BackgroundPass::refresh() {
    tell();
}

}  // namespace morvex
