#pragma once
// What the tests need from the system, for Linux (TestSystemPosix.cpp) and Windows
// (TestSystemWin32.cpp). Each throws std::runtime_error on failure; what a system lacks
// (FIFOs and permission bits on Windows) throws too, so a test that needs it can't pass
// there by accident.

#include <cstdint>
#include <string>

namespace morvex::test {

#ifdef _WIN32
inline constexpr bool kPermissionBits = false;
// Windows renames no folder a program holds open.
inline constexpr bool kOpenFoldersMove = false;
#else
inline constexpr bool kPermissionBits = true;
inline constexpr bool kOpenFoldersMove = true;
#endif

// True for root on Linux, who reads and writes whatever the permission bits say.
bool runningAsRoot();

// Why a test of access refused by permission bits can't run here: root passes every such
// check, and Windows has no permission bits. Empty where it can run.
std::string whyPermissionsCantBeTested();

// Sets the process's environment variable; an empty value removes it.
void setEnvironment(const char* name, const std::string& value);
std::string environment(const char* name);

}  // namespace morvex::test

namespace morvex::test::system {

std::string makeTemporaryFolder();
void setTime(const std::string& path, std::int64_t mtime);
std::int64_t time(const std::string& path);
void setMode(const std::string& path, unsigned mode);
unsigned mode(const std::string& path);
bool exists(const std::string& path);
void makeLink(const std::string& target, const std::string& path);
void makeFifo(const std::string& path);

}  // namespace morvex::test::system
