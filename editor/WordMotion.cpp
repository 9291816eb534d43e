/*
 * Places Ctrl+Left and Ctrl+Right by classing each character as blank (code 0x20 or below), word
 * or other, then walking index i across whole runs of one class; positions enter and leave
 * 1-based.
 */
#include "WordMotion.h"

#include <QtGlobal>

namespace {

enum class TRun { Blank, Word, Other };

TRun RunOf(QChar c) {
  if (c.unicode() <= 0x20) return TRun::Blank;
  return IsWordChar(c) ? TRun::Word : TRun::Other;
}

}  // namespace

int WordStartBefore(QStringView line, int ch) {
  qsizetype i = qBound(qsizetype(0), qsizetype(ch - 1), line.size());
  while (i > 0 && RunOf(line[i - 1]) == TRun::Blank) --i;
  if (i > 0) {
    const TRun run = RunOf(line[i - 1]);
    while (i > 0 && RunOf(line[i - 1]) == run) --i;
  }
  // Back to 1-based: in "ab cd" from char 5 the walk stops at index 3, answering 4, the 'c'.
  return int(i) + 1;
}

int NextWordStart(QStringView line, int ch) {
  qsizetype i = qBound(qsizetype(0), qsizetype(ch - 1), line.size());
  if (i < line.size() && RunOf(line[i]) != TRun::Blank) {
    const TRun run = RunOf(line[i]);
    while (i < line.size() && RunOf(line[i]) == run) ++i;
  }
  while (i < line.size() && RunOf(line[i]) == TRun::Blank) ++i;
  return int(i) + 1;
}
