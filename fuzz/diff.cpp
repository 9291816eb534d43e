// The line diff gives exactly the rows of the plain walk over the whole table of common
// subsequences, for any two small lists of lines; the table it never builds (drops recomputed from
// kept changes or kept rows, with any tuning) answers what the whole table answers; a comparison
// over its memory budget fails with no rows rather than giving some.
#include "FuzzCheck.h"
#include "tests/compare/FullTableDiff.h"
#include "tools/compare/DiffWork.h"
#include "tools/compare/SuffixLcs.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {

// Few distinct lines, so the two sides share many and the walk meets every kind of step.
QStringList FuzzLines(FuzzedDataProvider &input, int alphabet, int maxCount) {
  const int count = input.ConsumeIntegralInRange(0, maxCount);
  QStringList lines;
  for (int i = 0; i < count && input.remaining_bytes() > 0; ++i)
    lines << QString(QChar(u'a' + input.ConsumeIntegralInRange(0, alphabet - 1)));
  return lines;
}

std::vector<qint32> Ids(const QStringList &lines) {
  std::vector<qint32> ids;
  for (const QString &line : lines) ids.push_back(line[0].unicode() - u'a');
  return ids;
}

void CheckDiff(const QStringList &left, const QStringList &right, qint64 budget) {
  TDiffControl control;
  control.MemoryBudget = budget;
  const TResult<TDiffRows> rows = ComputeDiff(left, right, control);
  if (!rows.IsOk()) {
    FUZZ_CHECK(budget != KDiffMemoryBudget, rows.Error());
    FUZZ_CHECK(rows.Value().empty());
    return;
  }
  FUZZ_CHECK(rows.Value() == FullTableDiff(left, right),
             DumpRows(rows.Value()).join(u' ') + u" / "_qs + DumpRows(FullTableDiff(left, right)).join(u' '));
}

void CheckDrops(const QStringList &left, const QStringList &right, int alphabet, TLcsTuning tuning) {
  if (left.isEmpty() || right.isEmpty()) return;
  const std::vector<qint32> a = Ids(left), b = Ids(right);
  const TLcsTable t = FullLcsTable(a, b);
  const TDiffControl control;
  TDiffWork work(control);
  TSuffixLcs lcs(a, b, alphabet, work, tuning);
  FUZZ_CHECK(lcs.Build());
  for (qsizetype k = 0; k < qsizetype(a.size()); ++k) {
    FUZZ_CHECK(lcs.Seek(k));
    for (qsizetype l = 0; l < qsizetype(b.size()); ++l)
      FUZZ_CHECK(lcs.Drop(l) == t[size_t(k)][size_t(l)] - t[size_t(k) + 1][size_t(l)],
                 QStringLiteral("at %1,%2").arg(k).arg(l));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzedDataProvider input(data, size);
  const int alphabet = input.ConsumeIntegralInRange(1, 8);
  const bool tight = input.ConsumeIntegralInRange(0, 7) == 0;
  const qint64 budget = tight ? input.ConsumeIntegralInRange<qint64>(0, 1 << 16) : KDiffMemoryBudget;
  const TLcsTuning tuning{input.ConsumeIntegralInRange<qsizetype>(-1, 8), input.ConsumeIntegralInRange<qint64>(-1, 64)};
  // Past 64 lines on the left, so the walk crosses the blocks its drops are kept in.
  const QStringList left = FuzzLines(input, alphabet, 100);
  const QStringList right = FuzzLines(input, alphabet, 100);
  CheckDiff(left, right, budget);
  CheckDrops(left, right, alphabet, tuning);
  return 0;
}
