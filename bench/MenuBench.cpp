// The menus on a full window: a View switch and a zoom step with 50 open documents of 100,000 lines
// each (against applying the same settings to every editor at once), and opening the editor's
// context menu over a whole-document selection of 200 MiB (against reading that selection once).
#include "BenchGroup.h"
#include "BenchInputs.h"
#include "BenchUtil.h"
#include "app/EditorLook.h"
#include "app/MainWindow.h"
#include "app/menus/CommandRegistry.h"
#include "app/menus/ContentMenu.h"
#include "core/Document.h"
#include "editor/Edit.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QMenu>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

// Fifty documents of 100,000 lines each give the window its load for the view figures.
constexpr int KDocuments = 50;
constexpr int KLinesPerDocument = 100000;
// Each printed figure is the median of this many timed repetitions.
constexpr int KSteps = 9;


// RunMenuBench deletes this file before either measurement, so the first window does not start
// from settings left by an earlier run.
QString SettingsFile() { return BenchScratchFolder() + QStringLiteral("/menu-bench.ini"); }

// The command chosen as from its menu, with the window's next frame drawn.
double TimeCommand(TfrmMain &window, const QString &name) {
  // Timing spans the trigger and one event-loop pass, so work the command posts rather than does
  // at once is still counted.
  const auto start = TBenchClock::now();
  window.Commands().Action(name)->trigger();
  QCoreApplication::processEvents();
  return MsSince(start);
}

// The settings on every editor at once, as a window without deferral would apply them.
double TimeEveryEditor(TfrmMain &window) {
  // The reference: look and view applied to each open editor in turn, then the same single
  // event-loop pass that TimeCommand makes.
  const auto start = TBenchClock::now();
  for (TEditorDoc *doc : window.OpenDocs()) {
    ApplyEditorLook(*doc->Editor, window.Settings());
    ApplyEditorView(*doc->Editor, window.Settings());
  }
  QCoreApplication::processEvents();
  return MsSince(start);
}

void MeasureViewSwitches() {
  TfrmMain window({}, SettingsFile());
  window.resize(1000, 700);
  window.show();
  QStringList lines;
  lines.reserve(KLinesPerDocument);
  for (int i = 0; i < KLinesPerDocument; ++i)
    lines << QStringLiteral("%1\tsome log text of a usual length, with a number %2 in it").arg(i).arg(i * 7919);
  for (int i = 0; i < KDocuments; ++i) {
    window.NewDoc();
    auto shared = std::make_unique<QStringList>(lines);
    // AdoptLines takes the owning pointer by reference, so a new one is made for every document.
    window.ActiveEditor()->Document().AdoptLines(shared, leCRLF);
  }
  // Lets the window settle after loading, so its layout work is not charged to the first timed
  // step.
  QCoreApplication::processEvents();
  std::vector<double> wrap, zoom, eager;
  for (int step = 0; step < KSteps; ++step) {
    wrap.push_back(TimeCommand(window, QStringLiteral("miWordWrap")));
    // Zoom alternates, starting with in, so over nine steps the level never moves more than one
    // step from where it began.
    zoom.push_back(TimeCommand(window, step % 2 ? QStringLiteral("miZoomOut") : QStringLiteral("miZoomIn")));
    // The wrap setting is flipped by hand so that each eager pass applies a changed value.
    window.Settings().FWordWrap = !window.Settings().FWordWrap;
    eager.push_back(TimeEveryEditor(window));
  }
  const double reference = Median(eager);
  PrintFigure("menus.view_switch_50x100k.median_ms", Median(wrap), "ms");
  PrintFigure("menus.zoom_step_50x100k.median_ms", Median(zoom), "ms");
  PrintFigure("menus.every_editor_at_once_50x100k.median_ms", reference, "ms");
  // A ratio below 1 means the menu command finished faster than applying the settings to every
  // editor.
  PrintFigure("menus.view_switch_vs_every_editor.ratio", Median(wrap) / reference, "x");
  PrintFigure("menus.zoom_step_vs_every_editor.ratio", Median(zoom) / reference, "x");
  for (TEditorDoc *doc : window.OpenDocs()) doc->Editor->SetModified(false);
}

void MeasureContextMenu() {
  const QString log =
      WriteInput(QStringLiteral("menus.log"), KBigFile, [](quint32 &seed, qint64) { return LogLine(seed, false); });
  TfrmMain window({}, SettingsFile());
  window.resize(1000, 700);
  window.show();
  window.OpenFile(log);
  // Waits up to two minutes for background loading, pumping events in slices of at most 20 ms.
  QDeadlineTimer deadline(120000);
  while (window.ActiveLoads() > 0 && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  TMEEdit *editor = window.ActiveEditor();
  // Fewer than a million lines means the load failed or did not finish in time.
  if (!editor || editor->LineCount() < 1000000) qFatal("the log did not load");
  editor->SelectAll();
  QMenu *menu = window.ContentMenu().Menu();
  std::vector<double> open, read;
  for (int step = 0; step < KSteps; ++step) {
    const auto start = TBenchClock::now();
    // The menu opens at a fixed point and gets one event-loop pass, so the timing covers its own
    // work while opening.
    menu->popup(window.mapToGlobal(QPoint(100, 100)));
    QCoreApplication::processEvents();
    open.push_back(MsSince(start));
    menu->hide();
    QCoreApplication::processEvents();
    const auto reading = TBenchClock::now();
    // The reference: the whole selection read once as a string.
    const QString text = editor->SelText();
    read.push_back(MsSince(reading));
    if (text.isEmpty()) qFatal("nothing selected");
  }
  PrintFigure("menus.context_menu_200mib_selection.median_ms", Median(open), "ms");
  PrintFigure("menus.read_200mib_selection.median_ms", Median(read), "ms");
  PrintFigure("menus.context_menu_vs_read_selection.ratio", Median(open) / Median(read), "x");
  QFile::remove(log);
}

// The view run's window is gone before the context-menu run loads its log, and TrimHeap runs
// between the two.
void RunMenuBench() {
  QFile::remove(SettingsFile());
  MeasureViewSwitches();
  TrimHeap();
  MeasureContextMenu();
}

const TBenchRegistration KRegistration("menus", RunMenuBench);

}  // namespace
