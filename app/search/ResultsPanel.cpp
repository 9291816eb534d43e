/*
 * Builds the panel's header and tree, and fills the tree in two ways. FindAll searches on the GUI
 * thread and pumps events between steps. A scan runs elsewhere and calls BeginScan,
 * ShowScanProgress and EndScan in that order. FSearching and FScanning keep the two from
 * overlapping, and ShowResults hands the finished nodes to the model in one reset.
 */
#include "ResultsPanel.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScopeGuard>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

TResultsPanel::TResultsPanel(QWidget *parent) : QWidget(parent) {
  auto *header = new QWidget(this);
  header->setFixedHeight(24);
  lblResultsTitle = new QLabel(QStringLiteral("Search results"), header);
  pbResults = new QProgressBar(header);
  pbResults->setFixedSize(120, 16);
  pbResults->setTextVisible(false);
  pbResults->hide();
  btnScanCancel = new QToolButton(header);
  btnScanCancel->setText(QStringLiteral("Cancel"));
  btnScanCancel->setObjectName(QStringLiteral("btnScanCancel"));
  btnScanCancel->hide();
  btnResultsClose = new QToolButton(header);
  btnResultsClose->setText(QStringLiteral("x"));
  btnResultsClose->setFixedSize(24, 24);
  auto *row = new QHBoxLayout(header);
  row->setContentsMargins(8, 0, 0, 0);
  row->addWidget(lblResultsTitle, 1);
  row->addWidget(pbResults);
  row->addWidget(btnScanCancel);
  row->addSpacing(4);
  row->addWidget(btnResultsClose);
  FResults = new TResultsModel(this);
  tvResults = new QTreeView(this);
  tvResults->setModel(FResults);
  tvResults->setHeaderHidden(true);
  tvResults->setIndentation(19);
  tvResults->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tvResults->setUniformRowHeights(true);
  // Return and Enter go to the current hit through eventFilter, as a double-click does through the
  // signal below.
  tvResults->installEventFilter(this);
  lblResultsTitle->setObjectName(QStringLiteral("lblResultsTitle"));
  tvResults->setObjectName(QStringLiteral("tvResults"));
  auto *column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(header);
  column->addWidget(tvResults);
  connect(btnResultsClose, &QToolButton::clicked, this, &QWidget::hide);
  connect(tvResults, &QTreeView::doubleClicked, this, &TResultsPanel::GotoSelected);
  connect(btnScanCancel, &QToolButton::clicked, this, [this] {
    // A click after the scan has ended does nothing.
    if (FScanning && OnCancelScan) OnCancelScan();
  });
}

void TResultsPanel::GotoSelected() {
  const TSearchHit *hit = HitOf(tvResults->currentIndex());
  if (hit && OnGotoHit) OnGotoHit(*hit);
}

bool TResultsPanel::eventFilter(QObject *watched, QEvent *event) {
  if (watched == tvResults && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      GotoSelected();
      // The key is consumed so the tree does not also act on it.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

int TResultsPanel::FindAll(const TFindAllQuery &query, const QList<TFindAllDoc> &docs) {
  // The events pumped by a search or a scan can bring a second Find All here; it answers 0 and
  // leaves the panel as it is.
  if (FSearching || FScanning) return 0;
  FSearching = true;
  show();
  lblResultsTitle->setText(QStringLiteral("Searching..."));
  pbResults->setRange(0, 0);  // busy, without a measure
  pbResults->show();
  // Lets the panel and busy bar paint before the search takes the thread.
  QCoreApplication::processEvents();
  // Restored however the search ends.
  const auto restore = qScopeGuard([this] {
    pbResults->setRange(0, 100);
    pbResults->hide();
    lblResultsTitle->setText(QStringLiteral("Search results"));
    FSearching = false;
  });
  // Empties the tree before the search, so the events processed while it runs show no hits of an
  // earlier search.
  FResults->Reset({});

  // The callback pumps events during the search, which is why FSearching is set first.
  const TFindAllResult result = RunFindAll(query, docs, [] { QCoreApplication::processEvents(); });
  TResultNode root;
  root.Caption = FindAllRootText(query, result);
  for (const TFindAllDocResult &doc : result.Docs) {
    TResultNode &node = root.Children.emplace_back();
    node.Caption = FindAllDocText(doc);
    node.Hits = doc.Hits;
    node.HitLines.reserve(doc.Hits.size());
    for (const TSearchHit &hit : doc.Hits) node.HitLines.append(docs[doc.Index].Lines[hit.Line - 1]);
    node.HitCaption = FindAllHitText;
  }
  std::vector<TResultNode> roots;
  roots.push_back(std::move(root));
  // The guard runs on return, after this call, so the title goes back to "Search results".
  ShowResults(std::move(roots));
  return result.HitCount;
}

void TResultsPanel::BeginScan(const QString &title) {
  FScanning = true;
  show();
  lblResultsTitle->setText(title);
  pbResults->setRange(0, 100);
  pbResults->setValue(0);
  pbResults->show();
  btnScanCancel->show();
  FResults->Reset({});
}

void TResultsPanel::ShowScanProgress(int percent) {
  if (FScanning) pbResults->setValue(percent);
}

void TResultsPanel::EndScan(const QString &title, std::vector<TResultNode> groups, const QString &emptyCaption) {
  FScanning = false;
  pbResults->hide();
  btnScanCancel->hide();
  // With no groups the tree still gets one root, holding neither nodes nor hits.
  if (groups.empty()) groups.emplace_back().Caption = emptyCaption;
  ShowResults(std::move(groups));
  lblResultsTitle->setText(title);
}

void TResultsPanel::ShowResults(std::vector<TResultNode> roots) {
  FResults->Reset(std::move(roots));
  tvResults->expandAll();
  const QModelIndex first = FResults->index(0, 0);
  // The first root becomes current and is scrolled to the top; after a Find All it is the only
  // root.
  tvResults->setCurrentIndex(first);
  tvResults->scrollTo(first, QAbstractItemView::PositionAtTop);
}
