/*
 * Starts a Locate Signals scan on a copy of the target document's lines and routes its reports to
 * the results panel. The panel is fetched anew through Panel at each report.
 */
#include "SignalScan.h"

#include "SignalScanThread.h"
#include "TextDriver.h"
#include "app/EditorDoc.h"
#include "app/menus/CommandContext.h"
#include "app/search/ResultsPanel.h"
#include "editor/Edit.h"
#include "tools/SignalCategories.h"
#include "tools/SignalResults.h"

TSignalScan::TSignalScan(TCommandContext &context) : FContext(context) {}

TSignalScan::~TSignalScan() = default;

void TSignalScan::miLocateSignalsClick(int tag) {
  TResultsPanel *panel = Panel ? Panel() : nullptr;
  if (!panel || Running() || panel->Searching() || panel->Scanning()) return;
  // With no target document nothing is shown, since this returns before BeginScan.
  TEditorDoc *doc = TTextDriver(FContext).ToolTarget();
  if (!doc) return;
  panel->OnCancelScan = [this] { Cancel(); };
  panel->BeginScan(SignalsScanningTitle());
  FSignalThread = std::make_unique<TSignalScanThread>(
      doc->Editor->Lines().Lines(), doc->Id, SignalCategoryOfTag(tag), this,
      [this](int percent) {
        if (TResultsPanel *shown = Panel()) shown->ShowScanProgress(percent);
      },
      [this](std::vector<TResultNode> groups, qsizetype hitCount) { OnSignalScanDone(std::move(groups), hitCount); });
  FSignalThread->start();
}

void TSignalScan::Cancel() {
  // Only asks the thread to stop; the scan still ends through OnSignalScanDone.
  if (FSignalThread) FSignalThread->RequestStop();
}

void TSignalScan::OnSignalScanDone(std::vector<TResultNode> groups, qsizetype hitCount) {
  // Dropped first, so Running() is false by the time the panel shows the results.
  FSignalThread.reset();
  if (TResultsPanel *panel = Panel())
    panel->EndScan(SignalResultsTitle(hitCount), std::move(groups), NoSignalsFoundCaption());
}
