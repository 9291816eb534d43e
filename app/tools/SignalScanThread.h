#pragma once
// TSignalScanThread: the Locate Signals scan over a snapshot of a document's lines, split over the
// cores. At its end, also after a stop, it groups every hit found so far by category, as the results
// panel shows them, and hands the groups to its scan's report, so the window only has to show them;
// a report whose receiver has gone (the program is ending) is never run.
#include "ScanThread.h"
#include "app/DocId.h"
#include "app/search/ResultsModel.h"

#include <vector>

class TSignalScanThread : public TScanThread {
  Q_OBJECT

 public:
  // Both run on the receiver's thread and must not refer to the thread.
  using TProgressReport = std::function<void(int percent)>;
  // The categories with hits, in order, and the number of hits (a line can be a hit of several).
  using TDoneReport = std::function<void(std::vector<TResultNode> groups, qsizetype hitCount)>;

  // lines: the text of doc, whose id the hits carry; category: 0 to 4, or KAllSignalCategories.
  TSignalScanThread(QStringList lines, TDocId doc, int category, QObject *receiver, TProgressReport progress,
                    TDoneReport done);

  // Stops and joins here, while run() is still this class's: a thread not yet started would
  // otherwise run the base's.
  ~TSignalScanThread() override;

 protected:
  void run() override;

 private:
  TDocId FDoc;
  int FCategory;
  TProgressReport FProgress;
  TDoneReport FDone;
};
