// SPDX-License-Identifier: MIT
#include <cstdio>

#include "application.h"
#include "form1.h"
#include "graphical_display.h"
#include "platform_start.h"

int main(int argc, char* argv[]) {
    const char* program = argc > 0 && argv[0][0] != '\0' ? argv[0] : "funkce";
    DisplayCheck display(program, ProcessDisplayEnvironment());
    if (display.Unreachable()) {
        std::fputs(display.Unreachable()->c_str(), stderr);
        return 1;
    }
    PlatformStart platform(program);
    // The program reads no arguments; Qt is not to interpret them either.
    int argumentCount = argc > 0 ? 1 : 0;
    TApplication Application(argumentCount, argv);
    display.EndConnection();  // the toolkit has its own now
    Application.CreateForm(Form1);
    Application.ShowMainForm();
    platform.RequireWindow(*Form1);
    return Application.exec();
}
