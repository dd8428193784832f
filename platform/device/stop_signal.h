#pragma once
// Ctrl+C (SIGINT) and SIGTERM ask the game to stop; the frame loop reads the
// request between frames and ends the way it always does.
//
// A frame is bounded by the scene limits (scene_loader.h), the text and quad
// caps of the renderer and the bounded reads, so the request is seen within a
// frame's time. Should a frame still not end (a library call stuck on
// something no limit foresaw), the game ends by itself kStopGraceSeconds after
// the first signal, with status 128 + the signal: the preferences are written
// durably at every change, so ending then loses nothing the player saved.
// The grace is long enough for the ordinary ending too on a busy machine: it
// waits for the sprite rasters being made on the workers (a background can
// take a few seconds of a loaded CPU), which cannot be cut short.
// Later signals change nothing (timeout(1) and a terminal's Ctrl+C can each
// deliver one signal twice, to the process and to its group).
namespace snip {

inline constexpr unsigned kStopGraceSeconds = 15;

// Installs the handlers (before SDL starts, which then leaves them alone).
void InstallStopSignals();

// The signal that asked the game to stop, or 0.
int StopRequested();

// Forgets a request (for tests, and for a run that goes on after handling one).
void ClearStopRequest();

}  // namespace snip
