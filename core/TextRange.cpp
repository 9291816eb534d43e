/*
 * TextBetween builds the text between two 1-based buffer coordinates of a list of lines, joining
 * the lines with the given break. It sizes the result exactly first and then copies the head, the
 * whole middle lines and the tail into it.
 */
#include "TextRange.h"

#include <cstring>

QString TextBetween(const QStringList &lines, TBufferCoord from, TBufferCoord to, QStringView lineBreak) {
  // An empty or reversed range gives an empty string.
  if (to <= from) return QString();
  // Line numbers outside 1..size read as empty lines.
  const auto line = [&](int n) { return n >= 1 && n <= lines.size() ? QStringView(lines[n - 1]) : QStringView(); };
  if (from.Line == to.Line) return line(from.Line).mid(from.Char - 1, to.Char - from.Char).toString();
  // Clamping the start keeps a from-coordinate past the end of its line, in virtual space, to an
  // empty head.
  const QStringView head = line(from.Line).mid(qMin<qsizetype>(from.Char - 1, line(from.Line).size()));
  const QStringView tail = line(to.Line).left(to.Char - 1);
  qsizetype total = head.size() + tail.size() + lineBreak.size() * qsizetype(to.Line - from.Line);
  for (int n = from.Line + 1; n < to.Line; ++n) total += line(n).size();
  QString text(total, Qt::Uninitialized);
  char16_t *out = reinterpret_cast<char16_t *>(text.data());
  const auto put = [&out](QStringView piece) {
    if (piece.isEmpty()) return;  // an empty view may hold no data pointer at all, which memcpy forbids
    std::memcpy(out, piece.utf16(), size_t(piece.size()) * sizeof(char16_t));
    out += piece.size();
  };
  put(head);
  for (int n = from.Line + 1; n <= to.Line; ++n) {
    put(lineBreak);
    put(n < to.Line ? line(n) : tail);
  }
  return text;
}
