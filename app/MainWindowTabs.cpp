// The tab strip: switching, closing by its glyph or the middle button, and its context menu.
#include "MainWindow.h"
#include "TabStrip.h"
#include "app/menus/TabMenu.h"

#include <QTimer>

// Gives callers the tab widget itself, while TabStrip reaches the strip inside it that raises the
// close and context-menu signals.
QTabWidget *TfrmMain::Tabs() const { return pcTabs; }

TTabStrip *TfrmMain::TabStrip() const { return pcTabs->Strip(); }

// Each tab switch first applies any look the newly shown editor has not taken yet, then refreshes
// the window title and the status bar.
void TfrmMain::CreateTabs() {
  pcTabs = new TTabControl(this);
  setCentralWidget(pcTabs);
  connect(pcTabs, &QTabWidget::currentChanged, this, [this] {
    DressShownEditor();
    UpdateTitle();
    UpdateStatus();
  });
  TTabStrip *strip = pcTabs->Strip();
  // The strip reports a tab position; it is turned into the document's id here, because positions
  // shift once tabs close or move.
  connect(strip, &TTabStrip::CloseRequested, this, [this](int index) {
    if (const TEditorDoc *doc = DocOfEditor(pcTabs->widget(index))) RequestCloseDoc(doc->Id);
  });
  // An index below zero means the click missed every tab, so the menu opens for KNoDoc.
  connect(strip, &TTabStrip::ContextMenuRequested, this, [this](int index, const QPoint &globalPos) {
    const TEditorDoc *doc = index >= 0 ? DocOfEditor(pcTabs->widget(index)) : nullptr;
    FTabMenu->Popup(doc ? doc->Id : KNoDoc, globalPos);
  });
}

void TfrmMain::RequestCloseDoc(TDocId id) {
  // The close runs on a later pass of the event loop, after the strip's signal handler has
  // returned. The document is then looked up again by id, since it may already be gone. The
  // request is dropped while FInCloseQuery is set, and AfterClose runs only when CloseDoc reports
  // that the document closed.
  QTimer::singleShot(0, this, [this, id] {
    if (FInCloseQuery) return;
    if (TEditorDoc *doc = FDocs.Find(id); doc && CloseDoc(doc)) AfterClose();
  });
}
