/*
 * Keeps the stop request in one flag, set by the signal handler or directly and polled by the
 * loops, where zero means no request.
 */
#include "host/app/stop_request.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t g_stop_signal = 0;

extern "C" void note_stop_signal(int signal_number) { g_stop_signal = signal_number; }

}  // namespace

void gb_install_stop_signals() {
    struct sigaction action = {};
    action.sa_handler = note_stop_signal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART resumes restartable system calls that the signal interrupts.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

bool gb_stop_requested() { return g_stop_signal != 0; }

void gb_request_stop() { g_stop_signal = SIGTERM; }

void gb_clear_stop_request() { g_stop_signal = 0; }
