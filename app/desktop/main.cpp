// glidepot: the game in a window. See options.h for the command line.
#include "app/desktop/desktop_app.h"
#include "app/desktop/options.h"
#include "app/desktop/test_scene.h"

#include <iostream>
#include <stdexcept>

int main(int argc, char** argv)
{
    Desktop::Options options;
    try
    {
        options = Desktop::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    }
    catch (const std::invalid_argument& e)
    {
        std::cerr << "glidepot: " << e.what() << "\n" << Desktop::Usage();
        return 2;
    }
    if (options.Help)
    {
        std::cout << Desktop::Usage();
        return 0;
    }
    Desktop::DesktopApp app(options);
    const int boardSize = options.Bench ? 20 : 7;
    return app.Run([boardSize](Engine::Runtime& runtime) { Desktop::SetUpTestScene(runtime, boardSize); });
}
