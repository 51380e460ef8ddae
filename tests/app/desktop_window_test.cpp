// Runs the desktop binary in a virtual X display and looks at what it drew. Skipped where xvfb-run or
// the binary is missing (a machine without the desktop libraries builds no glidepot).
#include <gtest/gtest.h>

#if __has_include(<stb/stb_image.h>)
#define GLIDEPOT_HAVE_STB_IMAGE 1
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
#endif

#include "engine/storage/json.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace
{

fs::path DesktopBinary()
{
    if (const char* env = std::getenv("GLIDEPOT_DESKTOP"))
        return env;
    // The tests sit in <build>/tests, the game in <build>/app/desktop.
    return fs::canonical("/proc/self/exe").parent_path().parent_path() / "app" / "desktop" / "glidepot";
}

bool HaveXvfbRun()
{
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

using Rgb = std::array<int, 3>;

struct Picture
{
    int Width = 0, Height = 0;
    std::vector<unsigned char> Pixels; // RGB, rows top-down
    // y counted from the bottom, as the engine's screen is.
    Rgb At(int x, int yFromBottom) const
    {
        const std::size_t i = (static_cast<std::size_t>(Height - 1 - yFromBottom) * Width + x) * 3;
        return {Pixels[i], Pixels[i + 1], Pixels[i + 2]};
    }
};

class DesktopWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
#ifndef GLIDEPOT_HAVE_STB_IMAGE
        GTEST_SKIP() << "stb_image is not installed";
#endif
        if (!HaveXvfbRun())
            GTEST_SKIP() << "xvfb-run is not installed";
        m_Binary = DesktopBinary();
        if (!fs::exists(m_Binary))
            GTEST_SKIP() << "no desktop binary at " << m_Binary;
        m_Dir = fs::temp_directory_path() / ("glidepot-window-test-" + std::to_string(getpid()));
        fs::create_directories(m_Dir);
    }
    void TearDown() override
    {
        std::error_code ec;
        if (!m_Dir.empty())
            fs::remove_all(m_Dir, ec);
    }

    // Under AddressSanitizer the window's GL driver leaves a few allocations behind at exit, from a module
    // already unloaded, so there is nothing to name in a suppression; the leak check is off for the window
    // only. The engine, the game and the command line are leak-checked by the other tests.
#if defined(__SANITIZE_ADDRESS__)
    static constexpr const char* LeakCheckOff = "ASAN_OPTIONS=detect_leaks=0 ";
#else
    static constexpr const char* LeakCheckOff = "";
#endif

    // Runs the test scene (or the game) with a script and returns its screenshot; fails the test when it
    // does not run.
    Picture Run(const std::string& script, const std::string& extra, const std::string& size = "540x960",
                bool testScene = true)
    {
        const fs::path scriptFile = m_Dir / "script.txt";
        std::ofstream(scriptFile) << script;
        const fs::path shot = m_Dir / "shot.png";
        fs::remove(shot);
        const std::string command = std::string(LeakCheckOff) + UserFolders() +
                                    "xvfb-run -a -s '-screen 0 1080x1920x24' '" + m_Binary.string() + "' " +
                                    (testScene ? "--test-scene " : "") + "--size " + size + " --script '" +
                                    scriptFile.string() + "' --screenshot '" + shot.string() + "' " + extra +
                                    " > '" + (m_Dir / "log.txt").string() + "' 2>&1";
        // xvfb-run -a can lose the race for a display number to a parallel run; such a start is retried.
        int status = -1;
        for (int attempt = 0; attempt < 3 && status != 0; ++attempt)
        {
            fs::remove(AnalyticsFile()); // what a failed attempt recorded is not this run's
            status = std::system(command.c_str());
        }
        Picture p;
        EXPECT_EQ(status, 0) << command << "\n" << ReadLog();
        if (status != 0 || !fs::exists(shot))
            return p;
#ifdef GLIDEPOT_HAVE_STB_IMAGE
        int channels = 0;
        unsigned char* data = stbi_load(shot.string().c_str(), &p.Width, &p.Height, &channels, 3);
        if (data)
        {
            p.Pixels.assign(data, data + static_cast<std::size_t>(p.Width) * p.Height * 3);
            stbi_image_free(data);
        }
#endif
        return p;
    }

    // The game's data and config folders lie inside the test's folder, never the user's.
    // The software renderer starts a thread per core by default; ctest runs these tests side by side,
    // so each window gets two.
    std::string UserFolders() const
    {
        return "LP_NUM_THREADS=2 XDG_DATA_HOME='" + (m_Dir / "data").string() + "' XDG_CONFIG_HOME='" +
               (m_Dir / "config").string() + "' ";
    }
    fs::path AnalyticsFile() const
    {
        return m_Dir / "data" / "glidepot" / "analytics.jsonl";
    }

    // Runs the game with no display at all, so it stops before its window opens; its output goes to
    // log.txt. The status std::system answers.
    int RunWithoutDisplay(const std::string& args) const
    {
        const std::string command = std::string(LeakCheckOff) + UserFolders() +
                                    "DISPLAY= WAYLAND_DISPLAY= '" + m_Binary.string() + "' " + args + " > '" +
                                    (m_Dir / "log.txt").string() + "' 2>&1";
        return std::system(command.c_str());
    }

    std::string ReadLog() const
    {
        std::ifstream in(m_Dir / "log.txt");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    fs::path m_Binary;
    fs::path m_Dir;
};

// Enough colours, and no colour that covers more than maxShare of the frame.
void ExpectNotBlank(const Picture& p, std::size_t minColours, double maxShare)
{
    ASSERT_EQ(p.Width, 540);
    ASSERT_EQ(p.Height, 960);
    std::map<Rgb, int> counts;
    for (int y = 0; y < p.Height; y += 2)
        for (int x = 0; x < p.Width; x += 2)
            ++counts[p.At(x, y)];
    int most = 0;
    for (const auto& [colour, n] : counts)
        most = std::max(most, n);
    const int total = (p.Width / 2) * (p.Height / 2);
    EXPECT_GT(counts.size(), minColours) << "a real picture has many colours";
    EXPECT_LT(most, static_cast<int>(total * maxShare)) << "no single colour covers the frame";
}

int Distance(const Rgb& a, const Rgb& b)
{
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

} // namespace

TEST_F(DesktopWindowTest, FirstFrameIsNotBlank)
{
    for (bool testScene : {true, false})
    {
        SCOPED_TRACE(testScene ? "the renderer's test scene" : "the game's loading screen");
        const Picture p = Run("", "--seconds 0", "540x960", testScene);
        // The loading screen is a plain background with the logo on it: fewer colours, and most of the
        // frame is the background.
        if (testScene)
            ExpectNotBlank(p, 50, 0.9);
        else
            ExpectNotBlank(p, 20, 0.98);
    }
}

TEST_F(DesktopWindowTest, ClickOnTheSettingsButtonOpensThePanelAndEscapeClosesIt)
{
    // The test scene's card is paper-white at the screen's centre while its panel is open.
    const Rgb paper{250, 247, 242};
    // The gear button sits at the top-right corner: its centre at (482, 892) of a 540 x 960 window.
    const Picture closed = Run("", "--seconds 0.2");
    ASSERT_FALSE(closed.Pixels.empty());
    EXPECT_GT(Distance(closed.At(470, 480), paper), 30) << "the panel starts hidden";

    const Picture open = Run("0.1 press 482 892\n0.2 lift 482 892\n", "--seconds 0.5");
    ASSERT_FALSE(open.Pixels.empty());
    EXPECT_LT(Distance(open.At(470, 480), paper), 12) << "the card shows after the click";

    const Picture again = Run("0.1 press 482 892\n0.2 lift 482 892\n0.4 key Escape\n", "--seconds 0.7");
    ASSERT_FALSE(again.Pixels.empty());
    EXPECT_GT(Distance(again.At(470, 480), paper), 30) << "Escape closes it again";
}

TEST_F(DesktopWindowTest, TheFiveLightModelsLookClearlyDifferent)
{
    // The test scene's row of spheres in front of the board, one light model each (soft, hard, overlay,
    // multiplied, colorized from left to right), all of one colour: centres 108 px apart at y = 184 of a
    // 540 x 960 window, 38 px in radius. Each pair differs by more than a mere shift in brightness
    // (the models once differed by only 29 to 45 on some pairs).
    const Picture p = Run("", "--seconds 0.2");
    ASSERT_EQ(p.Width, 540);
    constexpr int kRadius = 33;
    std::vector<std::vector<Rgb>> spheres;
    for (int model = 0; model < 5; ++model)
    {
        std::vector<Rgb>& samples = spheres.emplace_back();
        for (int dx = -kRadius; dx <= kRadius; dx += 3)
            for (int dy = -kRadius; dy <= kRadius; dy += 3)
                if (dx * dx + dy * dy <= kRadius * kRadius)
                    samples.push_back(p.At(53 + 108 * model + dx, 184 + dy));
    }
    const char* names[] = {"soft", "hard", "overlay", "multiplied", "colorized"};
    for (int a = 0; a < 5; ++a)
    {
        // Blue shows through nearly all of the disc: the sphere is there and nothing (the tutorial hand
        // once did) covers it.
        const auto blue = std::count_if(spheres[a].begin(), spheres[a].end(),
                                        [](const Rgb& c) { return c[2] - c[0] > 30; });
        EXPECT_GT(blue, static_cast<long>(spheres[a].size() * 9 / 10)) << names[a];
        for (int b = a + 1; b < 5; ++b)
        {
            long sum = 0;
            for (std::size_t i = 0; i < spheres[a].size(); ++i)
                sum += Distance(spheres[a][i], spheres[b][i]);
            EXPECT_GT(sum / static_cast<long>(spheres[a].size()), 60) << names[a] << " and " << names[b];
        }
    }
}

TEST_F(DesktopWindowTest, TheSwipeHintCastsTheShadowOfTheHandNotOfItsPicture)
{
    // Level 1 at 2.2 s: the hand lies over the ball (its finger at x 258-283, palm to x 337, cuff from
    // y 245 to 270 counted from the bottom of 540 x 960) on the plain background below the board. Its
    // picture's rectangle, left of the cuff and right of the palm, keeps the background colour (a dark
    // square once stood there), and the hand's own outline still casts a soft shadow beside the cuff.
    const Picture p = Run("", "--seconds 2.2", "540x960", false);
    ASSERT_EQ(p.Width, 540);
    const Rgb background = p.At(180, 259);
    constexpr std::pair<int, int> kInsideThePicture[] = {
        {220, 259}, {230, 259}, {225, 279}, {350, 299}, {355, 259}};
    for (const auto& [x, y] : kInsideThePicture)
        EXPECT_LT(Distance(p.At(x, y), background), 15) << "at " << x << ", " << y;
    EXPECT_GT(Distance(p.At(330, 259), background), 25) << "the shadow beside the cuff";
}

TEST_F(DesktopWindowTest, HonoursTheWindowSize)
{
    const Picture p = Run("", "--seconds 0", "720x400");
    EXPECT_EQ(p.Width, 720);
    EXPECT_EQ(p.Height, 400);
}

TEST_F(DesktopWindowTest, WinningTheFirstLevelShowsTheWinPanel)
{
    // The game from its loader scene: level 1 is won by one swipe up (W). Half a second after the win the
    // "Level complete" card covers the middle of the screen in the interface's paper colour.
    const Rgb paper{250, 247, 242};
    const Picture playing = Run("", "--seconds 2.8", "540x960", false);
    ASSERT_FALSE(playing.Pixels.empty());
    const Picture won = Run("3.0 key W\n", "--seconds 4.3", "540x960", false);
    ASSERT_FALSE(won.Pixels.empty());
    // Points of the card that lie over the background, not over the light floor tiles, before the win: two
    // just beyond the rounded outer ends of Replay and Next, one above Next.
    for (const auto& [x, y] : {std::pair{95, 395}, std::pair{445, 395}, std::pair{445, 540}})
    {
        EXPECT_GT(Distance(playing.At(x, y), paper), 30) << "no panel before the win, at " << x << "," << y;
        EXPECT_LT(Distance(won.At(x, y), paper), 12) << "the card after the win, at " << x << "," << y;
    }
}

TEST_F(DesktopWindowTest, TheBackgroundSeamsNeverShowTheHorizonThrough)
{
    // Level 1 from the loader scene, in both orientations. In the middle third across, between the top bar
    // and the board (in landscape, where the board takes nearly the whole height, the strip above it), the
    // view holds only background tiles and their seams, which read darker than the tiles; a seam that let the
    // horizon colour through would stand out as a pixel brighter than both its neighbours on the row (the
    // camera looks straight along the seam under it, so that one shows as a bright line down the middle of
    // the view).
    const struct
    {
        const char* Size;
        int Width, Height;
        int FirstRow, LastRow; // counted from the top
    } shapes[] = {{"540x960", 540, 960, 190, 320}, {"960x540", 960, 540, 4, 50}};
    for (const auto& shape : shapes)
    {
        SCOPED_TRACE(shape.Size);
        const Picture p = Run("", "--seconds 2.8", shape.Size, false);
        ASSERT_EQ(p.Width, shape.Width);
        ASSERT_EQ(p.Height, shape.Height);
        int brightSpots = 0;
        for (int row = shape.FirstRow; row <= shape.LastRow; ++row)
            for (int x = p.Width / 3; x < p.Width * 2 / 3; ++x)
            {
                const int y = p.Height - 1 - row;
                const Rgb left = p.At(x - 1, y), here = p.At(x, y), right = p.At(x + 1, y);
                bool brighter = true;
                for (int c = 0; c < 3; ++c)
                    brighter = brighter && here[c] > left[c] + 12 && here[c] > right[c] + 12;
                brightSpots += brighter ? 1 : 0;
            }
        EXPECT_EQ(brightSpots, 0) << "pixels brighter than both neighbours among the background tiles";
    }
}

TEST_F(DesktopWindowTest, RecordsAnalyticsWithTheRemoteConfigurationOfItsFile)
{
    // With level01 taken out by the remote file, the first level is level02: W then D wins it. The release
    // build carries only the service provider, which reports only once remote configuration is up.
    const fs::path remote = m_Dir / "remote.json";
    std::ofstream(remote) << R"({"removed_levels": "0"})";
    const Picture p = Run("3.0 key W\n3.4 key D\n4.2 pause\n4.4 resume\n",
                          "--seconds 4.6 --remote-config '" + remote.string() + "'", "540x960", false);
    ASSERT_FALSE(p.Pixels.empty());

    std::ifstream in(AnalyticsFile());
    ASSERT_TRUE(in) << "no " << AnalyticsFile() << "\n" << ReadLog();
    std::vector<Engine::Json> events;
    for (std::string line; std::getline(in, line);)
        events.push_back(Engine::Json::parse(line));
    std::vector<std::string> names;
    for (const auto& e : events)
        names.push_back(e["event"]);
    ASSERT_EQ(names, (std::vector<std::string>{"level_start", "post_score", "kv_level1", "app_open"}));
    EXPECT_EQ(events[0]["params"]["level"], 1);
    EXPECT_EQ(events[1]["params"]["levelId"], "level02");
    EXPECT_EQ(events[1]["params"]["score"], 1000000);
}

TEST_F(DesktopWindowTest, ABadRemoteConfigurationFileStopsBeforeTheWindowOpens)
{
    fs::create_directories(m_Dir / "folder.json");
    std::ofstream(m_Dir / "broken.json") << R"({"ads_cooldown": )";
    std::ofstream(m_Dir / "list.json") << "[1, 2]";
    const struct
    {
        const char* File;
        const char* Problem;
    } cases[] = {
        {"missing.json", "No such file"},
        {"folder.json", "is a directory"},
        {"broken.json", "not valid JSON"},
        {"list.json", "not a JSON object"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.File);
        const fs::path file = m_Dir / c.File;
        // No display at all: the file is checked first.
        const int status = RunWithoutDisplay("--remote-config '" + file.string() + "'");
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 2) << ReadLog();
        const std::string log = ReadLog();
        EXPECT_NE(log.find(file.string()), std::string::npos) << log;
        EXPECT_NE(log.find(c.Problem), std::string::npos) << log;
    }
}

