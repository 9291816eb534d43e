#pragma once
// What every fuzzing target shares: a failed promise stops the run with a message and an abort, so
// libFuzzer keeps the input that broke it.
#include <QString>

#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void FuzzFail(const char *what, const QString &detail = QString()) {
  std::fprintf(stderr, "promise broken: %s %s\n", what, qPrintable(detail));
  std::abort();
}

#define FUZZ_CHECK(condition, ...) \
  do {                             \
    if (!(condition)) FuzzFail(#condition __VA_OPT__(, ) __VA_ARGS__); \
  } while (false)
