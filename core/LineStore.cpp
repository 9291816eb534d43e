/*
 * Implements the line store behind TMELineList. Put, Insert, InsertLines, ExchangeLines, Add and
 * SetText (through AppendLineChunked) sanitize every line they store; Splice and AdoptLines take
 * their text as already sanitized. SetText splits at CR LF, LF and CR and counts each kind in
 * TBreakCounts, whose Vote sets the stored break style. GetText joins the lines with that style in
 * one allocation of exact size. Get, Put, Splice, Insert and Delete ignore an out-of-range index
 * rather than failing.
 */
#include "LineStore.h"

#include "Encoding.h"

// The encoding starts as UTF-8; GetEncoding falls back to UTF-8 as well, and SetEncoding never
// stores null.
TMELineList::TMELineList() : FEncoding(TEncoding::Utf8()) {}

QString TMELineList::Get(int index) const {
  if (index < 0 || index >= FLines.size()) return QString();
  return FLines.at(index);
}

void TMELineList::Put(int index, const QString &line) {
  if (index < 0 || index >= FLines.size()) return;
  FLines[index] = Sanitize(line);
}

void TMELineList::Splice(int index, int offset, int length, const QString &text) {
  if (index < 0 || index >= FLines.size()) return;
  QString &line = FLines[index];
  // A replacement no longer than the removed part never grows the line, so an in-place replace is
  // enough.
  if (text.size() <= length) {
    line.replace(offset, length, text);
  } else {
    // Growing in place would round the line's capacity up to a power of two, doubling the memory
    // of every line a Replace All lengthens: build it at its exact size instead.
    QString grown;
    // Example: line "abcdef", offset 2, length 2, text "XYZ" reserves 6 - 2 + 3 = 7 units and
    // builds "ab" + "XYZ" + "ef" = "abXYZef".
    grown.reserve(line.size() - length + text.size());
    grown.append(QStringView(line).first(offset)).append(text).append(QStringView(line).sliced(offset + length));
    line = std::move(grown);
  }
}

void TMELineList::Insert(int index, const QString &line) {
  if (index < 0 || index > FLines.size()) return;
  FLines.insert(index, Sanitize(line));
}

void TMELineList::Delete(int index) {
  if (index < 0 || index >= FLines.size()) return;
  FLines.removeAt(index);
}

void TMELineList::InsertLines(int index, QStringList &&lines) {
  if (index < 0 || index > FLines.size() || lines.isEmpty()) return;
  // One insert opens a gap of empty strings, so the tail of the list moves once; each sanitized
  // line is then moved into its slot.
  FLines.insert(index, lines.size(), QString());
  for (qsizetype i = 0; i < lines.size(); ++i) {
    SanitizeInPlace(lines[i]);
    FLines[index + i] = std::move(lines[i]);
  }
  // The elements were moved out, so the caller gets an empty list back.
  lines.clear();
}

void TMELineList::DeleteLines(int index, int count) {
  const qsizetype from = qMax(0, index);
  // The range is clamped to the list: with 10 lines, index -2 and count 5 give from 0 and to 3,
  // removing the first three lines; a negative count removes nothing.
  const qsizetype to = qMin(FLines.size(), qsizetype(index) + qMax(0, count));
  if (from >= to) return;
  FLines.remove(from, to - from);
}

void TMELineList::ExchangeLines(int index, int count, QStringList &lines) {
  // Sanitizing first means the lines swapped in are already in stored form.
  for (QString &line : lines) SanitizeInPlace(line);
  const qsizetype incoming = lines.size();
  const qsizetype common = qMin<qsizetype>(count, incoming);
  // The places both sides have swap one for one; the list then grows or shrinks once.
  for (qsizetype i = 0; i < common; ++i) FLines[index + i].swap(lines[i]);
  if (incoming > count) {
    FLines.insert(index + count, incoming - count, QString());
    for (qsizetype i = count; i < incoming; ++i) FLines[index + i].swap(lines[i]);
    // Example: count 2, incoming 3 swaps two, opens one slot and swaps the third in; the resize
    // leaves lines holding exactly the two old lines.
    lines.resize(count);
  } else if (count > incoming) {
    lines.reserve(count);
    // Example: count 3, incoming 1 swaps one, moves the two surplus old lines out into lines, then
    // removes their emptied slots.
    for (qsizetype i = incoming; i < count; ++i) lines.append(std::move(FLines[index + i]));
    FLines.remove(index + incoming, count - incoming);
  }
}

int TMELineList::Add(const QString &line) {
  FLines.append(Sanitize(line));
  // The new line's index, which is the last one.
  return int(FLines.size() - 1);
}

void TMELineList::Clear() { FLines.clear(); }

QString TMELineList::GetText() const {
  if (FLines.isEmpty()) return QString();
  const QString lineBreak = LineBreak();
  // Breaks go only between lines: "ab", "", "c" with CR LF give 2 * 2 + 3 = 7 units.
  qsizetype total = (FLines.size() - 1) * lineBreak.size();
  for (const QString &line : FLines) total += line.size();
  // Only a single empty line reaches this, and it gives a null string like an empty list.
  if (total == 0) return QString();
  QString text(total, Qt::Uninitialized);
  QChar *out = text.data();
  bool first = true;
  for (const QString &line : FLines) {
    if (!first) {
      memcpy(out, lineBreak.constData(), lineBreak.size() * sizeof(QChar));
      out += lineBreak.size();
    }
    first = false;
    memcpy(out, line.constData(), line.size() * sizeof(QChar));
    out += line.size();
  }
  return text;
}

