#pragma once
// A run of typed characters undoes as one step. The run ends when the caret moves, at a key that
// types no character, when anything else changes the text, and after a pause of a second. The
// clock can be replaced, so a test steps time instead of waiting.
#include "core/BufferCoord.h"

#include <QtGlobal>

#include <chrono>
#include <functional>

class TTypingRun {
 public:
  // Milliseconds from any fixed start.
  using TClock = std::function<qint64()>;
  static constexpr qint64 KPauseMs = 1000;

  void SetClock(TClock clock) { FClock = std::move(clock); }
  // A character typed now, with the caret at caret and the document at revision, joins the run.
  bool Continues(TBufferCoord caret, quint64 revision) const {
    return FOpen && caret == FCaret && revision == FRevision && FClock() - FLastMs < KPauseMs;
  }
  // A character was typed, leaving the caret and the document so.
  void Typed(TBufferCoord caret, quint64 revision) {
    FCaret = caret;
    FRevision = revision;
    FLastMs = FClock();
    FOpen = true;
  }
  void End() { FOpen = false; }

 private:
  TClock FClock = [] {
    return qint64(std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now().time_since_epoch())
                      .count());
  };
  TBufferCoord FCaret;
  quint64 FRevision = 0;
  qint64 FLastMs = 0;
  bool FOpen = false;
};
