#pragma once
// The words the skin's pictures carry (buttons, tabs, labels, window titles), and the few names
// of controls that show no words (the icon buttons, the clock, the progress bar), as text in both
// languages: what assistive technology reads where the screen shows a picture.
#include "core/settings/Language.h"

#include <QString>

namespace velunor {

enum class Caption {
    // main window
    Calibrate,
    Update,
    Setting,
    Help,
    Minimize,
    Close,
    UpdateProgress,
    Clock,
    CalibrationZone,
    InternetTime,
    ComputerTime,
    NoTime,  // the status while the clock stands (no picture of it: drawn as text)
    // dialogs
    Ok,
    Cancel,
    Restore,
    TimeZone,
    NtpServer,
    Language,
    AdjustHands,
    DaylightSaving,
    WatchTime,
    Hours,
    Minutes,
    Seconds,
    Add,
    Edit,
    Delete,
    DoNotShowAgain,
    WelcomeScreen,
    Prompt,
    PromptQuestion,
    About,
    AboutMenu,  // the right-click menu's entry, with its access key
    // the help panel's steps and its closing advice
    HelpStep1,
    HelpStep2,
    HelpStep3,
    HelpAdvice,
};

QString captionText(Caption caption, Language language);

}  // namespace velunor
