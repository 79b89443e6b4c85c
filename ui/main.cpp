// SPDX-License-Identifier: MIT
#include <cstdio>
#include <optional>
#include <string>

#include "application.h"
#include "form1.h"
#include "graphical_display.h"

int main(int argc, char* argv[]) {
    const char* program = argc > 0 && argv[0][0] != '\0' ? argv[0] : "funkce";
    std::optional<DisplayProbes> probes = SystemDisplayProbes();
    if (const std::optional<std::string> message =
            UnreachableDisplayMessage(program, ProcessDisplayEnvironment(), *probes)) {
        std::fputs(message->c_str(), stderr);
        return 1;
    }
    // The program reads no arguments; Qt is not to interpret them either.
    int argumentCount = argc > 0 ? 1 : 0;
    TApplication Application(argumentCount, argv);
    probes.reset();  // the toolkit is connected now
    Application.CreateForm(Form1);
    return Application.Run();
}
