// A press on the interface is the interface's: with the settings panel open, a swipe that starts on the
// panel's backdrop over a ball does not slide it; once the panel is closed the same swipe does.
#include "app/cli/simulate.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

TEST(PressOverInterfaceTest, ASwipeOverTheOpenSettingsPanelMovesNoBall)
{
    const char* script = "1.0 press 966 1794\n"          // the gear button, top right of 1080 x 1920
                         "1.05 lift 966 1794\n"          // the settings panel opens
                         "1.5 swipe-cell 0 -2 Forward\n" // over the first level's ball, on the backdrop
                         "2.0 press 100 300\n"           // a tap beside the card closes the panel
                         "2.05 lift 100 300\n"
                         "2.5 swipe-cell 0 -2 Forward\n";
    const auto path = testing::TempDir() + "press_over_interface.txt";
    {
        std::ofstream(path) << script;
    }
    std::ostringstream out, err;
    ASSERT_EQ(Cli::Simulate({"--script", path}, out, err), 0) << err.str();
    std::vector<double> moves;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
        if (line.find("\"ev\":\"move\"") != std::string::npos)
            moves.push_back(std::stod(line.substr(5)));
    ASSERT_EQ(moves.size(), 1u) << out.str();
    EXPECT_NEAR(moves[0], 2.517, 1e-3) << "only the swipe after the panel closed slides the ball";
}
