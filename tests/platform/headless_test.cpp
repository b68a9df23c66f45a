// The headless backend's own behaviour: scripted input, the virtual clock, the audio recorder,
// the display record, program end and printed messages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/common/image_data.hpp"
#include "platform/headless/headless.hpp"
#include "platform/platform.hpp"

namespace {

using namespace platform;
namespace hl = platform::headless;
using Event = hl::InputEvent;

// Every test starts from Reset followed by Init, and TearDown resets again, so no input, clock,
// audio or display state carries from one test to the next.
class Headless : public ::testing::Test {
  protected:
    void SetUp() override {
        hl::Reset();
        Init();
    }
    void TearDown() override { hl::Reset(); }

    // Fixture paths are resolved under the directory named by GLIMMERFEN_SOURCE_DIR, or under the
    // current directory when that variable is unset.
    static std::string Fixture(const std::string& name) {
        const char* root = std::getenv("GLIMMERFEN_SOURCE_DIR");
        return std::string(root ? root : ".") + "/tests/platform/fixtures/" + name;
    }
};

// --- Input ------------------------------------------------------------------------------------

TEST_F(Headless, KeyHitsAreCountedAndConsumedPerCode) {
    // The release in between is what makes the second press of 90 a new press, so code 90 collects
    // two hits.
    hl::PressKey(90);
    hl::ReleaseKey(90);
    hl::PressKey(90);
    hl::PressKey(88);
    EXPECT_EQ(KeyHit(90), 2);
    EXPECT_EQ(KeyHit(90), 0);  // consumed by the query
    EXPECT_TRUE(KeyDown(90));  // the query does not release the key
    EXPECT_EQ(KeyHit(88), 1);  // another code keeps its own count
    hl::ReleaseKey(90);
    EXPECT_FALSE(KeyDown(90));
    // Codes out of range, such as 300 or -1, report no hit and not held instead of failing.
    EXPECT_EQ(KeyHit(300), 0);
    EXPECT_FALSE(KeyDown(-1));
}

TEST_F(Headless, HeldKeyRepeatsAreNotNewPresses) {
    hl::PressKey(32);
    // Pressing a key that is already held, by call or by script, is a repeat: only the first press
    // counts as a hit.
    hl::PressKey(32);  // auto-repeat of a held key
    hl::Script({Event::kKeyDown, 32});
    EXPECT_EQ(KeyHit(32), 1);
    EXPECT_EQ(KeyHit(32), 0);
    // Presses on a pad that is not attached are dropped, so pad 0 starts with no hit once
    // attached; the later repeat again adds nothing.
    hl::PressJoyButton(0, 1);  // no pad attached: ignored
    hl::AttachJoysticks(1);
    hl::PressJoyButton(0, 1);
    hl::PressJoyButton(0, 1);
    EXPECT_EQ(JoyHit(0, 1), 1);
}

TEST_F(Headless, FlushClearsHitsAndHeldStateButNotLaterScriptedInput) {
    hl::PressKey(27);
    // Without a tick, TapKey scripts a down and an up for the next queries. FlushKeys leaves both
    // pending; the two queries after it deliver them, so KeyHit(13) finds one hit.
    hl::TapKey(13);  // arrives at the next queries
    FlushKeys();
    EXPECT_EQ(hl::PendingScriptedEvents(), 2);
    EXPECT_FALSE(KeyDown(27));
    EXPECT_EQ(KeyHit(27), 0);
    EXPECT_EQ(KeyHit(13), 1);

    hl::AttachJoysticks(1);
    hl::PressJoyButton(0, 6);
    // Unlike FlushKeys, FlushJoy keeps buttons held and drops only their hits.
    FlushJoy();
    EXPECT_EQ(JoyHit(0, 6), 0);
    EXPECT_TRUE(JoyDown(0, 6));  // flushing pads drops hits only
}

TEST_F(Headless, NextQueryEventsArriveOnePerQuery) {
    hl::TapKey(27);
    EXPECT_EQ(hl::PendingScriptedEvents(), 2);
    // Each query of any kind first takes one pending scripted event: the first delivers the down,
    // the second the up, and the hit stays counted until read.
    EXPECT_TRUE(KeyDown(27));   // first query: the key goes down
    EXPECT_FALSE(KeyDown(27));  // second: it comes up
    EXPECT_EQ(KeyHit(27), 1);
    // A polling loop over every code, as a "press any key" wait does, sees the key.
    FlushKeys();
    hl::TapKey(65);
    int found = -1;
    // The queries at codes 0 and 1 deliver the tap's down and up, so the first pass already finds
    // 65; the pass limit only bounds the loop.
    for (int pass = 0; pass < 3 && found < 0; ++pass) {
        for (int code = 0; code < 256 && found < 0; ++code) {
            if (KeyHit(code)) found = code;
        }
    }
    EXPECT_EQ(found, 65);
}

TEST_F(Headless, TickEventsArriveOnceTheTimerHasTicked) {
    const int timer = CreateTimer(60);
    // Tick-stamped events wait for the timer's tick count. The down stamped for tick 2 arrives
    // after the second wait, and the up after the third.
    hl::TapKey(88, 2);  // down at tick 2, up at tick 3
    // An axes event stamped for tick 3: it sets pad 0's x and y only once the third wait has
    // happened.
    hl::Script({Event::kAxes, 0, 0, 0.5f, -1.0f, 3});
    EXPECT_FALSE(KeyDown(88));
    WaitTimer(timer);
    EXPECT_FALSE(KeyDown(88));
    WaitTimer(timer);
    EXPECT_TRUE(KeyDown(88));
    hl::AttachJoysticks(1);
    // The pad is attached after the event was scripted; its axes read 0 until the tick-3 event
    // arrives.
    EXPECT_EQ(JoyY(0), 0.0f);
    WaitTimer(timer);
    EXPECT_FALSE(KeyDown(88));
    EXPECT_EQ(KeyHit(88), 1);
    EXPECT_EQ(JoyX(0), 0.5f);
    EXPECT_EQ(JoyY(0), -1.0f);
    EXPECT_EQ(hl::PendingScriptedEvents(), 0);
}

TEST_F(Headless, PadsReportAxesHatAndButtons) {
    EXPECT_EQ(JoyCount(), 0);
    // With no pad attached the hat reads -1, the same value an attached pad reports until a hat is
    // set (pad 0 below).
    EXPECT_EQ(JoyHat(0), -1.0f);
    hl::AttachJoysticks(2);
    EXPECT_EQ(JoyCount(), 2);
    // The y of 2.0 is clamped to 1.0, while -1.0 is already inside the range.
    hl::SetJoyAxes(1, -1.0f, 2.0f);  // limited to -1..+1
    hl::SetJoyHat(1, 0.25f);
    EXPECT_EQ(JoyX(1), -1.0f);
    EXPECT_EQ(JoyY(1), 1.0f);
    EXPECT_EQ(JoyHat(1), 0.25f);
    EXPECT_EQ(JoyHat(0), -1.0f);
    // Untimed events: the next queries deliver them one each, giving pad 1 a held button 0 with
    // one hit and a hat of 0.75.
    hl::Script({Event::kButtonDown, 0, 1});
    hl::Script({Event::kHat, 0, 1, 0.75f});
    EXPECT_TRUE(JoyDown(1, 0));
    EXPECT_EQ(JoyHat(1), 0.75f);
    EXPECT_EQ(JoyHit(1, 0), 1);
    EXPECT_EQ(JoyHit(0, 0), 0);
    // Pad 5 is not attached and button 99 is out of range; both report nothing.
    EXPECT_EQ(JoyHit(5, 0), 0);
    EXPECT_FALSE(JoyDown(1, 99));
    hl::ReleaseJoyButton(1, 0);
    EXPECT_FALSE(JoyDown(1, 0));
}

// --- Clock ------------------------------------------------------------------------------------

TEST_F(Headless, TimerWaitsJumpToExactTicks) {
    // A 60 Hz timer: each wait jumps virtual time to the next exact tick at n * 1000 / 60 ms, with
    // integer division. Tick 1 lands at 16 ms, tick 3 at 50 ms and tick 60 at 1000 ms.
    const int timer = CreateTimer(60);
    int64_t sum = 0;
    for (int n = 1; n <= 60; ++n) {
        ASSERT_EQ(WaitTimer(timer), 1);
        sum += 1;
        EXPECT_EQ(hl::Now(), n * 1000 / 60) << "tick " << n;
    }
    EXPECT_EQ(hl::Ticks(), 60);
    EXPECT_EQ(Millisecs(), 1000);
    // Time moved past several ticks: the wait returns at once with all of them.
    hl::AdvanceMillis(50);
    EXPECT_EQ(WaitTimer(timer), 3);
    EXPECT_EQ(hl::Now(), 1050);
    EXPECT_EQ(WaitTimer(timer), 1);
    EXPECT_EQ(hl::Now(), 1066);
    // Handle 0 and a zero rate both give 0. A freed timer's handle waits for nothing and returns
    // 0.
    EXPECT_EQ(WaitTimer(0), 0);
    EXPECT_EQ(CreateTimer(0), 0);
    FreeTimer(timer);
    EXPECT_EQ(WaitTimer(timer), 0);
}

TEST_F(Headless, BusyMillisecsLoopsEnd) {
    // In this loop each Millisecs poll moves the clock by exactly 1 ms, so 250 polls reach start +
    // 250 and a busy wait on the clock always ends.
    const int start = Millisecs();
    int now = start;
    int polls = 0;
    while (now < start + 250 && polls < 1000) {
        now = Millisecs();
        ++polls;
    }
    EXPECT_EQ(now, start + 250);
    EXPECT_EQ(polls, 250);
    // Once per frame after a timer wait, the clock does not drift.
    const int timer = CreateTimer(60);
    WaitTimer(timer);
    // b equals Now, so a read right after a wait returns the tick time without adding its own
    // millisecond. b - a is then one tick, at most 17 ms.
    const int a = Millisecs();
    WaitTimer(timer);
    const int b = Millisecs();
    EXPECT_EQ(b - a, hl::Now() - a);
    EXPECT_LE(b - a, 17);
}

TEST_F(Headless, TheSystemClockIsSetByTheTestAndRunsWithVirtualTime) {
    const int timer = CreateTimer(60);
    WaitTimer(timer);
    // Until a test sets it, the system clock equals the virtual clock.
    EXPECT_EQ(SystemMillisecs(), hl::Now());  // until a test sets it
    constexpr int64_t kSet = 1765760000000;
    // Once set, it runs on with virtual time. Set at 16 ms, two more waits reach 50, so it reads
    // kSet + 34.
    hl::SetSystemClock(kSet);
    const int set_at = hl::Now();
    WaitTimer(timer);
    WaitTimer(timer);
    EXPECT_EQ(hl::Now(), 50);
    EXPECT_EQ(SystemMillisecs(), kSet + (50 - set_at));
    // Reset clears the set value together with virtual time, so it reads 0 again.
    hl::Reset();
    EXPECT_EQ(SystemMillisecs(), 0);
}

// --- Audio ------------------------------------------------------------------------------------

TEST_F(Headless, SoundsKeepTheirRealLength) {
    // The length comes from the decoded file itself: the 500 ms fixture reports 500.
    const int sound = LoadSound(Fixture("tone_500ms.ogg"), false);
    ASSERT_NE(sound, 0);
    EXPECT_EQ(SoundLength(sound), 500);
    // A missing file gives handle 0 and prints one line that names the path as it was given.
    EXPECT_EQ(LoadSound("media\\sounds\\missing.ogg", false), 0);
    ASSERT_FALSE(hl::PrintedLines().empty());
    EXPECT_NE(hl::PrintedLines().back().find("media\\sounds\\missing.ogg"), std::string::npos);
    // A PNG under an .ogg name does not decode as a sound and also gives 0.
    std::filesystem::path junk = std::filesystem::temp_directory_path() / "glimmerfen-junk.ogg";
    EncodePng(junk.string(), 1, 1, {0});
    EXPECT_EQ(LoadSound(junk.string(), false), 0);
}

TEST_F(Headless, ChannelsCuePausedTakeVolumeResumeAndPlayForTheSoundsLength) {
    // The headless backend records the driver name as given.
    SetAudioDriver("directsound");
    EXPECT_EQ(hl::AudioDriver(), "directsound");
    const int sound = LoadSound(Fixture("tone_500ms.ogg"), false);
    const int channel = CueSound(sound);
    ASSERT_NE(channel, 0);
    SetChannelVolume(channel, 0.3f);
    // A cued channel is paused: the 100 ms pass without using up any of its length.
    hl::AdvanceMillis(100);
    EXPECT_TRUE(ChannelPlaying(channel));  // cued and paused counts as playing
    ResumeChannel(channel);
    EXPECT_EQ(hl::ChannelVolume(channel), 0.3f);
    // Playing time counts from the resume at 100 ms. After 499 ms it still plays, and at 500 ms,
    // the sound's length, it has ended.
    hl::AdvanceMillis(499);
    EXPECT_TRUE(ChannelPlaying(channel));
    hl::AdvanceMillis(1);
    EXPECT_FALSE(ChannelPlaying(channel));

    // Setting the volume while cued is its own log entry between the cue and the resume. Each
    // entry carries kind, time, channel, sound and the sound's path.
    const auto& log = hl::AudioLog();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].kind, hl::AudioEvent::kCue);
    EXPECT_EQ(log[1].kind, hl::AudioEvent::kVolume);
    EXPECT_EQ(log[1].volume, 0.3f);
    EXPECT_EQ(log[2].kind, hl::AudioEvent::kResume);
    EXPECT_EQ(log[2].time, 100);
    EXPECT_EQ(log[2].channel, channel);
    EXPECT_EQ(log[2].sound, sound);
    EXPECT_NE(log[2].path.find("tone_500ms.ogg"), std::string::npos);

    hl::ClearAudioLog();
    // A new channel gets its own handle and starts at full volume. Stopping it twice logs one
    // stop.
    const int other = PlaySound(sound);
    EXPECT_NE(other, channel);
    EXPECT_EQ(hl::ChannelVolume(other), 1.0f);
    StopChannel(other);
    EXPECT_FALSE(ChannelPlaying(other));
    StopChannel(other);  // already stopped: nothing more is logged
    ASSERT_EQ(hl::AudioLog().size(), 2u);
    EXPECT_EQ(hl::AudioLog()[0].kind, hl::AudioEvent::kPlay);
    EXPECT_EQ(hl::AudioLog()[1].kind, hl::AudioEvent::kStop);
}

