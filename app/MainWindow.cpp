/*
 * The main window. Its constructor sets up the dialogs, the hand-off queue and the disk watch,
 * then FormCreate builds the tabs, status bar and menus and applies the stored settings. Opening
 * the command-line files and any session is deferred to StartUp, which runs once the event loop
 * starts. Files arrive from the command line, from hand-off text sent by a second copy, and from
 * drops. Closing asks about each document, saves settings only when every document agrees, and the
 * destructor stops running loaders.
 */
#include "MainWindow.h"

#include "CommandLine.h"
#include "DiskWatch.h"
#include "EditorLook.h"
#include "FileFollower.h"
#include "HandOffQueue.h"
#include "RecentFiles.h"
#include "TabStrip.h"
#include "app/menus/CaretCommands.h"
#include "app/menus/CommandRegistry.h"
#include "app/menus/ContentMenu.h"
#include "app/menus/EditCommands.h"
#include "app/menus/EditMenu.h"
#include "app/menus/EditorContextMenu.h"
#include "app/menus/EncodingMenu.h"
#include "app/menus/FileMenu.h"
#include "app/menus/HelpMenu.h"
#include "app/menus/InsertCommands.h"
#include "app/menus/LanguageMenu.h"
#include "app/menus/LauncherCommands.h"
#include "app/menus/MainToolbar.h"
#include "app/menus/NetInsertCommands.h"
#include "app/menus/PageSourceCommands.h"
#include "app/menus/PrintCommand.h"
#include "app/menus/SearchMenu.h"
#include "app/menus/SelectionActions.h"
#include "app/menus/SettingsMenu.h"
#include "app/menus/TabMenu.h"
#include "app/menus/ToolsMenu.h"
#include "app/menus/ViewMenu.h"
#include "core/FileLoader.h"
#include "editor/Edit.h"
#include "highlight/HighlighterSet.h"
#include "highlight/LanguageMenu.h"
#include "platform/MessageBox.h"
#include "platform/SettingsStore.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

namespace {
const QString KFileFilter = QStringLiteral(
    "All files (*);;Source/text (*.txt *.json *.html *.htm *.css *.js *.pas *.dpr *.php *.py *.go *.sh)");

// Non-local URLs and URLs with an empty local path are skipped.
QStringList LocalPaths(const QMimeData *data) {
  QStringList paths;
  for (const QUrl &url : data->urls())
    if (url.isLocalFile() && !url.toLocalFile().isEmpty()) paths << url.toLocalFile();
  return paths;
}
}  // namespace

TfrmMain::TfrmMain(QStringList arguments, QString settingsPath, QWidget *parent)
    : QMainWindow(parent), FSettingsPath(std::move(settingsPath)), FArguments(std::move(arguments)) {
  // The save dialog starts at the current path; both dialogs share KFileFilter, whose first entry
  // is selected by default.
  AskSavePath = [this](const QString &current) {
    return QFileDialog::getSaveFileName(this, QString(), current, KFileFilter);
  };
  AskOpenPaths = [this] { return QFileDialog::getOpenFileNames(this, QString(), QString(), KFileFilter); };
  // Text from a second copy passes through the queue, which calls OpenHandOff. Disk reports go to
  // FilesChangedOnDisk.
  FHandOffs = new THandOffQueue([this](const QString &text) { OpenHandOff(text); }, this);
  FDiskWatch = new TDiskWatch([this](const QStringList &paths) { FilesChangedOnDisk(paths); }, this);
  // Runs last, so both callbacks and queues already exist when the menus and the first document
  // are built.
  FormCreate();
}

TfrmMain::~TfrmMain() {
  // A loader still running must not hand its result to a window that is gone: stop each one and
  // serve its remaining hand-overs (which now do nothing) until it has finished.
  FClosing = true;
  // Loaders without a thread are skipped. Each running one is waited on in 10 ms steps while
  // events are processed, so its queued hand-overs are served. Loader is tested again on each step
  // because the processed events can clear it.
  for (const TRunningLoad &load : FLoaders) {
    if (!load.Loader) continue;
    load.Loader->requestInterruption();
    while (load.Loader && !load.Loader->wait(10)) QCoreApplication::processEvents();
  }
  // Cuts the tab widget's and strip's signals before the base destructor deletes them, so signals
  // they send during deletion never reach this half-destroyed window.
  pcTabs->disconnect(this);
  pcTabs->Strip()->disconnect(this);
}

