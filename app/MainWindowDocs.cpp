// Documents and tabs: making, finding, opening (directly or in the background), reloading, closing.
#include "CommandLine.h"
#include "DiskWatch.h"
#include "EditorIndent.h"
#include "EditorLook.h"
#include "FileFollower.h"
#include "MainWindow.h"
#include "app/menus/ContentMenu.h"
#include "core/FileLoader.h"
#include "core/FileRead.h"
#include "core/LineDecoder.h"
#include "editor/Edit.h"
#include "highlight/HighlighterSet.h"
#include "highlight/LanguageChoice.h"
#include "platform/MessageBox.h"

#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QtConcurrent>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include "TabStrip.h"

namespace {
constexpr qint64 KMiB = 1048576;
// Larger files ask before they load ("WarnLargeFiles").
constexpr qint64 KLargeFileWarning = 200 * KMiB;
// Larger files load on a worker thread with progress.
constexpr qint64 KDirectLoadLimit = KMiB;
constexpr qint64 KBinaryProbe = 65536;

// A file counts as binary when its first 64 KiB hold a NUL byte; one that cannot be opened counts
// as not binary, so only readable files lose their highlighting this way.
bool IsBinaryFile(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) && file.read(KBinaryProbe).contains('\0');
}
}  // namespace

// Each tab's page is its document's editor itself (CreateDocTab adds the editor as the page), so
// the current page maps straight back to a document.
TEditorDoc *TfrmMain::ActiveDoc() const { return DocOfEditor(pcTabs->currentWidget()); }

TMEEdit *TfrmMain::ActiveEditor() const {
  const TEditorDoc *doc = ActiveDoc();
  return doc ? doc->Editor : nullptr;
}

TEditorDoc *TfrmMain::DocOfEditor(const QWidget *page) const { return FDocs.OfEditor(page); }

TEditorDoc *TfrmMain::FindDocByFileName(const QString &path) const { return FDocs.ByFileName(path); }

std::vector<TEditorDoc *> TfrmMain::OpenDocs() const { return FDocs.All(); }

// Ids come in the strip's visual order, not the order of FDocs; a page that maps to no document is
// skipped.
std::vector<TDocId> TfrmMain::TabOrder() const {
  std::vector<TDocId> ids;
  for (int i = 0; i < pcTabs->count(); ++i)
    if (const TEditorDoc *doc = DocOfEditor(pcTabs->widget(i))) ids.push_back(doc->Id);
  return ids;
}

// An unknown or closed id does nothing. Focus goes to the editor only after status and title
// describe it.
void TfrmMain::ActivateDoc(TDocId id) {
  TEditorDoc *doc = FDocs.Find(id);
  if (!doc) return;
  pcTabs->setCurrentWidget(doc->Editor);
  UpdateStatus();
  UpdateTitle();
  doc->Editor->setFocus();
}

// The document joins FDocs before its editor exists; the caption doubles as the path for the
// language's indentation, so "Untitled" gets the plain default and an opened file the one its
// extension asks for.
TEditorDoc *TfrmMain::CreateDocTab(const QString &caption) {
  TEditorDoc *doc = FDocs.Add(std::make_unique<TEditorDoc>());
  auto *editor = new TMEEdit;
  doc->Editor = editor;
  // Tab indent, trimming of trailing spaces, grouped undo and the special-line colour are forced
  // on, and bracket and quote completion forced off, whatever the editor's defaults are.
  editor->SetOptions((editor->Options() | eoTabIndent | eoTrimTrailingSpaces | eoGroupUndo | eoSpecialLineDefaultFg) &
                     ~TMEEditorOptions(eoCompleteBrackets | eoCompleteQuotes));
  ApplyEditorLook(*editor, FSettings);
  ApplyIndentSettings(editor, caption);
  ApplyEditorView(*editor, FSettings);
  editor->SetSearchEngine(NewDocSearchEngine());
  editor->setAcceptDrops(true);
  // Both the editor and its viewport go through this window's eventFilter, since mouse events
  // arrive at the viewport rather than at the editor.
  editor->installEventFilter(this);
  editor->viewport()->installEventFilter(this);
  FContentMenu->AttachTo(editor);
  connect(editor, &TMEEdit::OnChange, this, [this, editor] { EditorChanged(editor); });
  connect(editor, &TMEEdit::OnStatusChange, this, [this, editor] { EditorStatusChanged(editor); });
  // The lambda holds the raw document pointer; RemoveDoc disconnects the editor from this window
  // before the document leaves the list, so it cannot run on a freed document.
  connect(editor, &TMEEdit::OnLinesReplaced, this, [doc](int first, int oldCount, int newCount) {
    if (doc->IsLoading) return;  // counted once when the load ends
    doc->Size.LinesReplaced(doc->Editor->Lines().Lines(), first, oldCount, newCount);
  });
  // A property changed alone (a new line break) changes no line, so the editor reports nothing.
  connect(&editor->Document(), &TMEDocument::OnPropertyChanged, this, [this, doc, editor](const QString &name) {
    doc->FollowDocumentProperty(name);
    EditorChanged(editor);
    if (doc == ActiveDoc()) UpdateStatus();
  });
  // During a batch open the tab is only added; OpenFiles selects the last one once all are in.
  pcTabs->addTab(editor, caption);
  if (!FBatchOpen) pcTabs->setCurrentWidget(editor);
  return doc;
}