TEST_F(Headless, LoopingSoundsPlayUntilStopped) {
    const int music = LoadSound(Fixture("tone_500ms.ogg"), true);
    // The reported length is one pass; played, the sound runs past 60 s until stopped, and a
    // resume cannot restart it.
    EXPECT_EQ(SoundLength(music), 500);  // one pass
    const int channel = PlaySound(music);
    hl::AdvanceMillis(60000);
    EXPECT_TRUE(ChannelPlaying(channel));
    StopChannel(channel);
    EXPECT_FALSE(ChannelPlaying(channel));
    ResumeChannel(channel);  // a stopped channel stays stopped
    EXPECT_FALSE(ChannelPlaying(channel));
}

TEST_F(Headless, WithoutAnAudioDeviceNothingPlays) {
    // With no device, sounds still load with their length, but cue and play give channel 0. Calls
    // on channel 0 do nothing, and nothing is logged.
    hl::SetAudioDeviceAvailable(false);
    const int sound = LoadSound(Fixture("tone_500ms.ogg"), false);
    ASSERT_NE(sound, 0);
    EXPECT_EQ(SoundLength(sound), 500);
    const int channel = CueSound(sound);
    EXPECT_EQ(channel, 0);
    SetChannelVolume(channel, 0.5f);
    ResumeChannel(channel);
    EXPECT_FALSE(ChannelPlaying(channel));
    EXPECT_EQ(PlaySound(sound), 0);
    EXPECT_TRUE(hl::AudioLog().empty());
}

