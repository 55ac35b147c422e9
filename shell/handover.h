// Project files named on a command line: the one this copy was started with, and those
// a later copy handed over through the single-instance socket. Both go through the
// project files' checks; a file that is missing, damaged or another product's gets its
// message and what is on the screen stays.
#pragma once

#include <string>

#include "windows.h"

// Opens the saved project at `native` (a Linux path) on the design screen of its type.
BOOL kvOpenCommandLineProject(const std::string& native);

// Called by the message loop between messages, never from inside a dialog or a print
// run: opens the oldest handed-over file once the program can take it (no box or
// question open, not closing; an intro still playing is ended first). A file that
// would open leaves the design screen as its home button does, the save question
// included: a Cancel there keeps the project and drops the file. TRUE when a file
// was taken.
BOOL kvOpenHandedOverFile();