void TfrmMain::ApplyIndentSettings(TMEEdit *editor, const QString &path) {
  TLangIndent indent{FSettings.FIndentSize, FSettings.FIndentUseTabs};
  // The language default replaces both the size and the tabs-or-spaces choice, not just one of
  // them.
  if (FSettings.FIndentUseLangDefault) indent = LangDefaultIndent(path);
  SetEditorIndent(*editor, indent);
  // Auto-indent is cleared before being set from the settings, so a second call with the switch
  // off really turns it off.
  TMEEditorOptions options = editor->Options() & ~TMEEditorOptions(eoAutoIndent);
  if (FSettings.FIndentAutoIndent) options |= eoAutoIndent;
  editor->SetOptions(options);
}

void TfrmMain::NewDoc() {
  TEditorDoc *doc = CreateDocTab(QStringLiteral("Untitled"));
  doc->EOL = FSettings.FNewDocEOL;
  doc->SetEncKind(FSettings.FNewDocEnc);
  if (FSettings.FNewDocLangTag != KLangTagPlainText) {
    doc->Editor->SetHighlighter(FHighlighters->ForLangTag(FSettings.FNewDocLangTag));
    doc->LangTag = FSettings.FNewDocLangTag;
  }
  // The line break is set before Size.Reset so the size is counted with the new document's own
  // break; SetModified(false) comes last so none of this setup marks the tab modified.
  doc->Editor->Document().SetLineBreak(doc->EOL);
  doc->Size.Reset(doc->Editor->Lines().Lines(), doc->EncKind, doc->EOL);
  doc->Editor->SetModified(false);
  UpdateTabCaption(doc);
  doc->Editor->setFocus();
  UpdateStatus();
  UpdateTitle();
}

// Null answers false. Only a fresh unnamed, empty, unmodified tab that is not loading qualifies,
// and OpenFile reuses such a tab instead of adding one.
bool TfrmMain::IsUntouched(const TEditorDoc *doc) const {
  return doc && doc->FileName.isEmpty() && !doc->Editor->Modified() && doc->Editor->Lines().GetCount() == 0 &&
         !doc->IsLoading;
}