TEST_F(Headless, FreedSoundsStopTheirChannels) {
    const int sound = LoadSound(Fixture("tone_500ms.ogg"), true);
    const int channel = PlaySound(sound);
    // Freeing the sound stops even a looping channel and kills the handle: length 0, and play
    // returns 0.
    FreeSound(sound);
    EXPECT_FALSE(ChannelPlaying(channel));
    EXPECT_EQ(SoundLength(sound), 0);
    EXPECT_EQ(PlaySound(sound), 0);
}

// --- Display, output, end ---------------------------------------------------------------------

TEST_F(Headless, DisplayStateIsRecorded) {
    // The title and mouse visibility set before the display opens are kept once it is open.
    EXPECT_FALSE(DisplayIsOpen());
    SetAppTitle("Glimmerfen");
    HideMouse();
    ASSERT_TRUE(OpenDisplay(640, 480, true, 60));
    EXPECT_TRUE(DisplayIsOpen());
    EXPECT_TRUE(DisplayIsFullscreen());
    EXPECT_FALSE(MouseVisible());
    EXPECT_EQ(AppTitle(), "Glimmerfen");
    // The back buffer holds one value per logical pixel, 320 * 200. A zero width is refused, and
    // the old size stays.
    SetLogicalSize(320, 200);
    EXPECT_EQ(LogicalWidth(), 320);
    EXPECT_EQ(hl::BackBuffer().size(), 320u * 200u);
    SetLogicalSize(0, 200);  // refused
    EXPECT_EQ(LogicalWidth(), 320);
    // Closing also clears fullscreen.
    CloseDisplay();
    EXPECT_FALSE(DisplayIsOpen());
    EXPECT_FALSE(DisplayIsFullscreen());
}

