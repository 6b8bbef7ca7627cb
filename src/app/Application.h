#pragma once
// The program's start and end: the settings, the welcome dialog when the profile asks for it,
// then the main window until it is closed or the session asks the program to end (SIGTERM,
// SIGINT, SIGHUP), which closes it the same way.
namespace velunor {

class Application {
public:
    // Runs the whole program inside an existing QApplication; returns the exit code.
    int run();
};

}  // namespace velunor
