// The single-instance rule on Linux: a per-user lock file held by the running copy and
// a local socket beside it. A second copy finds the lock taken and sends its request
// through the socket: "raise" (come to the front), or "open" with a project file to
// open; it says so on stderr and ends with KV_EXIT_HANDED_OVER. The running copy turns
// every request into message 1125 with wParam 30 to its main window and keeps the
// files it was handed until the main window can open them.
//
// A request is one datagram: the word, and for "open" a zero byte and the file's
// absolute Linux path (any bytes but zero: blanks, newlines, UTF-8 names).
//
// The directory is $VELK_INSTANCE_DIR when set, else $XDG_RUNTIME_DIR/velk, else
// /tmp/velk-<uid>. VELK_SINGLE_INSTANCE=0 turns the rule off (every copy runs).
#pragma once

#include <string>

#include "windows.h"

#define KV_INSTANCE_RAISE "raise"
#define KV_INSTANCE_OPEN "open"
#define KV_TIMER_INSTANCE 0x8070  // main window: look for requests of a second copy
#define KV_INSTANCE_POLL_MS 250
// WinMain's result when this copy handed over to the running one (said on stderr).
#define KV_EXIT_HANDED_OVER 4
// WinMain's result when start-up failed (a missing library: reported, also on stderr).
#define KV_EXIT_START_FAILED 1

// The directory of the lock and the socket ("" when the rule is off).
std::string kvInstanceDirectory();
// TRUE when this copy may run (it then holds the lock, or the rule is off). FALSE when
// another copy runs: it was asked to open `file` (an absolute Linux path), or without
// a file to come to the front; *reached tells whether the request got to it.
BOOL kvInstanceClaim(const std::string& file = std::string(), BOOL* reached = nullptr);
// Sends the running copy the request for `file` ("raise" when empty); TRUE when its
// socket took it.
BOOL kvInstanceHandOver(const std::string& file);
// Reads every request waiting on the socket: each posts KV_MSG_RAISE to `hwnd`, and
// the file of an "open" waits for kvInstanceTakeFile. The number of requests read.
int kvInstancePoll(HWND hwnd);
// The oldest file handed over and not yet taken; FALSE when none waits.
BOOL kvInstanceTakeFile(std::string* file);
// TRUE while a handed-over file waits.
BOOL kvInstanceFileWaiting();
// TRUE while this copy holds the lock.
BOOL kvInstanceHeld();
// Gives up the lock, removes the socket and forgets the files still waiting.
void kvInstanceRelease();