TEST_F(Headless, FlipShowsTheBackBufferAndCounts) {
    // Cls fills only the back buffer, so the front stays opaque black until a flip. Colours pack
    // as 0xFF then red, green and blue: 9, 8, 7 becomes 0xFF090807.
    SetClearColor(9, 8, 7);
    Cls();
    EXPECT_EQ(hl::FrontBuffer()[0], 0xFF000000u);
    Flip();
    Flip();
    EXPECT_EQ(hl::FlipCount(), 2);
    EXPECT_EQ(hl::FrontBuffer()[0], 0xFF090807u);
    EXPECT_EQ(hl::Pixel(639, 479), 0xFF090807u);
    // A pixel outside the 640 x 480 buffer reads 0 instead of failing.
    EXPECT_EQ(hl::Pixel(640, 0), 0u);
    const std::string shot =
        (std::filesystem::temp_directory_path() / "glimmerfen-shot.png").string();
    // The screenshot is the front buffer saved as PNG; decoding it gives back the width and the
    // first pixel.
    ASSERT_TRUE(hl::SaveScreenshot(shot));
    std::vector<uint32_t> argb;
    int w = 0, h = 0;
    ASSERT_TRUE(DecodePng(shot, argb, w, h));
    EXPECT_EQ(w, 640);
    EXPECT_EQ(argb[0], 0xFF090807u);
}

