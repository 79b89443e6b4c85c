// funkce-eval --batch as a script runs it: a whole process over a file of
// 200,000 lines of the corpus.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "corpus.h"

extern char** environ;

namespace funkce::bench {

namespace {

constexpr int kLines = 200'000;

// A file of `kLines` lines cycling through the corpus; removed at exit.
const std::string& BatchInputFile() {
    static const std::string path = [] {
        char name[] = "/tmp/funkce-bench-XXXXXX";
        int fd = mkstemp(name);
        if (fd < 0) return std::string();
        std::string contents;
        const auto& corpus = Corpus();
        for (int line = 0; line < kLines; ++line) {
            const Evaluation& evaluation = corpus[static_cast<std::size_t>(line) % corpus.size()];
            contents += static_cast<char>('0' + evaluation.functionIndex);
            contents += '\t';
            contents += evaluation.text;
            contents += '\n';
        }
        bool written = write(fd, contents.data(), contents.size()) == static_cast<ssize_t>(contents.size());
        close(fd);
        static const std::string removeAtExit = name;
        std::atexit([] { unlink(removeAtExit.c_str()); });
        return written ? std::string(name) : std::string();
    }();
    return path;
}

// The exit status of funkce-eval run over the file, its output discarded.
int RunBatchProcess(const std::string& input) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, input.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    char program[] = FUNKCE_EVAL_PATH;
    char batch[] = "--batch";
    char separator[] = "--separator";
    char point[] = ".";
    char* argv[] = {program, batch, separator, point, nullptr};
    pid_t pid;
    int error = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) return -1;
    int status;
    if (waitpid(pid, &status, 0) < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BatchProcess(benchmark::State& state) {
    const std::string& input = BatchInputFile();
    if (input.empty()) return state.SkipWithError("cannot write the input file");
    for (auto _ : state) {
        if (RunBatchProcess(input) != 0) return state.SkipWithError("funkce-eval --batch failed");
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}

}  // namespace

BENCHMARK(BatchProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace funkce::bench
