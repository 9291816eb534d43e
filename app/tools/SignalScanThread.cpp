/*
 * Runs the signal scanner over slices of the line snapshot, each slice's hits going to its own
 * list in parts. It then joins the lists in part order and builds the panel's groups on the scan
 * thread. Both reports are posted as copies of the stored callbacks, so the posted closures do not
 * reach back into the thread object.
 */
#include "SignalScanThread.h"

#include "tools/SignalCategories.h"
#include "tools/SignalResults.h"
#include "tools/SignalScan.h"

namespace {

// The hits as the panel's nodes: a category's node holds its hits in line order, each with its line.
std::vector<TResultNode> BuildSignalResults(const std::vector<TSignalHit> &hits, const QStringList &lines, TDocId doc) {
  // Two passes: the first counts each category's hits, so the second appends into lists reserved
  // to the exact size.
  std::vector<TResultNode> groups(KSignalCategoryCount);
  std::vector<qsizetype> counts(KSignalCategoryCount);
  for (const TSignalHit &hit : hits) ++counts[size_t(hit.Category)];
  for (size_t category = 0; category < groups.size(); ++category) {
    TResultNode &group = groups[category];
    group.Caption = SignalCategoryCaption(int(category), counts[category]);
    group.Hits.reserve(counts[category]);
    group.HitLines.reserve(counts[category]);
    // A lambda without captures converts to the plain function pointer that HitCaption holds.
    group.HitCaption = [](int line, QStringView text) { return SignalHitCaption(line, text); };
  }
  for (const TSignalHit &hit : hits) {
    TResultNode &group = groups[size_t(hit.Category)];
    group.Hits.append({doc, int(hit.LineIndex) + 1, int(hit.Column) + 1, int(hit.Length)});
    group.HitLines.append(lines.at(hit.LineIndex));
  }
  // Categories without hits are dropped; the rest keep their category order.
  std::erase_if(groups, [](const TResultNode &group) { return group.Hits.isEmpty(); });
  return groups;
}

}  // namespace

TSignalScanThread::TSignalScanThread(QStringList lines, TDocId doc, int category, QObject *receiver,
                                     TProgressReport progress, TDoneReport done)
    : TScanThread(std::move(lines), receiver),
      FDoc(doc),
      FCategory(category),
      FProgress(std::move(progress)),
      FDone(std::move(done)) {}

void TSignalScanThread::run() {
  const TSignalScanner scanner(FCategory);
  // One list per core, and at least one list.
  std::vector<std::vector<TSignalHit>> parts(size_t(std::max(1, QThread::idealThreadCount())));
  const TScanLines lines = ScanLinesOf(Lines());
  const size_t count = ScanSlices(
      [&](size_t part, TLineSlice slice, const TProgressFunc &progress) {
        scanner.Scan(lines.subspan(size_t(slice.First), size_t(slice.Count)), slice.First, parts[part], Cancel(),
                     progress);
      },
      [this](int percent) { Post([report = FProgress, percent] { report(percent); }); });
  std::vector<TSignalHit> hits = std::move(parts[0]);
  // Only the first count lists were used by ScanSlices; they are joined in part order.
  for (size_t part = 1; part < count; ++part) hits.insert(hits.end(), parts[part].begin(), parts[part].end());
  Post([report = FDone, groups = BuildSignalResults(hits, Lines(), FDoc), hitCount = qsizetype(hits.size())]() mutable {
    report(std::move(groups), hitCount);
  });
}

TSignalScanThread::~TSignalScanThread() { Stop(); }