void TfrmMain::OpenFile(const QString &path) {
  // An already open path only switches tabs; during a batch the status and title wait for
  // OpenFiles.
  if (TEditorDoc *open = FindDocByFileName(path)) {
    pcTabs->setCurrentWidget(open->Editor);
    if (!FBatchOpen) {
      UpdateStatus();
      UpdateTitle();
    }
    return;
  }
  const QFileInfo info(path);
  if (!info.exists()) {
    ShowError(this, QStringLiteral("File not found: ") + path);
    return;
  }
  if (!info.isFile()) {
    ShowError(this, QStringLiteral("Could not open file: ") + QStringLiteral("This is not a regular file."));
    return;
  }
  const qint64 size = info.size();
  // For example, a 300 MiB file (314572800 bytes) is over the 209715200-byte limit and asks,
  // showing "300 MB" from the integer division; a refusal leaves no tab behind, since none was
  // made yet.
  if (FSettings.FWarnLargeFiles && size > KLargeFileWarning &&
      !Confirm(this,
               QStringLiteral("The file is %1 MB. Opening very large files can use several times that much memory "
                              "and may fail, be slow, or become unresponsive.\r\n\r\nOpen it anyway?")
                   .arg(size / KMiB),
               TMessageKind::Warning))
    return;
  TEditorDoc *active = ActiveDoc();
  // The active tab is reused only when IsUntouched holds, so opening from a fresh window does not
  // leave an empty "Untitled" beside the file.
  TEditorDoc *doc = IsUntouched(active) ? active : CreateDocTab(info.fileName());
  doc->FileName = info.absoluteFilePath();
  // Taken before the read: a change made while it reads is one the text does not hold.
  doc->TakeDiskStamp();
  FDiskWatch->Watch(doc->FileName);
  doc->IsLoading = true;
  doc->Editor->SetReadOnly(true);  // typing now would be lost when the text arrives
  UpdateTabCaption(doc);
  AddToRecent(doc->FileName);
  ApplyIndentSettings(doc->Editor, doc->FileName);
  // Highlighting stays off for binary files and for files over the limit in whole MiB; with a
  // limit of 10 a file of 10485760 bytes is still highlighted, one byte more is not.
  const bool highlight = !IsBinaryFile(doc->FileName) && size <= qint64(FSettings.FHighlightLimitMB) * KMiB;
  doc->Editor->SetHighlighter(highlight ? FHighlighters->ForFileName(doc->FileName) : nullptr);
  doc->LangTag = LangTagForFileName(doc->FileName);
  if (!FBatchOpen) UpdateTitle();
  // Exactly 1048576 bytes still loads directly; only a larger file goes to a worker.
  if (size > KDirectLoadLimit) StartBackgroundLoad(doc, doc->FileName);
  else LoadDirect(doc, doc->FileName);
}

void TfrmMain::LoadDirect(TEditorDoc *doc, const QString &path) {
  QByteArray bytes;
  QString error;
  TWholeText whole;
  // Decoding runs only when the read finished completely; either failure leaves its message in
  // error.
  const bool ok = ReadFileBytes(path, bytes, &error) == TReadResult::Done && DecodeWholeText(bytes, whole, &error);
  if (!ok) {
    // An empty tab holding the path would let a later Save wipe the file: remove it.
    DiscardDoc(doc);
    ShowError(this, QStringLiteral("Could not open file: ") + error);
    AfterClose();
    return;
  }
  doc->Encoding = whole.Encoding;
  doc->EncKind = EncKindOf(whole.Encoding, whole.HasBOM);
  doc->EOL = whole.EOL;
  const bool altered = PutLoadedText(doc, whole.Text);
  // A lone trailing byte of UTF-16 text was dropped.
  const qsizetype mark = whole.HasBOM ? whole.Encoding->Preamble().size() : 0;
  // For example, UTF-16 with a 2-byte BOM in a 7-byte file leaves 5 bytes, an odd count, so the
  // text is marked altered.
  doc->DecodeAltered = altered || (whole.Encoding->IsUtf16() && (bytes.size() - mark) % 2 != 0);
  FinishLoad(doc, false);
  if (!FBatchOpen) UpdateStatus();
}

bool TfrmMain::PutLoadedText(TEditorDoc *doc, const QString &text) {
  TMEEdit *editor = doc->Editor;
  const TMEEditUpdate update(*editor);
  const TMEEditorOptions options = editor->Options();
  // The user's tabs-to-spaces option is restored afterwards, so it still applies to typing.
  editor->SetOptions(options & ~TMEEditorOptions(eoTabsToSpaces));  // tabs load as they are
  bool altered = false;
  editor->SetText(text, &altered);
  // Offsets and the save must agree on the break the file is written with.
  editor->Document().SetLineBreak(doc->EOL);
  editor->SetOptions(options);
  return altered;
}

void TfrmMain::ShowRereadText(TEditorDoc *doc, const QString &text) {
  // DecodeAltered then reflects only what the editor altered, since the text is already decoded.
  doc->DecodeAltered = PutLoadedText(doc, text);
  FinishLoad(doc, false);
  UpdateStatus();
  UpdateTitle();
}

