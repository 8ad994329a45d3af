/*
 * Checks the file exception: the file name serves as its message, an errno value is turned into a
 * cause number, and the throwing helpers carry cause, system error and name to the catcher. Causes
 * are partly compared as plain numbers, so renumbering them breaks the tests.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "Support/FileErrorCapture.h"
#include "Sys/NSysFileException.h"

TEST(NSysFileException, MessageIsTheNameCutToTheBuffer)
{
    struct Case {
        const char* name;
        uint32_t maxLength;
        const char* expected;
    };
    const Case cases[] = {
        {"DATA\\Levels\\Area1.lvl", 64, "DATA\\Levels\\Area1.lvl"},
        {"DATA\\Levels\\Area1.lvl", 5, "DATA"},
        {"", 64, "Unnamed"},
        {"", 4, "Unn"},
        {"abc", 1, ""},
    };
    for (const Case& c : cases) {
        const NSysFileException e(NSysFileException::fileNotFound, ENOENT, c.name);
        char buffer[80];
        // A '#' left at buffer[maxLength] proves that this byte past the limit was not written.
        // With limit 5 the name gives "DATA" and a terminator in bytes 0 to 4, so byte 5 must keep
        // its '#'.
        std::memset(buffer, '#', sizeof buffer);
        // Unlike the base class, which sets it to 0, this one leaves the help context alone.
        uint32_t help = 77;
        EXPECT_TRUE(e.GetMessageText(buffer, c.maxLength, &help));
        EXPECT_STREQ(buffer, c.expected);
        EXPECT_EQ(buffer[c.maxLength], '#');
        EXPECT_EQ(help, 77u);
    }
}

TEST(NSysFileException, NoBufferOrNoRoomWritesNothing)
{
    const NSysFileException e(NSysFileException::generic, -1, "name");
    char buffer[4] = {'#', '#', '#', '#'};
    // The result is true even when there is nowhere to put the text.
    EXPECT_TRUE(e.GetMessageText(buffer, 0, nullptr));
    EXPECT_TRUE(e.GetMessageText(nullptr, 10, nullptr));
    EXPECT_EQ(buffer[0], '#');
}

TEST(NSysFileException, ErrorNumbersMapToCauses)
{
    struct Case {
        int errorNumber;
        int32_t cause;
    };
    const Case cases[] = {
        {ENOENT, 2},  {ENFILE, 2},     {ENOTDIR, 2}, {ENAMETOOLONG, 2}, {ELOOP, 2},  {EMFILE, 4},
        {EPERM, 5},   {EACCES, 5},     {EROFS, 5},   {EISDIR, 5},       {EBADF, 6},  {EIO, 10},
        {EINVAL, 10}, {EDEADLOCK, 11}, {ENOSPC, 13}, {EEXIST, 1},       {EAGAIN, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NSysFileException::CauseFromErrno(c.errorNumber), c.cause) << c.errorNumber;
}

TEST(NSysFileException, ThrowErrnoThrowsTheMappedCauseUnlessZero)
{
    // An error number of 0 means success, so nothing is thrown and the helper reports 0.
    EXPECT_EQ(CauseThrownBy([] { NSysFileException::ThrowErrno(0, "quiet"); }), 0);
    const FileError thrown = FileErrorThrownBy([] { NSysFileException::ThrowErrno(EACCES, "Prefs.ini"); });
    EXPECT_EQ(thrown.cause, NSysFileException::accessDenied);
    EXPECT_EQ(thrown.osError, EACCES);
    EXPECT_EQ(thrown.fileName, "Prefs.ini");
    EXPECT_EQ(CauseThrownBy([] { NSysFileException::Throw(NSysFileException::badSeek, -1, ""); }),
              NSysFileException::badSeek);
}

TEST(NSysFileException, IsAnEngineException)
{
    const NSysFileException e;
    EXPECT_TRUE(e.IsDerivedFrom(&NSysException::s_classRecord));
    EXPECT_STREQ(e.GetClassName(), "NSysFileException");
    // The record gives no object, even for a pool index that the file classes accept.
    EXPECT_EQ(NSysFileException::s_classRecord.CreateObject(2), nullptr);
}