TEST_F(DesktopWindowTest, BadArgumentsStopBeforeTheWindowOpens)
{
    const struct
    {
        const char* Args;
        const char* Problem;
    } cases[] = {
        {"--seconds 0x1", "--seconds: '0x1' is not a number of seconds"},
        {"--seconds 1e", "--seconds: '1e' is not a number of seconds"},
        {"--size 15x960", "--size: '15x960' is not a size WxH with each side from 16 to 8192"},
        {"--script /", "/: is a directory"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.Args);
        const int status = RunWithoutDisplay(c.Args);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 2) << ReadLog();
        EXPECT_NE(ReadLog().find(c.Problem), std::string::npos) << ReadLog();
    }
}

// A data folder that cannot be made (its parent is a file) does not stop the game: it opens and draws, and
// says once which folder it could not make. (Its saves then fail and are told as on a full disk; the
// store's and the interface's tests cover that.)
TEST_F(DesktopWindowTest, WithoutADataFolderTheGameStillOpensAndSaysWhy)
{
    std::ofstream(m_Dir / "file") << "in the way";
    const fs::path folder = m_Dir / "file" / "data" / "glidepot";
    const std::string command =
        std::string(LeakCheckOff) + UserFolders() + "XDG_DATA_HOME='" + (m_Dir / "file" / "data").string() +
        "' xvfb-run -a -s '-screen 0 1080x1920x24' '" + m_Binary.string() +
        "' --first-frame --size 270x480 > '" + (m_Dir / "log.txt").string() + "' 2>&1";
    int status = -1;
    for (int attempt = 0; attempt < 3 && status != 0; ++attempt) // a lost race for a display number
        status = std::system(command.c_str());
    const std::string log = ReadLog();
    ASSERT_EQ(status, 0) << log;
    EXPECT_NE(log.find("first frame:"), std::string::npos) << log;
    const std::string said = "cannot create " + folder.string() + ": Not a directory";
    const std::size_t at = log.find(said);
    EXPECT_NE(at, std::string::npos) << log;
    EXPECT_EQ(log.find(said, at + 1), std::string::npos) << "said once\n" << log;
}

