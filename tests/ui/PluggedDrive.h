#pragma once
// A tmpfs mounted on "laufwerk" in the fixture's tree stands for a USB drive, and the job
// "Fotos", selected, backs "quelle" up into "laufwerk/ziel" on it. Mounting one takes root:
// without, mounted() is false and the test skips. The drive is unmounted at the end,
// also when the test failed.

#include <sys/mount.h>

#include <string>

#include "ProgramFixture.h"

class PluggedDrive {
public:
    explicit PluggedDrive(ProgramFixture& f) : f_(f), path_(f.tree.path("laufwerk")) {
        f.tree.file("quelle/a.txt", "a", 1'700'000'000);
        f.tree.folder("laufwerk");
        mounted_ = ::mount("morvex-test", path_.c_str(), "tmpfs", 0, nullptr) == 0;
        if (!mounted_) return;
        f.tree.folder("laufwerk/ziel");
        auto store = f.store();
        store.writeJob(1, "Fotos", f.tree.path("quelle"), f.tree.path("laufwerk/ziel"));
        store.writeCurrentJobName("Fotos");
    }
    ~PluggedDrive() {
        if (mounted_) ::umount(path_.c_str());
    }
    PluggedDrive(const PluggedDrive&) = delete;
    PluggedDrive& operator=(const PluggedDrive&) = delete;

    bool mounted() const { return mounted_; }

    // Pulled out: its mount point is a plain folder on the system disk again.
    bool unplug() {
        mounted_ = ::umount(path_.c_str()) != 0;
        if (mounted_) return false;
        f_.tree.folder("laufwerk/ziel");
        return true;
    }

private:
    ProgramFixture& f_;
    std::string path_;
    bool mounted_ = false;
};