TEST_F(Headless, AfterAFlipTheBackBufferStillHoldsThePictureShown) {
    // Splits a colour into its red, green and blue bytes for SetColor. The top byte is dropped, so
    // every fill is opaque.
    const auto fill = [](uint32_t colour, float x, float y, float w, float h) {
        SetColor(static_cast<int>((colour >> 16) & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                 static_cast<int>(colour & 0xFF));
        DrawRect(x, y, w, h);
    };
    constexpr uint32_t kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu, kGreen = 0xFF00FF00u;
    SetBlend(kBlendSolid);
    fill(kRed, 0, 0, 640, 480);
    Flip();
    // Drawn over without Cls: the rest of the previous picture stays.
    fill(kBlue, 0, 0, 1, 1);
    EXPECT_EQ(hl::Pixel(0, 0), kBlue);
    EXPECT_EQ(hl::Pixel(1, 0), kRed);
    EXPECT_EQ(hl::FrontBuffer()[0], kRed);  // not shown before the Flip
    Flip();
    EXPECT_EQ(hl::FrontBuffer()[0], kBlue);
    EXPECT_EQ(hl::FrontBuffer()[1], kRed);
    // Read straight after a Flip, and after a Flip with nothing drawn.
    EXPECT_EQ(hl::Pixel(0, 0), kBlue);
    // ReadBackBufferPixel and hl::Pixel read the same back buffer.
    EXPECT_EQ(ReadBackBufferPixel(1, 0), kRed);
    // A flip with nothing drawn shows the same picture again and leaves the back buffer intact.
    Flip();
    EXPECT_EQ(hl::FrontBuffer()[0], kBlue);
    EXPECT_EQ(hl::BackBuffer()[1], kRed);
    // A frame that starts with Cls.
    SetClearColor(0, 255, 0);
    Cls();
    fill(kRed, 2, 0, 1, 1);
    EXPECT_EQ(hl::FrontBuffer()[0], kBlue);
    Flip();
    EXPECT_EQ(hl::FrontBuffer()[0], kGreen);
    EXPECT_EQ(hl::FrontBuffer()[2], kRed);
    // After this flip the back buffer still holds the green frame with red at x 2. The blue at x 3
    // lands over it, while the front keeps green there.
    Flip();
    fill(kBlue, 3, 0, 1, 1);
    EXPECT_EQ(hl::BackBuffer()[0], kGreen);
    EXPECT_EQ(hl::BackBuffer()[2], kRed);
    EXPECT_EQ(hl::BackBuffer()[3], kBlue);
    EXPECT_EQ(hl::FrontBuffer()[3], kGreen);
}

TEST_F(Headless, ClsThenAWholeScreenPictureGivesThePixelsOfAFilledScreenThenThePicture) {
    // A 640 x 480 picture, opaque: its left half grey, its right half white.
    const int pixmap = CreatePixmap(640, 480);
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x)
            WritePixel(pixmap, x, y, x < 320 ? 0xFF808080u : 0xFFFFFFFFu);
    }
    const int picture = LoadImageFromPixmap(pixmap);
    FreePixmap(pixmap);
    struct Case {
        int blend;
        float alpha;
        float x;
    };
    // Each case gives a blend, an alpha and an x offset. Offsets of 1 and -1 leave one column of
    // the screen uncovered, showing the blue under it.
    const Case cases[] = {
        {kBlendSolid, 1.0f, 0},  {kBlendAlpha, 1.0f, 0},
        {kBlendMask, 1.0f, 0},   {kBlendAlpha, 0.5f, 0},  // blended with what is under it
        {kBlendSolid, 1.0f, 1},                           // not covering the screen
        {kBlendSolid, 1.0f, -1},
    };
    // For each case, a Cls in blue followed by the picture must give exactly the pixels of a blue
    // rectangle followed by the picture. The corner read before the flip must match too.
    for (const Case& c : cases) {
        // The screen filled with blue by a rectangle, then the picture.
        SetBlend(kBlendSolid);
        SetAlpha(1);
        SetColor(0, 0, 255);
        DrawRect(0, 0, 640, 480);
        SetColor(255, 255, 255);
        SetBlend(c.blend);
        SetAlpha(c.alpha);
        DrawImage(picture, c.x, 0);
        const std::vector<uint32_t> expected = hl::BackBuffer();
        // The same after Cls in blue.
        SetClearColor(0, 0, 255);
        Cls();
        DrawImage(picture, c.x, 0);
        const uint32_t corner = hl::Pixel(0, 0);
        Flip();
        EXPECT_EQ(hl::FrontBuffer(), expected) << c.blend << " " << c.alpha << " " << c.x;
        EXPECT_EQ(corner, expected[0]);
    }
    // The last case, at x -1, puts picture column 1 (grey) at screen column 0 and reaches no
    // further than column 638, so column 639 stays blue.
    EXPECT_EQ(hl::FrontBuffer()[0], 0xFF808080u);
    EXPECT_EQ(hl::FrontBuffer()[639], 0xFF0000FFu);
}

