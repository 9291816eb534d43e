#include "SignalScan.h"

#include "SignalScanThread.h"
#include "TextDriver.h"
#include "app/EditorDoc.h"
#include "app/menus/CommandContext.h"
#include "app/search/ResultsPanel.h"
#include "editor/Edit.h"
#include "tools/SignalResults.h"

TSignalScan::TSignalScan(TCommandContext &context) : FContext(context) {}

TSignalScan::~TSignalScan() = default;

void TSignalScan::miLocateSignalsClick(int tag) {
  TResultsPanel *panel = Panel ? Panel() : nullptr;
  if (!panel || Running() || panel->Searching() || panel->Scanning()) return;
  TEditorDoc *doc = TTextDriver(FContext).ToolTarget();
  if (!doc) return;
  FDoc = doc->Id;
  FLines = doc->Editor->Lines().Lines();
  FCategory = SignalCategoryOfTag(tag);
  panel->OnCancelScan = [this] { Cancel(); };
  panel->BeginScan(SignalsScanningTitle());
  FSignalThread = std::make_unique<TSignalScanThread>(
      FLines, FCategory, this,
      [this](int percent) {
        if (TResultsPanel *shown = Panel()) shown->ShowScanProgress(percent);
      },
      [this](std::vector<TSignalHit> hits) { ScanDone(std::move(hits)); });
  FSignalThread->start();
}

void TSignalScan::Cancel() {
  if (FSignalThread) FSignalThread->RequestStop();
}

void TSignalScan::ScanDone(std::vector<TSignalHit> hits) {
  FSignalThread.reset();
  std::vector<TResultNode> groups(KSignalCategoryCount);
  for (const TSignalHit &hit : hits) {
    TResultNode &group = groups[size_t(hit.Category)];
    group.Hits.append({FDoc, int(hit.LineIndex) + 1, int(hit.Column) + 1, int(hit.Length)});
    group.HitLines.append(FLines[hit.LineIndex]);
  }
  for (int category = 0; category < KSignalCategoryCount; ++category) {
    TResultNode &group = groups[size_t(category)];
    group.Caption = SignalCategoryCaption(category, group.Hits.size());
    group.HitCaption = [](int line, QStringView text) { return SignalHitCaption(line, text); };
  }
  std::erase_if(groups, [](const TResultNode &group) { return group.Hits.isEmpty(); });
  FLines.clear();
  if (TResultsPanel *panel = Panel())
    panel->EndScan(SignalResultsTitle(qsizetype(hits.size())), std::move(groups), NoSignalsFoundCaption());
}
