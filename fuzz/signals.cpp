// Locate Signals finds, line by line, exactly the hits a naive search finds: each keyword of a
// category looked for with indexOf in the line with its ASCII letters lower-cased, the first
// occurrence (the longest of those starting there) per category. Under it, the keyword automaton
// built from any keywords reports every occurrence, overlapping ones included, in the order of
// their ends, and nothing else; characters outside ASCII match nothing.
#include "FuzzCheck.h"
#include "tests/tools/NaiveSignalScan.h"
#include "tools/KeywordAutomaton.h"
#include "tools/SignalScan.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <tuple>

namespace {

QString LowerAscii(QString text) {
  for (QChar &c : text)
    if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + 32);
  return text;
}

// Keywords and their pieces in random case, near misses and other characters.
const QStringList &Pieces() {
  static const QStringList pieces = [] {
    QStringList all;
    for (int category = 0; category < KSignalCategoryCount; ++category)
      for (const QString &keyword : SignalCategory(category).Keywords)
        all << keyword << keyword.left(keyword.size() / 2) << keyword.mid(keyword.size() / 2) << keyword.toUpper();
    all << u" "_qs << u"x"_qs << u"_"_qs << u"\u0130"_qs << u"\u212a"_qs << u"\u017f"_qs << u"\u00e9"_qs;
    return all;
  }();
  return pieces;
}

QStringList FuzzLines(FuzzedDataProvider &input) {
  QStringList lines(1);
  while (input.remaining_bytes() > 0 && lines.size() <= 8) {
    const quint16 pick = input.ConsumeIntegral<quint16>();
    if (pick % 16 == 0) lines << QString();
    else if (pick % 4 == 0) lines.last() += QChar(char16_t(pick >> 4 & 0x7F));
    else lines.last() += Pieces()[(pick >> 2) % Pieces().size()];
  }
  return lines;
}

QString Dump(const std::vector<TSignalHit> &hits) {
  QStringList shown;
  for (const TSignalHit &hit : hits)
    shown << QStringLiteral("%1:%2@%3+%4").arg(hit.LineIndex).arg(hit.Category).arg(hit.Column).arg(hit.Length);
  return shown.join(u' ');
}

void CheckSignals(FuzzedDataProvider &input) {
  const int category = input.ConsumeIntegralInRange(KAllSignalCategories, KSignalCategoryCount - 1);
  const qsizetype firstLine = input.ConsumeIntegralInRange(0, 1000);
  const QStringList lines = FuzzLines(input);
  std::vector<TSignalHit> hits;
  const std::atomic_bool cancel = false;
  FUZZ_CHECK(TSignalScanner(category).Scan(ScanLinesOf(lines), firstLine, hits, cancel));
  const std::vector<TSignalHit> expected = NaiveSignalScan(category, lines, firstLine);
  FUZZ_CHECK(hits == expected, lines.join(u'\n') + u" => "_qs + Dump(hits) + u" / "_qs + Dump(expected));
}

// Keywords of a few ASCII characters over a small alphabet, so they overlap and nest.
void CheckAutomaton(FuzzedDataProvider &input) {
  static const char16_t KAlphabet[] = u"abAB.-\x7f";
  std::vector<TKeywordAutomaton::TKeyword> keywords;
  const int count = input.ConsumeIntegralInRange(1, 6);
  for (int id = 0; id < count; ++id) {
    QString text;
    const int length = input.ConsumeIntegralInRange(1, 4);
    for (int i = 0; i < length; ++i) text += QChar(KAlphabet[input.ConsumeIntegralInRange<size_t>(0, 6)]);
    keywords.push_back({text, id});
  }
  QString line;
  while (input.remaining_bytes() > 0 && line.size() < 64) {
    const quint8 pick = input.ConsumeIntegral<quint8>();
    line += pick < 240 ? QChar(KAlphabet[pick % 7]) : QChar(char16_t(0x100 + pick));
  }
  const TKeywordAutomaton automaton(keywords);
  using TFound = std::tuple<qsizetype, qsizetype, int>;  // end, start, id
  std::vector<TFound> found;
  automaton.ForEachMatch(line, [&](qsizetype start, qsizetype length, int id) {
    FUZZ_CHECK(found.empty() || std::get<0>(found.back()) <= start + length, line);
    found.emplace_back(start + length, start, id);
  });
  const QString lower = LowerAscii(line);
  std::vector<TFound> expected;
  for (const TKeywordAutomaton::TKeyword &keyword : keywords) {
    const QString word = LowerAscii(keyword.Text);
    for (qsizetype at = lower.indexOf(word); at >= 0; at = lower.indexOf(word, at + 1))
      expected.emplace_back(at + word.size(), at, keyword.Id);
  }
  std::sort(found.begin(), found.end());
  std::sort(expected.begin(), expected.end());
  FUZZ_CHECK(found == expected, line);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzedDataProvider input(data, size);
  if (input.ConsumeBool()) CheckSignals(input);
  else CheckAutomaton(input);
  return 0;
}
