#pragma once
// The program's start and end: the profile, the welcome dialog when the profile asks for it,
// then the main window until it is closed.
namespace velunor {

class CVelunorApp {
public:
    // Runs the whole program inside an existing QApplication; returns the exit code.
    int Run();
};

}  // namespace velunor