TEST_F(Headless, PixelFreeDrawingKeepsStateAndFlipsButWritesNoPixel) {
    SetClearColor(9, 8, 7);
    Cls();
    Flip();
    const int image = LoadImageFromPixmap(CreatePixmap(4, 4));
    // In pixel-free mode Cls, drawing and flips keep their state and count, but no pixel changes.
    // Both buffers keep 9, 8, 7, and the count of 2 includes the earlier flip.
    hl::SetPixelFree(true);
    SetClearColor(1, 1, 1);
    Cls();
    SetColor(200, 10, 10);
    SetBlend(kBlendSolid);
    DrawImage(image, 0, 0);
    DrawRect(0, 0, 640, 480);
    Flip();
    EXPECT_EQ(hl::FlipCount(), 2);
    EXPECT_EQ(hl::Pixel(0, 0), 0xFF090807u);
    EXPECT_EQ(hl::FrontBuffer()[0], 0xFF090807u);
    EXPECT_EQ(GetBlend(), kBlendSolid);
    // With pixels back on, the colour set while pixel-free (200, 10, 10) is used: 0xFFC80A0A.
    hl::SetPixelFree(false);
    DrawRect(0, 0, 1, 1);
    EXPECT_EQ(hl::Pixel(0, 0), 0xFFC80A0Au);
    // Reset also turns pixel-free mode off.
    hl::SetPixelFree(true);
    hl::Reset();
    EXPECT_FALSE(hl::PixelFree());
}

