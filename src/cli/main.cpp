#include "cli/cli.h"
#include "cli/cli_io.h"

#include <iostream>
#include <string>
#include <unistd.h>
#include <vector>

int main(int argc, char** argv)
{
    const std::vector<std::string> words(argv + 1, argv + argc);
    nalvor::CliIo io { std::cout, std::cerr, isatty(STDERR_FILENO) == 1 };
    return nalvor::RunCli(words, io);
}
