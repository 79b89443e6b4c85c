#include "application.h"
#include "form1.h"

int main(int argc, char* argv[]) {
    // The program reads no arguments; Qt is not to interpret them either.
    int argumentCount = argc > 0 ? 1 : 0;
    TApplication Application(argumentCount, argv);
    Application.CreateForm(Form1);
    return Application.Run();
}