void TfrmMain::FinishLoad(TEditorDoc *doc, bool countSizeLater) {
  doc->RefreshDiskSize();
  // Changes reported while it loaded were put off until now.
  FDiskWatch->Check(doc->FileName);
  // The size is set before IsLoading is cleared, so the load's own line changes are never counted
  // twice.
  if (countSizeLater) CountSizeLater(doc);
  else doc->Size.Reset(doc->Editor->Lines().Lines(), doc->EncKind, doc->EOL);
  doc->Editor->SetModified(false);
  // Read-only is lifted for every document here; ResumeFollowing sets it again for a followed one.
  doc->Editor->SetReadOnly(false);
  doc->IsLoading = false;
  UpdateTabCaption(doc);
  ResumeFollowing(doc);
}

// Counting the bytes of every line of a huge file would stall the window for a moment: the lines
// are counted on a worker from a shared (not copied) snapshot. Until then the status bar shows the
// file's size, which an unmodified document has anyway; an edit before the count ends counts at once.
void TfrmMain::CountSizeLater(TEditorDoc *doc) {
  const QStringList lines = doc->Editor->Lines().Lines();
  const int kind = doc->EncKind;
  // The ticket from this BeginCount travels with the result to Adopt, tying the counted lines to
  // this count.
  const quint64 ticket = doc->Size.BeginCount(kind, doc->EOL);
  auto *watcher = new QFutureWatcher<std::vector<quint32>>(this);
  // The lambda holds the id, not the document: if the tab closes before the count ends, Find
  // returns null and the result is dropped.
  connect(watcher, &QFutureWatcherBase::finished, this, [this, id = doc->Id, watcher, ticket] {
    watcher->deleteLater();
    TEditorDoc *counted = FDocs.Find(id);
    if (!counted) return;
    counted->Size.Adopt(watcher->future().takeResult(), ticket);
    if (counted == ActiveDoc()) UpdateStatus();
  });
  // The worker gets only the lines and the encoding kind by value; it touches no document or
  // editor.
  watcher->setFuture(QtConcurrent::run([lines, kind] { return TDocSizeCounter::CountLines(lines, kind); }));
}

void TfrmMain::StartBackgroundLoad(TEditorDoc *doc, const QString &path) {
  // Each background load adds one here and LoadEnded takes one away, so the progress finishes only
  // when the last running load ends.
  ++FActiveLoads;
  FLoadProgress->Report(QFileInfo(path).fileName(), 0);
  // The loader's callbacks check the QPointer and FClosing, so a report arriving after the window
  // is gone or closing does nothing.
  QPointer<TfrmMain> guard(this);
  const TDocId id = doc->Id;
  auto *loader = new TFileLoaderThread(
      path,
      [guard, id](TFileLoaderThread *sender, std::unique_ptr<QStringList> &lines, const QString &eol,
                  const QString &error, bool success, bool hasBOM, const TEncoding *encoding) {
        if (guard && !guard->FClosing) guard->LoaderDone(id, sender, lines, eol, error, success, hasBOM, encoding);
      },
      [guard](TFileLoaderThread *sender, int percent) {
        if (guard && !guard->FClosing) guard->LoaderProgress(sender, percent);
      });
  // The thread's end is the one report every load gives, also when it was stopped.
  connect(loader, &QThread::finished, this, &TfrmMain::LoadEnded);
  // RemoveDoc looks here to interrupt the load of a document closed while it reads.
  FLoaders.push_back({id, loader});
  loader->start();
}

void TfrmMain::LoaderProgress(TFileLoaderThread *sender, int percent) {
  FLoadProgress->Report(QFileInfo(sender->FileName()).fileName(), percent);
}