// A --prefs path given by hand that holds something else (a mistyped name) is refused and left exactly as
// it is, never moved aside and replaced by the game's JSON; only the game's own file is set aside.
TEST_F(DesktopWindowTest, AnExplicitPrefsPathThatIsNoPrefsFileIsRefusedAndLeftAlone)
{
    ASSERT_EQ(::mkfifo((m_Dir / "pipe").c_str(), 0600), 0);
    const struct
    {
        const char* File;
        const char* Text; // null: made above
        const char* Problem;
    } cases[] = {
        {"notes.txt", "Buy milk\n", "not valid JSON"},
        {"fraction.json", "{\"LastLevelPlayed\": 1.5}", "not a 32-bit integer"},
        {"pipe", nullptr, "not a regular file"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.File);
        const fs::path file = m_Dir / c.File;
        if (c.Text)
            std::ofstream(file) << c.Text;
        const int status = RunWithoutDisplay("--prefs '" + file.string() + "'");
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 2) << ReadLog();
        const std::string log = ReadLog();
        EXPECT_NE(log.find(file.string()), std::string::npos) << log;
        EXPECT_NE(log.find(c.Problem), std::string::npos) << log;
        if (c.Text)
        {
            std::ifstream in(file);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.Text);
        }
        EXPECT_FALSE(fs::exists(file.string() + ".corrupt"));
    }
}

