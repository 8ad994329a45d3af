/*
 * Writes the sample park's interface art into a temporary folder, loads it back through the same
 * factory and element classes a running program uses, and looks at what comes out. Each test
 * writes its own copy, so none depends on another having run. The factory is rooted at the
 * folder's UI subfolder and gets its display format before anything is loaded. What the factory
 * hands out is given back through Release.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Gfx/NGfxElement.h"
#include "Gfx/NGfxElementAnimation.h"
#include "Gfx/NGfxImage.h"
#include "Gfx/NGfxPixelFormat.h"
#include "SamplePark/SampleCanvas.h"
#include "SamplePark/SampleFonts.h"
#include "SamplePark/SampleUiArt.h"
#include "SamplePark/SampleUiFactory.h"
#include "Support/LogCapture.h"
#include "Support/TempFolder.h"
#include "Sys/NSysRef.h"
#include "Sys/NSysScriptValue.h"

namespace {

TEST(SampleUiArtTest, WritesArtThatLoadsAndDrawsThroughTheFactory)
{
    TempFolder folder;
    ASSERT_TRUE(SampleFonts::Write(folder.Path()));
    ASSERT_TRUE(SampleUiArt::Write(folder.Path()));
    EXPECT_EQ(folder.ReadFile("UI/Gui/Panel.anm").substr(0, 4), "ANIM");

    LogCapture log;
    // Comparing with an empty list rather than testing for emptiness makes a failure print the
    // problem lines themselves. The log capture starts after the writing, so the check for ERROR
    // covers only what Check causes.
    EXPECT_EQ(SampleUiArt::Check(folder.Path()), std::vector<std::string>{});
    EXPECT_EQ(log.Text().find("ERROR"), std::string::npos) << log.Text();
}

TEST(SampleUiArtTest, TheSpinnerPlaysAsAnElementFromATemplate)
{
    TempFolder folder;
    ASSERT_TRUE(SampleUiArt::Write(folder.Path()));
    SampleUiFactory factory(folder.Path() + "/UI");
    factory.SetDisplayFormat(NGfxPixelFormat::kRgb565);
    NGfxElement::RegisterStandardTypes();

    NSysScriptValue definition;
    // The definition is a list of two: the element type's name, then a list of parameters, each
    // found by its own name.
    definition.AppendChild()->SetString("Animation");
    NSysScriptValue* parameters = definition.AppendChild();
    NSysScriptValue* name = parameters->AppendChild();
    name->SetName("Filename");
    name->SetString("Gui\\Spinner.anm");
    NSysRef<NGfxElement> element(NGfxElement::CreateFromKeyList(&definition));
    ASSERT_TRUE(element);
    // The cast is unchecked and rests on the type name "Animation" given above.
    auto* spinner = static_cast<NGfxElementAnimation*>(element.Get());
    ASSERT_NE(spinner->GetAnimation(), nullptr);
    EXPECT_EQ(spinner->GetAnimation()->GetFrameCount(), 8);
    EXPECT_EQ(spinner->GetAnimation()->GetRate(), 10);
    EXPECT_NE(spinner->GetAnimation()->GetImage(0), nullptr);
    EXPECT_TRUE(spinner->IsPlaying());
}

// Each character's line-up mark shows a face in its own colour, so that the
// marks tell the characters apart.
TEST(SampleUiArtTest, EachCharactersMarkHasItsOwnFace)
{
    TempFolder folder;
    ASSERT_TRUE(SampleUiArt::Write(folder.Path()));
    SampleUiFactory factory(folder.Path() + "/UI");
    factory.SetDisplayFormat(NGfxPixelFormat::kRgb565);
    for (int32_t character = 0; character < 4; ++character) {
        NGfxImage* mark = factory.LoadImage(("Gui\\" + SampleUiArt::Mark(character)).c_str(), nullptr);
        ASSERT_NE(mark, nullptr) << character;
        // The canvas defaults to 565, the format set on the factory, so drawn pixels and Native
        // values can be compared directly.
        SampleCanvas page(80, 20);
        mark->DrawAt(&page.Surface(), 0, 0, 0, 0);
        // The mark can go before the pixel is read, because drawing has already put its pixels on
        // the canvas.
        factory.Release(mark);
        // A cheek, away from the eyes and the mouth.
        EXPECT_EQ(page.PixelAt(5, 10), page.Native(SampleUiArt::kCharacterColours[character])) << character;
    }
}

// The bar's clock has a frame per second of a minute, its chase progress one
// per second of twenty and the end; the code picks the frames.
TEST(SampleUiArtTest, TheBarsClockAndProgressHaveAFramePerSecond)
{
    TempFolder folder;
    ASSERT_TRUE(SampleUiArt::Write(folder.Path()));
    SampleUiFactory factory(folder.Path() + "/UI");
    factory.SetDisplayFormat(NGfxPixelFormat::kRgb565);
    const struct {
        const char* name;
        int32_t frames;
    } animations[] = {{"Gui\\Clock.anm", 60}, {"Gui\\Progress.anm", 21}};
    for (const auto& expected : animations) {
        NGfxAnimation* animation = factory.LoadAnimation(expected.name, nullptr);
        // An assertion, not an expectation, since the lines below use the pointer; the name tells
        // which of the two files failed.
        ASSERT_NE(animation, nullptr) << expected.name;
        EXPECT_EQ(animation->GetFrameCount(), expected.frames) << expected.name;
        // With a rate of 0, unlike the spinner's 10, the file sets no pace of its own.
        EXPECT_EQ(animation->GetRate(), 0) << expected.name;
        EXPECT_NE(animation->GetImage(0), nullptr) << expected.name;
        factory.Release(animation);
    }
}

}  // namespace