// The document is found by id because it may have closed while the file was read; then the lines
// are simply not taken.
void TfrmMain::LoaderDone(TDocId id, TFileLoaderThread *sender, std::unique_ptr<QStringList> &lines,
                          const QString &eol, const QString &error, bool success, bool hasBOM,
                          const TEncoding *encoding) {
  TEditorDoc *doc = FDocs.Find(id);
  if (!doc) return;  // closed while it loaded
  if (success) {
    doc->Encoding = encoding;
    doc->EncKind = EncKindOf(encoding, hasBOM);
    doc->EOL = eol;
    doc->DecodeAltered = sender->DecodeAltered();
    // AdoptLines takes the lines through the unique_ptr reference; the size count is put off with
    // FinishLoad(doc, true).
    doc->Editor->Document().AdoptLines(lines, TMELineList::LineEndingOf(eol));
    FinishLoad(doc, true);
  } else {
    doc->IsLoading = false;
    DiscardDoc(doc);
    ShowError(this, QStringLiteral("Could not open file: ") + error);
    // A failed load of the only tab would leave the window empty, so a new document takes its
    // place.
    if (pcTabs->count() == 0) NewDoc();
  }
  UpdateStatus();
  UpdateTitle();
}

void TfrmMain::LoadEnded() {
  if (FClosing) return;
  // Entries whose loader has finished or been destroyed are dropped; the count check keeps
  // FActiveLoads from going below zero.
  std::erase_if(FLoaders, [](const TRunningLoad &load) { return !load.Loader || load.Loader->isFinished(); });
  if (FActiveLoads > 0 && --FActiveLoads == 0) FLoadProgress->Finish();
  UpdateStatus();
  UpdateTitle();
}

void TfrmMain::OpenFiles(const QStringList &paths) {
  if (paths.isEmpty()) return;
  // A single path opens outside batch mode, so its tab becomes current and status and title update
  // at once.
  if (paths.size() == 1) {
    OpenFile(paths.first());
    return;
  }
  setUpdatesEnabled(false);
  FBatchOpen = true;
  TEditorDoc *last = nullptr;
  for (const QString &path : paths) {
    OpenFile(path);
    // After each open, last is whatever document FDocs now holds last, so a failed open still
    // leaves the previous one selected.
    last = FDocs.Last();
  }
  FBatchOpen = false;
  setUpdatesEnabled(true);
  if (last) pcTabs->setCurrentWidget(last->Editor);
  UpdateStatus();
  UpdateTitle();
}

bool TfrmMain::RefuseWhileLoading(TEditorDoc *doc) {
  if (!doc || !doc->IsLoading) return false;
  ShowInformation(this, doc->StillLoadingText());
  return true;
}

void TfrmMain::ReloadDoc(TEditorDoc *doc) {
  // A document with no file, whose file is gone, or that is still loading is not reloaded; only
  // the loading case tells the user.
  if (!doc || doc->FileName.isEmpty() || !QFileInfo::exists(doc->FileName) || RefuseWhileLoading(doc)) return;
  if (doc->Editor->Modified() &&
      !Confirm(this, QStringLiteral("Discard unsaved changes and reload \"%1\" from disk?").arg(doc->DisplayName()),
               TMessageKind::Warning))
    return;
  ReloadFromDisk(doc);
}

void TfrmMain::ReloadFromDisk(TEditorDoc *doc) {
  const QString path = doc->FileName;
  const TDocId id = doc->Id;
  const TBufferCoord caret = doc->Editor->CaretXY();
  const int topLine = doc->Editor->TopLine();
  pcTabs->setCurrentWidget(doc->Editor);
  // With its file name cleared and its text emptied, the tab (made current just before) is
  // untouched, so OpenFile misses it by name, then reuses this same tab and id rather than adding
  // one.
  doc->FileName.clear();
  doc->Editor->ClearAll();
  doc->Editor->SetModified(false);
  OpenFile(path);
  // A reader of a changed log stays where they were reading (a large file is back later, at its
  // start); a followed one stays at the end.
  if (TEditorDoc *reloaded = FDocs.Find(id);
      reloaded && !reloaded->IsLoading && reloaded->FileName == path && !IsFollowing(id)) {
    // The column goes back to 1 because the reloaded line may be shorter than before.
    reloaded->Editor->SetCaretXY({1, caret.Line});
    reloaded->Editor->SetTopLine(topLine);
  }
}

