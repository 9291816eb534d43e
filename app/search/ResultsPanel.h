#pragma once
// The results panel under the editors: a header with its title, a busy bar and a close button,
// and the tree of hits of the last Find All or background scan (Locate Signals), a view of a model
// that holds the hits. A scan shows its progress and a Cancel button while it runs; Find All does
// nothing then, as a scan does not start during Find All.
#include "FindAllSearch.h"
#include "ResultsModel.h"

#include <QWidget>

#include <functional>

class QLabel;
class QProgressBar;
class QToolButton;
class QTreeView;

class TResultsPanel : public QWidget {
  Q_OBJECT

 public:
  explicit TResultsPanel(QWidget *parent = nullptr);

  // Going to a hit; the window checks that its document is still open.
  std::function<void(const TSearchHit &hit)> OnGotoHit;

  // Searches docs and shows the tree; answers the number of hits, or 0 at once while a search is
  // already running (the running one lets the window take clicks).
  int FindAll(const TFindAllQuery &query, const QList<TFindAllDoc> &docs);
  bool Searching() const { return FSearching; }

  void BeginScan(const QString &title);
  void ShowScanProgress(int percent);
  // Shows groups (a root node each, expanded), or one root emptyCaption when there are none, and
  // selects the first node.
  void EndScan(const QString &title, std::vector<TResultNode> groups, const QString &emptyCaption);
  bool Scanning() const { return FScanning; }
  // The Cancel button of a running scan.
  std::function<void()> OnCancelScan;

  QTreeView *Tree() const { return tvResults; }
  const TResultsModel &Results() const { return *FResults; }
  // The hit of a row; null for the caption nodes.
  const TSearchHit *HitOf(const QModelIndex &index) const { return FResults->HitAt(index); }
  void GotoSelected();

 protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

 private:
  bool FSearching = false;
  bool FScanning = false;
  // Shows roots, every node expanded, and makes the first one current.
  void ShowResults(std::vector<TResultNode> roots);

  QLabel *lblResultsTitle;
  QProgressBar *pbResults;
  QToolButton *btnResultsClose;
  QToolButton *btnScanCancel;
  TResultsModel *FResults;
  QTreeView *tvResults;
};
