// The command line as a script meets it, whole processes: the worst
// schedule as JSON (2,080 rows with dates, about 400 KB) against
// `kavanth-calc --help`, run alternately so both see the same machine, each
// with its output thrown away. The counters are the medians and their ratio.
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFileInfo>

extern char** environ;

namespace {

// Milliseconds from the start of the program to its end; a negative value
// when it could not be started or did not end with status 0.
double runMs(const std::string& program, const std::vector<std::string>& arguments)
{
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    int status = 0;
    if (spawned == 0)
        waitpid(child, &status, 0);
    const auto end = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1.0;
    return std::chrono::duration<double, std::milli>(end - start).count();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2.0;
}

void BM_ProcessWorstJsonAgainstHelp(benchmark::State& state)
{
    const std::string calculator = (QCoreApplication::applicationDirPath() + "/kavanth-calc").toStdString();
    if (!QFileInfo(QString::fromStdString(calculator)).isExecutable()) {
        state.SkipWithError("kavanth-calc is not built beside the benchmarks");
        return;
    }
    const std::vector<std::string> help{"--help"};
    const std::vector<std::string> worst{"schedule",   "--frequency", "1week",      "--years",  "40",
                                         "--rate",     "0.5",         "--principal", "250000", "--layout",
                                         "all",        "--first-date", "2024-01-31", "--format", "json"};
    std::vector<double> helpMs;
    std::vector<double> worstMs;
    for (auto _ : state) {
        helpMs.push_back(runMs(calculator, help));
        worstMs.push_back(runMs(calculator, worst));
        if (helpMs.back() < 0 || worstMs.back() < 0) {
            state.SkipWithError("kavanth-calc failed");
            return;
        }
    }
    state.counters["help_ms"] = median(helpMs);
    state.counters["json_ms"] = median(worstMs);
    state.counters["ratio"] = median(worstMs) / median(helpMs);
}

} // namespace

BENCHMARK(BM_ProcessWorstJsonAgainstHelp)->Iterations(100)->Unit(benchmark::kMillisecond);