bool TfrmMain::ConfirmCloseDoc(TEditorDoc *doc) {
  if (!doc || !doc->Editor->Modified()) return true;
  // The to-all answers only take effect inside CloseDocList, which resets FBulkSave before and
  // after; a failed or cancelled save returns false, stopping that loop.
  if (FBulkSave == bsYesAll) return SaveDoc(doc, false);
  if (FBulkSave == bsNoAll) return true;
  pcTabs->setCurrentWidget(doc->Editor);
  UpdateTitle();
  UpdateStatus();
  const QString question = QStringLiteral("Save changes to \"%1\"?").arg(doc->DisplayName());
  const std::vector<TEditorDoc *> docs = FDocs.All();
  // The five-answer dialog appears only in a batch close with more than one modified document;
  // otherwise Yes, No and Cancel.
  const int modified = int(std::count_if(docs.begin(), docs.end(), [](const TEditorDoc *d) { return d->Editor->Modified(); }));
  if (FBatchClose && modified > 1) {
    switch (AskUser(this, {TMessageKind::Question, QStringLiteral("Confirmation"), QStringLiteral("Save changes?"), question,
                           {TAnswer::Yes, TAnswer::No, TAnswer::YesToAll, TAnswer::NoToAll, TAnswer::Cancel}})) {
      case TAnswer::Yes: return SaveDoc(doc, false);
      case TAnswer::No: return true;
      case TAnswer::YesToAll: FBulkSave = bsYesAll; return SaveDoc(doc, false);
      case TAnswer::NoToAll: FBulkSave = bsNoAll; return true;
      default: return false;
    }
  }
  switch (AskYesNoCancel(this, question)) {
    case TAnswer::Yes: return SaveDoc(doc, false);
    case TAnswer::No: return true;
    default: return false;
  }
}

void TfrmMain::RemoveDoc(TEditorDoc *doc) {
  // Watching, following and loading stop before the editor goes, so none of them reports to a
  // document that is being removed.
  if (!doc->FileName.isEmpty()) FDiskWatch->Unwatch(doc->FileName);
  FFollowers.erase(doc->Id);
  // A load no one waits for any more stops; its thread still reports its end.
  for (const TRunningLoad &load : FLoaders)
    if (load.Doc == doc->Id && load.Loader) load.Loader->requestInterruption();
  TMEEdit *editor = doc->Editor;
  // Disconnecting comes before the tab and the document go, so the lambdas holding the document
  // cannot run on it afterwards; the editor is taken from the document first and deleted last.
  editor->disconnect(this);
  editor->Document().disconnect(this);
  pcTabs->removeTab(pcTabs->indexOf(editor));
  FStaleEditors.erase(doc->Id);
  FDocs.Remove(doc->Id);
  delete editor;
}

bool TfrmMain::CloseDoc(TEditorDoc *doc) {
  if (!ConfirmCloseDoc(doc)) return false;
  RemoveDoc(doc);
  return true;
}

// Removes without asking to save.
void TfrmMain::DiscardDoc(TEditorDoc *doc) { RemoveDoc(doc); }

void TfrmMain::AfterClose() {
  // The window always keeps at least one tab.
  if (pcTabs->count() == 0) NewDoc();
  UpdateStatus();
  UpdateTitle();
}

int TfrmMain::CloseDocList(const std::vector<TDocId> &ids) {
  FBatchClose = true;
  FBulkSave = bsAsk;
  int closed = 0;
  for (const TDocId id : ids) {
    TEditorDoc *doc = FDocs.Find(id);
    if (!doc) continue;  // closed meanwhile, e.g. by a load that failed
    // The first close the user refuses stops the rest; the return counts only the documents
    // actually closed.
    if (!CloseDoc(doc)) break;
    ++closed;
  }
  FBatchClose = false;
  FBulkSave = bsAsk;
  AfterClose();
  return closed;
}

void TfrmMain::EditorChanged(TMEEdit *editor) {
  TEditorDoc *doc = DocOfEditor(editor);
  // Changes while loading are ignored; FinishLoad updates the caption once the text is in.
  if (!doc || doc->IsLoading) return;
  UpdateTabCaption(doc);
  if (doc == ActiveDoc()) UpdateTitle();
}

void TfrmMain::EditorStatusChanged(TMEEdit *editor) {
  if (editor == ActiveEditor()) {
    if (TEditorDoc *doc = ActiveDoc(); doc && !doc->IsLoading) UpdateTabCaption(doc);
    UpdateStatus();
  }
}
