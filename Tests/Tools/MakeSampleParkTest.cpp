/*
 * Runs the make-sample-park program as a child process and compares its exit status and both
 * output streams with what a user should see. The streams go to files in a temporary folder, which
 * are read only after the child has exited.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "Support/TempFolder.h"

extern char** environ;

namespace {

struct Outcome {
    // Stays -1 if the program could not be started or did not exit normally, so it matches neither
    // expected status.
    int status = -1;
    std::string out;
    std::string err;
};

// make-sample-park into the folder, its output kept in files beside it.
Outcome MakeSamplePark(const TempFolder& folder, const std::string& park)
{
    char program[] = MAKE_SAMPLE_PARK_PATH;
    // The argument array needs writable characters, hence the copy of the path.
    std::string target = park;
    char* argv[] = {program, target.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string out = folder.HostPath("out.txt");
    const std::string err = folder.HostPath("err.txt");
    // Truncating matters because both runs in the test use the same two files; old text would
    // otherwise remain behind shorter output.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    Outcome run;
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(spawned, 0);
    int status = 0;
    if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return run;
    run.status = WEXITSTATUS(status);
    run.out = folder.ReadFile("out.txt");
    run.err = folder.ReadFile("err.txt");
    return run;
}

// A sound park is announced in one line and nothing else: what the engine
// logs on reading it back (the key map among it) is no error to show.
TEST(MakeSampleParkTest, ASoundParkPrintsOneLineAndAFailureShowsWhy)
{
    TempFolder folder;
    const std::string park = folder.HostPath("park");
    const Outcome sound = MakeSamplePark(folder, park);
    EXPECT_EQ(sound.status, 0) << sound.err;
    EXPECT_EQ(sound.out, "The sample park is in " + park + ".\n");
    EXPECT_EQ(sound.err, "");

    folder.WriteFile("file", "not a folder");
    // The path leads through a regular file, so no folder can be created there.
    const std::string blocked = folder.HostPath("file") + "/park";
    const Outcome failed = MakeSamplePark(folder, blocked);
    EXPECT_EQ(failed.status, 1);
    EXPECT_EQ(failed.out, "");
    EXPECT_NE(failed.err.find("ERROR: "), std::string::npos) << failed.err;
    EXPECT_NE(failed.err.find("make-sample-park: the park could not be written into " + blocked + "\n"),
              std::string::npos)
        << failed.err;
}

}  // namespace
