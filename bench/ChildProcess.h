#pragma once
// Benchmarks measured in a fresh process: the first run of something in a
// process pays what later runs find ready (shared libraries mapped and
// relocated, fonts opened, pixel memory faulted in, caches filled), and only
// a new process shows it.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

extern char** environ;

namespace stacklet::bench {

// CLOCK_MONOTONIC in nanoseconds: the same clock in every process.
inline int64_t monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// The folder of the running program, where its sibling programs are built.
inline std::filesystem::path programFolder()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path();
}

struct ChildRun {
    int64_t startedNs{0}; // monotonicNs() just before the exec
    std::string output;   // what it wrote to standard output
};

// Runs `program` with `arguments` to its end; throws when it cannot be
// started or does not exit with 0, so that a broken run never yields a figure.
inline ChildRun runChild(const std::string& program, const std::vector<std::string>& arguments)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        throw std::runtime_error("no pipe for " + program);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<std::string> words{program};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    ChildRun run;
    pid_t child = 0;
    run.startedNs = monotonicNs();
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        throw std::runtime_error("cannot start " + program);
    }
    char buffer[4096];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        run.output.append(buffer, size_t(got));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error(program + " failed: " + run.output);
    return run;
}

// The number after `key` in a child's output ("key 123").
inline double reported(const ChildRun& run, const std::string& key)
{
    const size_t at = run.output.find(key + " ");
    if (at == std::string::npos)
        throw std::runtime_error("no " + key + " in: " + run.output);
    return std::strtod(run.output.c_str() + at + key.size() + 1, nullptr);
}

} // namespace stacklet::bench
