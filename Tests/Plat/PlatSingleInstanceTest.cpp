/*
 * Checks the lock file by which a program notices another running copy. AnotherRunning both asks
 * and takes: the first caller gets false and holds the lock until it closes. The file's folder
 * comes from the environment, so tests point that at a folder of their own to stay clear of real
 * locks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>

#include "Plat/PlatSingleInstance.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TempFolder.h"

TEST(PlatSingleInstance, TwoHoldersInOneProcessConflict)
{
    TempFolder folder;
    ScopedEnvironment runtime("XDG_RUNTIME_DIR", folder.Path().c_str());
    PlatSingleInstance first;
    PlatSingleInstance second;
    EXPECT_FALSE(first.AnotherRunning("Rufkin-Tam"));
    // POSIX record locks belong to the process and would not clash here, so the lock has to belong
    // to the open file instead.
    EXPECT_TRUE(second.AnotherRunning("Rufkin-Tam"));
    // The title is part of the file name, so another title has a lock of its own.
    EXPECT_FALSE(second.AnotherRunning("Other"));

    const std::string path = folder.HostPath("Rufkin-Tam_Map");
    struct stat status{};
    ASSERT_EQ(stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    // Closing releases the lock but keeps the file.
    first.Close();
    EXPECT_TRUE(std::filesystem::exists(path));
    PlatSingleInstance third;
    EXPECT_FALSE(third.AnotherRunning("Rufkin-Tam"));
}

TEST(PlatSingleInstance, LockPathFollowsTheEnvironment)
{
    struct Case {
        const char* runtime;
        const char* temporary;
        const char* title;
        const char* expected;
    };
    // XDG_RUNTIME_DIR comes before TMPDIR, and /tmp is the last resort; an empty variable counts
    // as unset. A slash in the title becomes an underscore, so \"../x\" stays inside the folder as
    // .._x_Map.
    const Case cases[] = {
        {"/run/user/1000", "/var/tmp", "Rufkin-Tam", "/run/user/1000/Rufkin-Tam_Map"},
        {"/run/user/1000/", nullptr, "a/b", "/run/user/1000/a_b_Map"},
        {"", "/var/tmp", "Rufkin-Tam", "/var/tmp/Rufkin-Tam_Map"},
        {nullptr, "/var/tmp", "Rufkin-Tam", "/var/tmp/Rufkin-Tam_Map"},
        {nullptr, nullptr, "../x", "/tmp/.._x_Map"},
    };
    for (const Case& c : cases) {
        ScopedEnvironment runtime("XDG_RUNTIME_DIR", c.runtime);
        ScopedEnvironment temporary("TMPDIR", c.temporary);
        EXPECT_EQ(PlatSingleInstance::LockPath(c.title), c.expected);
    }
}

TEST(PlatSingleInstance, AnUnopenableLockMeansNotRunning)
{
    TempFolder folder;
    {
        ScopedEnvironment runtime("XDG_RUNTIME_DIR", folder.HostPath("missing").c_str());
        PlatSingleInstance holder;
        // A failure to open the lock must not be taken for another copy, or the program could not
        // start at all.
        EXPECT_FALSE(holder.AnotherRunning("Rufkin-Tam"));
    }
    // A link in the lock's place is not followed, so its target is neither
    // created nor locked.
    ScopedEnvironment runtime("XDG_RUNTIME_DIR", folder.Path().c_str());
    const std::string target = folder.HostPath("target");
    std::filesystem::create_symlink(target, folder.HostPath("Rufkin-Tam_Map"));
    PlatSingleInstance first;
    PlatSingleInstance second;
    // No lock is taken through the link, so the second holder gets the same answer as the first.
    EXPECT_FALSE(first.AnotherRunning("Rufkin-Tam"));
    EXPECT_FALSE(second.AnotherRunning("Rufkin-Tam"));
    EXPECT_FALSE(std::filesystem::exists(target));
}
