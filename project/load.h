// Opening project files: a saved project from the chooser or the design screen, and
// the default project with which every new project of a type starts.
#pragma once

#include <cstdint>
#include <span>

#include "windows.h"

// Lets the child pick a project file and opens it. proj_type: the current type (only
// its files are offered), or 0 from the chooser (all types; the type comes from the
// file). TRUE when a project was loaded; a refused file leaves the current project
// exactly as it was.
BOOL loadKVProject(int16_t proj_type);
// The type's default project from the program's "default" folder; FALSE (no message)
// when there is none or it cannot be used.
BOOL loadDefaultProjectInfo(int16_t proj_type);
// The default project's path of a type: "<program folder>default\0000000T<ext>".
void kvDefaultProjectPath(int16_t proj_type, LPSTR path, int size);

// Whether kvOpenProjectFile(path, 0) would get past its checks (the file read whole,
// checked record by record, made by this product and version); nothing is shown.
BOOL kvProjectFileWouldOpen(LPCSTR path);
// Reads the file at `path` into the master project. proj_type as for loadKVProject
// (the dialog is not shown). TRUE when loaded; FALSE after the message.
BOOL kvOpenProjectFile(LPCSTR path, int16_t proj_type);

// Puts the project of a history snapshot (kvProjectSnapshot) in place of the master
// project of the same type: only bytes that pass the reader's checks replace it. The
// layout chosen, the frame switch, the page shown and the layers are the snapshot's
// (the layouts themselves stay); the layers are rebuilt as an open rebuilds them, a
// picture fetched again only where the record held one and not already there, a text
// the snapshot holds unchanged kept. The screen is left to the caller. FALSE when
// refused (the project stays as it was) or when a picture could not be fetched (the
// layers rebuilt so far stay).
BOOL kvRestoreProjectBytes(std::span<const uint8_t> bytes);