TMELineEnding TBreakCounts::Vote() const {
  // Ties are settled here: Lf 2, Cr 2, CrLf 1 gives LF; Lf equal to CrLf gives CR LF; no breaks at
  // all gives CR LF.
  if (Lf > CrLf && Lf >= Cr) return leLF;
  if (Cr > CrLf && Cr > Lf) return leCR;
  return leCRLF;
}

bool AppendLineChunked(QStringList &list, QString &&range) {
  const qsizetype maxLength = DecodeLimits().MaxLineLength;
  // Returns false only for a range within the limit that needed no sanitizing; that range is moved
  // in whole.
  if (range.size() <= maxLength) {
    if (!TMELineList::NeedsSanitize(range)) {
      list.append(std::move(range));
      return false;
    }
    TMELineList::SanitizeInPlace(range);
    list.append(std::move(range));
    return true;
  }
  const QChar *p = range.constData();
  qsizetype pos = 0;
  while (pos < range.size()) {
    qsizetype len = qMin(maxLength, range.size() - pos);
    // Cutting a pair would leave two halves that no encoding can write back.
    if (pos + len < range.size() && p[pos + len - 1].isHighSurrogate() && p[pos + len].isLowSurrogate()) --len;
    QString piece(p + pos, len);
    TMELineList::SanitizeInPlace(piece);
    list.append(std::move(piece));
    pos += len;
  }
  return true;
}

void TMELineList::SetText(QStringView text, bool *altered) {
  FLines.clear();
  bool changed = false;
  if (!text.isEmpty()) {
    // A first guess of one line per 40 units, and at least 64 slots.
    FLines.reserve(qMax<qsizetype>(text.size() / 40, 64));
    TBreakCounts counts;
    const qsizetype n = text.size();
    qsizetype b = 0;
    qsizetype i = 0;
    while (i < n) {
      const char16_t c = text[i].unicode();
      if (c == u'\r' || c == u'\n') {
        // The range before the break is stored before the break is classified; a CR at the very
        // end counts as a lone CR.
        changed |= AppendLineChunked(FLines, text.sliced(b, i - b).toString());
        if (c == u'\n') {
          ++counts.Lf;
          ++i;
        } else if (i + 1 < n && text[i + 1] == u'\n') {
          ++counts.CrLf;
          i += 2;
        } else {
          ++counts.Cr;
          ++i;
        }
        b = i;
      } else {
        ++i;
      }
    }
    // The range after the last break is always stored, so "a\nb\n" gives "a", "b" and a trailing
    // empty line.
    changed |= AppendLineChunked(FLines, text.sliced(b).toString());
    // Empty text leaves no lines and keeps the previous break style.
    FLineBreak = counts.Vote();
  }
  if (altered) *altered = changed;
}

QString TMELineList::LineBreak() const { return LineBreakOf(FLineBreak); }

// Any string other than "\n" or "\r" is taken as CR LF.
void TMELineList::SetLineBreak(QStringView lineBreak) { FLineBreak = LineEndingOf(lineBreak); }

const TEncoding *TMELineList::GetEncoding() const { return FEncoding ? FEncoding : TEncoding::Utf8(); }

void TMELineList::SetEncoding(const TEncoding *encoding) {
  if (encoding) FEncoding = encoding;
}

void TMELineList::AdoptLines(std::unique_ptr<QStringList> &lines, TMELineEnding lineEnding) {
  // A null pointer changes nothing, the break style included.
  if (!lines) return;
  FLines = std::move(*lines);
  lines.reset();
  FLineBreak = lineEnding;
}

TMELineEnding TMELineList::LineEndingOf(QStringView lineBreak) {
  if (lineBreak == u"\n") return leLF;
  if (lineBreak == u"\r") return leCR;
  return leCRLF;
}

QString TMELineList::LineBreakOf(TMELineEnding ending) {
  switch (ending) {
    case leLF: return QStringLiteral("\n");
    case leCR: return QStringLiteral("\r");
    default: return QStringLiteral("\r\n");
  }
}

// CR and LF count as unsafe too, so a stored line can never hold a break.
static inline bool IsUnsafeUnit(char16_t c) { return (c < 0x20 && c != u'\t') || c == 0x7F; }

bool TMELineList::NeedsSanitize(QStringView line) {
  // Blocks without an early exit inside, so the compiler tests many units at once; every line
  // stored passes through here.
  const char16_t *p = line.utf16();
  const qsizetype n = line.size();
  constexpr qsizetype KBlock = 32;
  qsizetype i = 0;
  for (; i + KBlock <= n; i += KBlock) {
    bool unsafe = false;
    for (qsizetype k = 0; k < KBlock; ++k) unsafe |= IsUnsafeUnit(p[i + k]);
    if (unsafe) return true;
  }
  // The tail of fewer than 32 units is checked one by one.
  for (; i < n; ++i)
    if (IsUnsafeUnit(p[i])) return true;
  return false;
}

void TMELineList::SanitizeInPlace(QString &line) {
  // A clean line is left without any write to it.
  if (!NeedsSanitize(line)) return;
  for (QChar &c : line)
    if (IsUnsafeUnit(c.unicode())) c = QChar(0x00B7);
}

QString TMELineList::Sanitize(const QString &line) {
  QString result = line;
  SanitizeInPlace(result);
  return result;
}
