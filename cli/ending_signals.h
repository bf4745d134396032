// What a signal that ends quorrel-convert removes and says on its way out. Every signal whose
// default action ends the process and that a program may catch is handled alike: the named
// temporary file of a replacement in progress is removed, standard error says which target was
// being written and whether it was done, and the process ends by the same signal. Linux only;
// Windows has its console handler in win32/replacement_file.cpp.
#pragma once

#include <signal.h>

#include <string>

namespace quorrel::cli {

// Installs the handlers once. A signal that the caller ignores (nohup, or main for SIGPIPE and
// SIGXFSZ) stays ignored.
void installEndingSignalHandlers();

// Holds back the ending signals for as long as it lives, so that a handler never sees a file half
// named or a message half written. What the functions below change must change under it.
class EndingSignalsHeld {
  public:
    EndingSignalsHeld();
    ~EndingSignalsHeld();
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

  private:
    sigset_t previous_;
};

// The file that a signal removes: name in the open folder; none after forgetTemporaryFile().
void removeOnEndingSignal(int folder, const std::string& name);
void forgetTemporaryFile();

// The line a signal writes to standard error, kept until the next call.
void sayOnEndingSignal(const std::string& message);

}  // namespace quorrel::cli
