/*
 * Runs morvex-cli in a forked child and returns its exit status and output, captured in files
 * because a full pipe would block the child while the parent waits.
 */
#include "CliRun.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/TempTree.h"

namespace morvex::test {

CliRun runCli(const std::vector<std::string>& args, const Environment& env) {
    TempTree capture;
    const auto outPath = capture.path("out"), errPath = capture.path("err");
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDOUT_FILENO);
        ::dup2(::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDERR_FILENO);
        // Set after the fork, so the test process keeps its own environment.
        for (const auto& [name, value] : env) ::setenv(name.c_str(), value.c_str(), 1);
        std::vector<char*> argv{const_cast<char*>(MORVEX_CLI)};
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(MORVEX_CLI, argv.data());
        ::_exit(127);
    }
    int wstatus = 0;
    ::waitpid(pid, &wstatus, 0);
    // Death by a signal gives -1, a failed execv 127.
    return {WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1, capture.read("out"),
            capture.read("err")};
}

}  // namespace morvex::test
