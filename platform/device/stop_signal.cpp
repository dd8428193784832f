#include "platform/device/stop_signal.h"

#include <signal.h>
#include <unistd.h>

#include <SDL.h>

namespace snip {
namespace {

volatile sig_atomic_t g_signal = 0;

void OnGraceOver(int) { ::_exit(128 + (g_signal ? g_signal : SIGTERM)); }

void OnStop(int sig) {
    if (g_signal) return;
    g_signal = sig;
    ::alarm(kStopGraceSeconds);
}

void Handle(int sig, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(sig, &action, nullptr);
}

}  // namespace

void InstallStopSignals() {
    // SDL would otherwise turn the signals into a quit event, seen only when the frame ends.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    Handle(SIGALRM, OnGraceOver);
    Handle(SIGINT, OnStop);
    Handle(SIGTERM, OnStop);
}

int StopRequested() { return g_signal; }

void ClearStopRequest() {
    ::alarm(0);
    g_signal = 0;
}

}  // namespace snip
