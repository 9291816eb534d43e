// A text goes into the line store and comes back out changed only in its breaks: without
// sanitizing or cutting, GetText gives the text with every break replaced by the voted one, and
// the lines are the text's pieces between breaks. Whatever went in, the lines hold no break or
// control unit and are no longer than the line cut, and setting the store's own text again gives
// the same lines, so saving and reloading a document never moves its text.
#include "FuzzCheck.h"
#include "core/LineStore.h"
#include "core/TextSplit.h"

#include <fuzzer/FuzzedDataProvider.h>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  ShrinkDecodeLimits({.MaxLineLength = 7, .Utf8TestWindow = 48});
  return 0;
}

namespace {

// Mostly the units that matter to splitting and sanitizing, sometimes any unit at all.
QString TextFrom(FuzzedDataProvider &input) {
  static const char16_t KUnits[] = {u'\r', u'\n', u'a', u'b', u' ', u'\t', 0x01, 0x7F, 0xE9, 0xD83D, 0xDE00, 0x0B};
  QString text;
  const int length = input.ConsumeIntegralInRange(0, 40);
  for (int k = 0; k < length && input.remaining_bytes() > 0; ++k) {
    const uint8_t pick = input.ConsumeIntegral<uint8_t>();
    text.append(QChar(pick < 200 ? KUnits[pick % std::size(KUnits)] : input.ConsumeIntegral<char16_t>()));
  }
  return text;
}

struct TBreakTally {
  QString Replaced;  // the text with each break as a marker unit
  TBreakCounts Counts;
};

TBreakTally TallyBreaks(const QString &text, QChar marker) {
  TBreakTally tally;
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text.sliced(i).startsWith(u"\r\n")) {
      ++tally.Counts.CrLf;
      ++i;
    } else if (text[i] == u'\n') {
      ++tally.Counts.Lf;
    } else if (text[i] == u'\r') {
      ++tally.Counts.Cr;
    } else {
      tally.Replaced.append(text[i]);
      continue;
    }
    tally.Replaced.append(marker);
  }
  return tally;
}

TMELineEnding ExpectedVote(const TBreakCounts &c) {
  if (c.Lf > c.CrLf && c.Lf >= c.Cr) return leLF;
  if (c.Cr > c.CrLf && c.Cr > c.Lf) return leCR;
  return leCRLF;
}

void CheckLineShapes(const TMELineList &store) {
  for (const QString &line : store.Lines()) {
    FUZZ_CHECK(line.size() <= DecodeLimits().MaxLineLength, line);
    for (QChar c : line) FUZZ_CHECK((c.unicode() >= 0x20 && c.unicode() != 0x7F) || c == u'\t', line);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzedDataProvider input(data, size);
  const auto startEnding = TMELineEnding(input.ConsumeIntegralInRange(0, 2));
  const QString text = TextFrom(input);

  TMELineList store;
  store.SetLineBreak(TMELineList::LineBreakOf(startEnding));
  bool altered = true;
  store.SetText(text, &altered);
  CheckLineShapes(store);
  if (text.isEmpty()) {
    FUZZ_CHECK(store.GetCount() == 0 && !altered && store.LineEnding() == startEnding);
    FUZZ_CHECK(store.GetText().isEmpty());
    return 0;
  }

  // U+FFFF stands for a break in both texts below; a text holding one itself is not compared.
  const QChar marker(0xFFFF);
  const TBreakTally tally = TallyBreaks(text, marker);
  FUZZ_CHECK(store.LineEnding() == ExpectedVote(tally.Counts), text);
  const QString joined = store.GetText();
  if (!altered && !text.contains(marker)) {
    FUZZ_CHECK(store.Lines() == SplitAtLineBreaks(text), text);
    QString expected = tally.Replaced;
    expected.replace(marker, store.LineBreak());
    FUZZ_CHECK(joined == expected, text);
  }

  TMELineList again;
  bool alteredAgain = true;
  again.SetText(joined, &alteredAgain);
  FUZZ_CHECK(!alteredAgain, joined);
  FUZZ_CHECK(again.Lines() == store.Lines(), joined);
  FUZZ_CHECK(again.GetText() == joined, joined);
  return 0;
}
