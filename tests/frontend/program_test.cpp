// The game program itself, started as a user starts it: without a display it says so and
// ends at once; a headless run ends cleanly on the signals that end a program.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Started {
    pid_t pid = -1;
    int errorPipe = -1;  // the program's standard error
};

// Starts the game in the demo folder with this process's environment less `unset`, plus `set`.
Started Start(const std::vector<std::string>& unset, const std::vector<std::string>& set) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool dropped = false;
        for (const std::string& name : unset) dropped = dropped || entry.rfind(name + "=", 0) == 0;
        if (!dropped) env.push_back(entry);
    }
    env.insert(env.end(), set.begin(), set.end());
    std::vector<char*> envp;
    for (std::string& entry : env) envp.push_back(entry.data());
    envp.push_back(nullptr);

    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    Started run;
    run.pid = fork();
    if (run.pid == 0) {
        dup2(pipeEnds[1], STDERR_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        // The signals as a terminal gives them, whatever the test runner set.
        signal(SIGINT, SIG_DFL);
        signal(SIGTERM, SIG_DFL);
        if (chdir(KYV_DEMO_FOLDER) != 0) _exit(126);
        char* argv[] = {const_cast<char*>(KYV_PROGRAM), nullptr};
        execve(KYV_PROGRAM, argv, envp.data());
        _exit(127);
    }
    close(pipeEnds[1]);
    run.errorPipe = pipeEnds[0];
    fcntl(run.errorPipe, F_SETFL, O_NONBLOCK);
    return run;
}

struct Ending {
    bool ended = false;
    int status = 0;
    double seconds = 0;
    std::string error;
};

// Waits up to `limit` seconds for the program to end; one still running is killed.
Ending WaitForEnd(Started& run, double limit) {
    Ending e;
    const Clock::time_point start = Clock::now();
    for (;;) {
        char buffer[4096];
        ssize_t n;
        while ((n = read(run.errorPipe, buffer, sizeof buffer)) > 0)
            e.error.append(buffer, static_cast<size_t>(n));
        if (waitpid(run.pid, &e.status, WNOHANG) == run.pid) {
            e.ended = true;
            break;
        }
        if (std::chrono::duration<double>(Clock::now() - start).count() > limit) {
            kill(run.pid, SIGKILL);
            waitpid(run.pid, &e.status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    e.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    char buffer[4096];
    ssize_t n;
    while ((n = read(run.errorPipe, buffer, sizeof buffer)) > 0)
        e.error.append(buffer, static_cast<size_t>(n));
    close(run.errorPipe);
    return e;
}

TEST(Program, WithoutADisplayItSaysSoAndEndsAtOnceWithAFailure) {
    // As in an SSH session: no desktop to show a window on, and no headless run asked for; the
    // session's own runtime folder holds no desktop's socket.
    char runtime[] = "/tmp/kyv_runtime_XXXXXX";
    ASSERT_NE(mkdtemp(runtime), nullptr);
    Started run = Start({"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER"},
                        {"SDL_AUDIODRIVER=dummy", std::string("XDG_RUNTIME_DIR=") + runtime});
    ASSERT_GT(run.pid, 0);
    const Ending e = WaitForEnd(run, 10.0);
    ASSERT_TRUE(e.ended) << "still running after " << e.seconds << " s";
    EXPECT_LT(e.seconds, 5.0);
    ASSERT_TRUE(WIFEXITED(e.status));
    EXPECT_NE(WEXITSTATUS(e.status), 0);
    EXPECT_EQ(e.error.rfind("kyv: no display", 0), 0u) << e.error;
    // One line, ending the output.
    EXPECT_EQ(e.error.find('\n'), e.error.size() - 1) << e.error;
    rmdir(runtime);
}

TEST(Program, AHeadlessRunEndsCleanlyOnTerminateAndInterrupt) {
    for (int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(strsignal(sig));
        Started run = Start({}, {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"});
        ASSERT_GT(run.pid, 0);
        // Into its frame loop (the logo) before the signal.
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        ASSERT_EQ(waitpid(run.pid, nullptr, WNOHANG), 0) << "ended before the signal";
        ASSERT_EQ(kill(run.pid, sig), 0);
        const Ending e = WaitForEnd(run, 10.0);
        ASSERT_TRUE(e.ended) << "still running after " << e.seconds << " s";
        EXPECT_LT(e.seconds, 3.0);
        // Ended by its own shutdown, as closing the window ends it, not by the signal.
        ASSERT_TRUE(WIFEXITED(e.status)) << e.error;
        EXPECT_EQ(WEXITSTATUS(e.status), 0) << e.error;
    }
}

}  // namespace
