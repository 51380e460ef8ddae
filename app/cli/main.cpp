#include "app/cli/commands.h"

#include <csignal>
#include <iostream>

int main(int argc, char** argv)
{
    // A write beyond the file size limit (ulimit -f) fails and is reported like a full disk, instead of
    // the signal ending the run without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    return Cli::Run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}
