#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SamplePark/SampleFilms.h"
#include "Support/LogCapture.h"
#include "Support/TempFolder.h"

TEST(SampleFilmsTest, WritesEveryFilmTheSameTwiceAndReadsThemBack)
{
    TempFolder first;
    TempFolder second;
    first.MakeFolder(SampleFilms::kFolder);
    second.MakeFolder(SampleFilms::kFolder);
    LogCapture log;
    ASSERT_TRUE(SampleFilms::Write(first.Path()));
    ASSERT_TRUE(SampleFilms::Write(second.Path()));
    EXPECT_EQ(log.Text(), "");
    const std::vector<std::string> names = first.List(SampleFilms::kFolder);
    EXPECT_EQ(names.size(), 30u);
    EXPECT_EQ(names, second.List(SampleFilms::kFolder));
    for (const std::string& name : names)
        EXPECT_EQ(first.ReadFile("Video/" + name), second.ReadFile("Video/" + name)) << name;
    EXPECT_EQ(SampleFilms::Validate(first.Path()), std::vector<std::string>{});
}

TEST(SampleFilmsTest, ValidationNamesABrokenFilm)
{
    TempFolder folder;
    folder.MakeFolder(SampleFilms::kFolder);
    ASSERT_TRUE(SampleFilms::Write(folder.Path()));
    const std::string intro = folder.ReadFile("Video/rufkin_intro.avi");
    folder.WriteFile("Video/rufkin_intro.avi", intro.substr(0, intro.size() / 2));
    folder.WriteFile("Video/logo_LK.avi", "not a film");
    const std::vector<std::string> problems = SampleFilms::Validate(folder.Path());
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0], "Video/logo_LK.avi: does not open");
    EXPECT_EQ(problems[1].rfind("Video/rufkin_intro.avi: shows ", 0), 0u) << problems[1];
}