TEST_F(Headless, EndHandsControlBackToTheTest) {
    OpenDisplay(960, 720, false, 60);
    try {
        // End does not return. It throws ProgramEnd with the status, and the display is closed by
        // the time the test catches it.
        End(3);
        FAIL() << "End returned";
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.status, 3);
    }
    EXPECT_FALSE(DisplayIsOpen());
}

TEST_F(Headless, MissingPicturesAndFilesPrintOneLineNamingThem) {
    // A missing picture and a missing file each return 0 and print one line naming the path, in
    // the order they failed.
    EXPECT_EQ(LoadImage("media\\images\\nothing.png"), 0);
    EXPECT_EQ(ReadFile("data\\nothing.dat"), 0);
    ASSERT_EQ(hl::PrintedLines().size(), 2u);
    EXPECT_NE(hl::PrintedLines()[0].find("media\\images\\nothing.png"), std::string::npos);
    EXPECT_NE(hl::PrintedLines()[1].find("data\\nothing.dat"), std::string::npos);
    // Print adds its text as one line, unchanged.
    Print("hello");
    EXPECT_EQ(hl::PrintedLines().back(), "hello");
    // Reset empties the printed lines.
    hl::Reset();
    EXPECT_TRUE(hl::PrintedLines().empty());
}

TEST_F(Headless, ResetRestoresTheStartState) {
    SetColor(1, 2, 3);
    SetBlend(kBlendSolid);
    hl::PressKey(10);
    hl::AttachJoysticks(2);
    CreateTimer(60);
    hl::AdvanceMillis(500);
    const int image = LoadImageFromPixmap(CreatePixmap(1, 1));
    // Reset restores the start state: colour white (all three 255, sum 765), blend mask, keys
    // released, no pads, clock at 0, images dropped (width 0), and no flips.
    hl::Reset();
    int r, g, b;
    GetColor(r, g, b);
    EXPECT_EQ(r + g + b, 255 * 3);
    EXPECT_EQ(GetBlend(), kBlendMask);
    EXPECT_FALSE(KeyDown(10));
    EXPECT_EQ(JoyCount(), 0);
    EXPECT_EQ(hl::Now(), 0);
    EXPECT_EQ(ImageWidth(image), 0);
    EXPECT_EQ(hl::FlipCount(), 0);
}

}  // namespace
