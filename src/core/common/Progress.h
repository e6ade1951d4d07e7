#pragma once
// Long work and how it reports. Every job that takes a while (the sort, a
// delete, the emulator scan, the imports) takes one Progress and calls it as
// it goes: report() for how far it is, line() for its log, and cancelled()
// between items to learn whether it should stop. The caller decides what
// becomes of it: a test collects the lines (maintenance::LineLog), a window
// shows them (screens/shared/BackgroundWork.h runs the work on a worker
// thread and turns the calls into signals). Nothing here knows of windows or
// threads; an implementation that is called from a worker thread must be
// safe to call from there.
#include <cstdint>
#include <string_view>

namespace vantor {

class Progress {
 public:
  virtual ~Progress() = default;

  // `done` of `total` items (a total of 0: not known yet) and what the work
  // is at: the item in hand or a text to show beside the bar, or nothing.
  virtual void report(int64_t done, int64_t total, std::string_view label) {
    (void)done;
    (void)total;
    (void)label;
  }
  // One line of the work's log.
  virtual void line(std::string_view text) { (void)text; }
  // True asks the work to stop at its next safe point; work that cannot be
  // stopped half-way does not ask.
  virtual bool cancelled() const { return false; }

  // Progress that goes nowhere, for callers that want none.
  static Progress& none() {
    static Progress quiet;
    return quiet;
  }
};

}  // namespace vantor
