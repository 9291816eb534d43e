// The search engines find exactly what a naive walk over the line finds. The literal engine lists
// every occurrence (overlapping ones too), folding case one unit at a time unless case matters
// and keeping to whole words when asked; the regular-expression engine, given the same text as an
// escaped pattern, finds the occurrences a left-to-right walk takes without overlap. Replace All
// takes that same walk through both engines, and the expression engine expands "$0" to the match.
// The engines live across inputs, so what they keep from the last pattern is tested too.
#include "FuzzCheck.h"
#include "editor/LiteralSearch.h"
#include "editor/RegexSearch.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {

// Units where case folding, word edges and surrogate handling differ: ASCII letters and their
// Kelvin-sign and accented cousins, a word joiner, the halves of a pair, expression syntax.
constexpr char16_t KUnits[] = {u'a', u'A', u'k', u'K', 0x212A, 0xE9, 0xC9, u'_', u' ', u'1', u'.',
                               u'*', u'\\', u'$', 0xD83D, 0xDE00, u'(', u'é'};

QString TextFrom(FuzzedDataProvider &input, int maxLength) {
  QString text;
  const int length = input.ConsumeIntegralInRange(0, maxLength);
  for (int k = 0; k < length; ++k) text.append(QChar(KUnits[input.ConsumeIntegralInRange<size_t>(0, std::size(KUnits) - 1)]));
  return text;
}

bool IsWordUnit(QChar c) { return c == u'_' || c.isLetter() || c.category() == QChar::Number_DecimalDigit; }

bool UnitsEqual(QChar a, QChar b, bool matchCase) {
  return matchCase ? a == b : QChar::toLower(a.unicode()) == QChar::toLower(b.unicode());
}

struct TMatch {
  int Offset, Length;
  bool operator==(const TMatch &) const = default;
};

QList<TMatch> NaiveFind(const QString &text, const QString &pattern, bool matchCase, bool wholeWord, bool overlap) {
  QList<TMatch> found;
  if (pattern.isEmpty()) return found;
  for (qsizetype at = 0; at + pattern.size() <= text.size(); ++at) {
    bool equal = true;
    for (qsizetype k = 0; k < pattern.size() && equal; ++k) equal = UnitsEqual(text[at + k], pattern[k], matchCase);
    const qsizetype end = at + pattern.size();
    if (wholeWord && ((at > 0 && IsWordUnit(text[at - 1])) || (end < text.size() && IsWordUnit(text[end])))) equal = false;
    if (!equal) continue;
    found.append({int(at), int(pattern.size())});
    if (!overlap) at = end - 1;
  }
  return found;
}

QList<TMatch> EngineResults(const TMEEditSearchCustom &engine) {
  QList<TMatch> found;
  for (int i = 0; i < engine.Count(); ++i) found.append({engine.Results(i), engine.Lengths(i)});
  return found;
}

QList<TMatch> WithoutOverlaps(const QList<TMatch> &all) {
  QList<TMatch> kept;
  for (const TMatch &m : all)
    if (kept.isEmpty() || m.Offset >= kept.last().Offset + kept.last().Length) kept.append(m);
  return kept;
}

QString Escaped(const QString &pattern) {
  QString escaped;
  for (QChar c : pattern) {
    if (c.unicode() < 0x80 && !c.isLetterOrNumber()) escaped.append(u'\\');
    escaped.append(c);
  }
  return escaped;
}

QString Describe(const QString &text, const QString &pattern, TMESearchOptions options) {
  return QStringLiteral("text \"%1\" pattern \"%2\" options %3").arg(text, pattern).arg(options);
}

void CheckReplacements(TMEEditSearchCustom &engine, const QString &text, const QList<TMatch> &expected,
                       const QString &replacement, const QString &what) {
  std::vector<TMEReplacement> out;
  engine.FindReplacements(text, replacement, out);
  FUZZ_CHECK(out.size() == size_t(expected.size()), what);
  for (size_t i = 0; i < out.size(); ++i) {
    FUZZ_CHECK(out[i].Offset == expected[qsizetype(i)].Offset && out[i].Length == expected[qsizetype(i)].Length, what);
    FUZZ_CHECK(out[i].Text == replacement, what);
  }
}

void CheckLiteral(const QString &text, const QString &pattern, TMESearchOptions options) {
  static TMEEditSearch engine;
  engine.SetPattern(pattern);
  engine.SetOptions(options);
  const QString what = Describe(text, pattern, options);
  const QList<TMatch> expected =
      NaiveFind(text, pattern, options & ssoMatchCase, options & ssoWholeWord, /*overlap=*/true);
  FUZZ_CHECK(engine.FindAll(text) == expected.size(), what);
  FUZZ_CHECK(EngineResults(engine) == expected, what);
  CheckReplacements(engine, text, WithoutOverlaps(expected), QStringLiteral("r"), what);
}

void CheckRegex(const QString &text, const QString &pattern, TMESearchOptions options) {
  static TMEEditRegexSearch engine;
  // An expression is valid UTF-16 or does not compile; a lone half of a pair in the text is fine.
  for (qsizetype k = 0; k < pattern.size(); ++k)
    if (pattern[k].isSurrogate() && !(k + 1 < pattern.size() && pattern[k].isHighSurrogate() && pattern[k + 1].isLowSurrogate()) &&
        !(k > 0 && pattern[k].isLowSurrogate() && pattern[k - 1].isHighSurrogate()))
      return;
  engine.SetPattern(Escaped(pattern));
  engine.SetOptions(options & ~ssoWholeWord);
  const QString what = Describe(text, Escaped(pattern), options);
  FUZZ_CHECK(engine.CompileError().isEmpty() || pattern.isEmpty(), what + engine.CompileError());
  const QList<TMatch> expected = NaiveFind(text, pattern, options & ssoMatchCase, false, /*overlap=*/false);
  FUZZ_CHECK(engine.FindAll(text) == expected.size(), what);
  FUZZ_CHECK(EngineResults(engine) == expected, what);
  for (int i = 0; i < engine.Count(); ++i)
    FUZZ_CHECK(engine.Replace(text, i, u"$0") == text.mid(expected[i].Offset, expected[i].Length), what);
  CheckReplacements(engine, text, expected, QStringLiteral("r"), what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzedDataProvider input(data, size);
  // One pattern over several lines, as a search walks a document: preparing a pattern costs more
  // than matching it.
  const QString pattern = TextFrom(input, 4);
  const TMESearchOptions options = input.ConsumeIntegral<uint8_t>() & (ssoMatchCase | ssoWholeWord);
  for (int line = 0; line < 4 && input.remaining_bytes() > 0; ++line) {
    const QString text = TextFrom(input, 40);
    CheckLiteral(text, pattern, options);
    CheckRegex(text, pattern, options);
  }
  return 0;
}