void TfrmMain::FormCreate() {
  FHighlighters = std::make_unique<THighlighterSet>();
  FLanguageMenu = std::make_unique<TLanguageMenuItem>(BuildLanguageMenu());
  CreateTabs();
  lblStatus = new QLabel(this);
  ProgressBar1 = new QProgressBar(this);
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setMaximumWidth(200);
  ProgressBar1->hide();
  statusBar()->addWidget(lblStatus, 1);
  statusBar()->addPermanentWidget(ProgressBar1);
  FLoadProgress = std::make_unique<TLoadProgress>(lblStatus, ProgressBar1);
  setAcceptDrops(true);
  // A default size centred on the primary screen; stored bounds set later in ApplySettings replace
  // it.
  resize(900, 600);
  if (const QScreen *screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
  CreateMenus();
  CreateResultsPanel();
  // The empty document exists before settings are applied, so the indentation loop in
  // ApplySettings also reaches it.
  NewDoc();
  TSettingsStore store(FSettingsPath);
  // The highlighters take the palette of the background even when no settings could be read.
  if (LoadSettings(store, FSettings, geometry())) ApplySettings();
  else ApplyLook();
  ShowBars();
  UpdateTitle();
  // A zero-delay timer runs StartUp once the event loop is running, after construction has
  // finished.
  QTimer::singleShot(0, this, &TfrmMain::StartUp);
}

// Every command is added to FCommands before any menu bar menu, toolbar or context menu is built
// from the registry. TTabMenu takes the registry as well, so it is created after the other
// commands have been added.
void TfrmMain::CreateMenus() {
  FCommands = std::make_unique<TCommandRegistry>(*this);
  FSearchMenu = std::make_unique<TSearchMenu>(*this);
  FSearchMenu->FindAll = [this](const TFindAllQuery &query, bool allFiles) { return FindAll(query, allFiles); };
  FEditMenu = std::make_unique<TEditMenu>(*this);
  FCaretCommands = std::make_unique<TCaretCommands>(*this);
  FSelectionActions = std::make_unique<TSelectionActions>(*this);
  FInsertCommands = std::make_unique<TInsertCommands>(*this);
  FNetInserts = std::make_unique<TNetInsertCommands>(*this);
  FPageSource = std::make_unique<TPageSourceCommands>(*this);
  FLaunchers = std::make_unique<TLauncherCommands>(*this);
  FToolsMenu = std::make_unique<TToolsMenu>(*this);
  FSettingsMenu = std::make_unique<TSettingsMenu>(*this);
  FHelpMenu = std::make_unique<THelpMenu>(*this);
  FCommands->Add(FileCommands(*this));
  FCommands->Add(EditCommands(*this));
  FCommands->Add(FEditMenu->Commands());
  FCommands->Add(EditorContextToolCommands(*this, FEditMenu->Driver()));
  FPrintCommand = std::make_unique<TPrintCommand>(*this);
  FCommands->Add(FPrintCommand->Commands());
  FCommands->Add(FSearchMenu->Commands());
  FCommands->Add(ViewCommands(*this));
  FCommands->Add(FToolsMenu->Commands());
  FCommands->Add(FCaretCommands->Commands());
  FCommands->Add(FSelectionActions->Commands());
  FCommands->Add(FInsertCommands->Commands());
  FCommands->Add(FNetInserts->Commands());
  FCommands->Add(FPageSource->Commands());
  FCommands->Add(FLaunchers->Commands());
  FCommands->Add(LanguageCommands(*this));
  FCommands->Add(EncodingCommands(*this));
  FCommands->Add(FSettingsMenu->Commands());
  FCommands->Add(FHelpMenu->Commands());
  FTabMenu = std::make_unique<TTabMenu>(*this, *FCommands);
  FCommands->Add(FTabMenu->Commands());
  AddFileMenu(*menuBar(), *FCommands, *this);
  FEditMenu->AddMenu(*menuBar(), *FCommands);
  FSearchMenu->AddMenu(*menuBar(), *FCommands);
  AddViewMenu(*menuBar(), *FCommands, *this);
  AddLanguageMenu(*menuBar(), *FCommands);
  AddEncodingMenu(*menuBar(), *FCommands);
  FSettingsMenu->AddMenu(*menuBar(), *FCommands);
  FToolsMenu->AddMenu(*menuBar(), *FCommands);
  TLauncherCommands::AddToToolsMenu(*menuBar(), *FCommands);
  FHelpMenu->AddMenu(*menuBar(), *FCommands);
  tbMain = AddMainToolbar(*this, *FCommands);
  FContentMenu = std::make_unique<TContentMenu>(*FCommands, *this, this);
  FTabMenu->CreateMenu(*this);
}

void TfrmMain::StartUp() {
  OpenFiles(CollectCommandLineFiles(FArguments, QDir::currentPath()));
  // A session is restored only when the option is on and there were no arguments at all; arguments
  // that name no existing file still suppress it.
  if (!FSettings.FAutoLoadSession || !FArguments.isEmpty()) return;
  QStringList session;
  for (const QString &entry : FSettings.FSessionFiles) {
    // Stored session names are trimmed, and only names that still point at regular files are
    // opened.
    const QString path = TrimBlanks(entry);
    if (!path.isEmpty() && QFileInfo(path).isFile()) session << path;
  }
  OpenFiles(session);
}

void TfrmMain::ReceiveHandOff(const QString &text) { FHandOffs->Receive(text); }

void TfrmMain::OpenHandOff(const QString &text) {
  OpenFiles(FilesFromHandOffText(text));
  // A minimised window is restored before being raised, so the files just opened are in view.
  if (isMinimized()) showNormal();
  raise();
  activateWindow();
}

void TfrmMain::ApplySettings() {
  ApplyLook();
  for (TEditorDoc *doc : FDocs.All())
    ApplyIndentSettings(doc->Editor, doc->FileName.isEmpty() ? doc->DisplayName() : doc->FileName);
  setWindowFlag(Qt::WindowStaysOnTopHint, FSettings.FAlwaysOnTop);
  // Bounds are set before maximising, so un-maximising returns to the stored rectangle.
  if (FSettings.FHaveSavedBounds) setGeometry(FSettings.FSavedBounds);
  if (FSettings.FRestoreMaximized) setWindowState(windowState() | Qt::WindowMaximized);
}

void TfrmMain::SaveSettingsNow() {
  TSettingsSnapshot snapshot;
  // Falls back to the current geometry when the normal one is invalid.
  snapshot.NormalBounds = normalGeometry().isValid() ? normalGeometry() : geometry();
  snapshot.Maximized = isMaximized();
  // Session files are recorded in tab order; documents without a file name are left out.
  for (int i = 0; i < pcTabs->count(); ++i)
    if (const TEditorDoc *doc = DocOfEditor(pcTabs->widget(i)); doc && !doc->FileName.isEmpty())
      snapshot.SessionFiles << doc->FileName;
  // Stores the find state into FSettings and reports whether the dialog exists in this run.
  snapshot.FindDialogExists = FSearchMenu->StoreFindState(FSettings);
  TSettingsStore store(FSettingsPath);
  SaveSettings(store, FSettings, snapshot);
  // A write failure is reported, but closing goes on.
  if (const QString failure = store.WriteError(); !failure.isEmpty())
    ShowError(this, QStringLiteral("Could not save settings: ") + failure);
}

bool TfrmMain::FormCloseQuery() {
  // A nested call is refused while one is already running.
  if (FInCloseQuery) return false;
  FInCloseQuery = true;
  FBatchClose = true;
  FBulkSave = bsAsk;
  bool allowed = true;
  try {
    // Ids are copied first because ConfirmCloseDoc can close documents. Find returns null for one
    // that is already gone, and the walk runs from the last id back and stops at the first
    // refusal.
    const std::vector<TDocId> snapshot = FDocs.Ids();
    for (auto it = snapshot.rbegin(); it != snapshot.rend() && allowed; ++it)
      if (TEditorDoc *doc = FDocs.Find(*it)) allowed = ConfirmCloseDoc(doc);
  } catch (const std::exception &error) {
    // Any exception keeps the window open, so nothing is lost.
    allowed = false;
    ShowError(this, QStringLiteral("An unexpected error occurred while closing:\r\n") + QString::fromLocal8Bit(error.what()) +
                        QStringLiteral("\r\n\r\nThe application has stayed open so you can save your work."));
  }
  // The batch flags are reset whatever happened, so a later single close asks normally again.
  FBatchClose = false;
  FBulkSave = bsAsk;
  FInCloseQuery = false;
  return allowed;
}

void TfrmMain::closeEvent(QCloseEvent *event) {
  // Settings are saved only when every document agreed to close.
  if (!FormCloseQuery()) {
    event->ignore();
    return;
  }
  SaveSettingsNow();
  event->accept();
}

void TfrmMain::dragEnterEvent(QDragEnterEvent *event) {
  // Only drags that carry URLs are accepted; on drop, only local paths are used.
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void TfrmMain::dropEvent(QDropEvent *event) {
  OpenFiles(LocalPaths(event->mimeData()));
  event->acceptProposedAction();
}

// Drops on an editor reach the window's own road.
bool TfrmMain::eventFilter(QObject *watched, QEvent *event) {
  // The event is consumed even without URLs, so the editor's own drag handling never sees it.
  if (event->type() == QEvent::DragEnter) {
    auto *drag = static_cast<QDragEnterEvent *>(event);
    if (drag->mimeData()->hasUrls()) drag->acceptProposedAction();
    return true;
  }
  if (event->type() == QEvent::Drop) {
    dropEvent(static_cast<QDropEvent *>(event));
    return true;
  }
  return QMainWindow::eventFilter(watched, event);
}

void TfrmMain::AddToRecent(const QString &path) {
  // With the recent-files option off, nothing is recorded.
  if (!FSettings.FSaveRecentFiles) return;
  AddToRecentFiles(FSettings.FRecentFiles, path);
}