TEST_F(DesktopWindowTest, FocusAndIconifyPauseAndResumeTheGameWhichReportsAppOpen)
{
    // An interactive run with the user's folders in the test's folder. The config folder's remote file is
    // read (a bad one is said so and the game runs on); losing and regaining the focus, and iconifying and
    // restoring, each report "app_open" once; the window closes as its close button would close it.
    const fs::path driver =
        m_Binary.parent_path().parent_path().parent_path() / "tests" / "glidepot_window_driver";
    if (!fs::exists(driver))
        GTEST_SKIP() << "no window driver at " << driver << " (X11 headers missing)";
    const fs::path remote = m_Dir / "config" / "glidepot" / "remote-config.json";
    fs::create_directories(remote.parent_path());
    std::ofstream(remote) << "[1]";
    const fs::path script = m_Dir / "session.sh";
    std::ofstream(script) << "'" << m_Binary.string() << "' --size 270x480 > '"
                          << (m_Dir / "log.txt").string() << "' 2>&1 &\ngame=$!\n'" << driver.string()
                          << "' '" << AnalyticsFile().string()
                          << "' || { kill $game; wait $game; exit 3; }\nwait $game\n";
    const std::string command = std::string(LeakCheckOff) + UserFolders() +
                                "xvfb-run -a -s '-screen 0 1080x1920x24' sh '" + script.string() + "' 2> '" +
                                (m_Dir / "driver.txt").string() + "'";
    // Only a lost race for a display number is retried, not a step the driver did not see (exit 3).
    int status = -1;
    for (int attempt = 0; attempt < 3 && status != 0 && !(WIFEXITED(status) && WEXITSTATUS(status) == 3);
         ++attempt)
    {
        fs::remove(AnalyticsFile());
        status = std::system(command.c_str());
    }
    std::ifstream driverLog(m_Dir / "driver.txt");
    ASSERT_EQ(status, 0) << std::string(std::istreambuf_iterator<char>(driverLog), {}) << "\n" << ReadLog();

    std::ifstream in(AnalyticsFile());
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);)
        names.push_back(Engine::Json::parse(line)["event"]);
    EXPECT_EQ(names, (std::vector<std::string>{"level_start", "app_open", "app_open"}));
    const std::string log = ReadLog();
    EXPECT_NE(log.find("Remote configuration: " + remote.string() + ": not a JSON object"), std::string::npos)
        << log;
}
