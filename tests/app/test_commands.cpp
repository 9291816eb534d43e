// The window's commands as data: every one has its own name, no two shortcuts meet (nor one of
// the editor's own keys), each runs safely whatever the documents are like, the menus read as
// their tables, a shortcut outlives the state its menu showed last, and the recent-files submenu
// is made from the list when it opens.
#include "AppTestUtil.h"

#include "app/menus/Command.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>

#include <set>

namespace {

// The three conditions everyCommandIsSafe puts the window in before running a command: no tab at
// all, one untitled tab holding typed text, or one tab whose large file is still being read in.
enum TDocState { dsNoDocument, dsUntitled, dsLoading };

// Closes every modal dialog a command opens (Go to Line), as its Cancel button would.
class TModalCloser {
 public:
  // A modal dialog's exec() runs its own event loop, which still delivers this timer's ticks. So
  // every 10 ms the lambda closes whatever modal widget is up, and the command that opened it
  // returns. The timer runs until the object is destroyed, which is why the test scopes it in a
  // block.
  TModalCloser() {
    QObject::connect(&FTimer, &QTimer::timeout, [] {
      if (QWidget *modal = QApplication::activeModalWidget()) modal->close();
    });
    FTimer.start(10);
  }

 private:
  QTimer FTimer;
};

// Whether the editor acts on keys by itself when they reach it.
bool EditorTakes(TMEEdit &editor, const QKeyCombination &keys) {
  // Only a key without Ctrl or Alt, in the printable ASCII range from Space to tilde, gets text,
  // so the editor treats it as typing. For example, Shift+A sends the text "A", while Ctrl+C sends
  // none and must be handled as a command key.
  const bool typed = !(keys.keyboardModifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
                     keys.key() >= Qt::Key_Space && keys.key() <= Qt::Key_AsciiTilde;
  QKeyEvent event(QEvent::KeyPress, keys.key(), keys.keyboardModifiers(),
                  typed ? QString(QChar(keys.key())) : QString());
  // Events are created accepted, so the flag is cleared first. Afterwards it is true only if the
  // editor's handling accepted the key.
  event.setAccepted(false);
  // sendEvent delivers at once on this thread, so the flag can be read straight after.
  QCoreApplication::sendEvent(&editor, &event);
  return event.isAccepted();
}

// "caption|shortcut" for every item, "-" for a separator and "caption>" for a submenu.
QStringList MenuLines(const QMenu &menu) {
  // The result lists the items in the menu's own order. An item with no shortcut still ends in
  // "|", as in "Save a &Copy As...|", and a submenu item shows no shortcut at all.
  QStringList lines;
  for (const QAction *action : menu.actions()) {
    if (action->isSeparator()) lines << "-";
    else if (action->menu()) lines << action->text() + ">";
    else lines << action->text() + "|" + action->shortcut().toString();
  }
  return lines;
}

}  // namespace

// Registering the enum lets QTest::addColumn and QFETCH carry it as a data column.
Q_DECLARE_METATYPE(TDocState)

class TestCommands : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void init();
  void everyCommandHasItsOwnName();
  void shortcutsNeverMeet();
  void menusReadAsTheirTables_data();
  void menusReadAsTheirTables();
  void menuBarReadsLeftToRight();
  void toolbarReadsAsItsTable();
  void everyCommandIsSafe_data();
  void everyCommandIsSafe();
  void shortcutActsAfterItsMenuShowedItDisabled();
  void recentSubmenuIsMadeWhenItOpens();

 private:
  // Writes the file into the current test's temporary directory, which init replaces before every
  // test.
  QString Make(const QString &name, const QByteArray &bytes) { return MakeFile(*FDir, name, bytes); }
  std::unique_ptr<QTemporaryDir> FDir;
};

// Runs before each test and each data row. Resetting the pointer deletes the previous temporary
// directory along with the files written into it.
void TestCommands::init() { FDir = std::make_unique<QTemporaryDir>(); }

void TestCommands::everyCommandHasItsOwnName() {
  auto w = MakeWindow(*FDir);
  const std::vector<TCommand> &commands = w->Commands().Commands();
  // Guards against an empty or near-empty table, which would pass every check in the loop without
  // testing anything.
  QVERIFY(commands.size() > 10);
  std::set<QString> names;
  for (const TCommand &command : commands) {
    // set::insert returns false as its second value when the name is already present, so the
    // message names the first duplicate it finds.
    QVERIFY2(names.insert(command.Name).second, qPrintable("twice: " + command.Name));
    QVERIFY2(QRegularExpression("^(mi|cm|pm|tb|m)[A-Z][A-Za-z0-9]*$").match(command.Name).hasMatch(),
             qPrintable(command.Name));
    QVERIFY2(!command.Caption.isEmpty() && command.Run, qPrintable(command.Name));
    // Lookup by name must give back an action whose objectName is that same name. The next check
    // shows that an unknown name gives null rather than a placeholder action.
    QCOMPARE(w->Commands().Action(command.Name)->objectName(), command.Name);
  }
  QVERIFY(!w->Commands().Action("miNoSuchThing"));
}

// The Edit menu's clipboard and undo commands take the editor's own keys on purpose: in the main
// window the key reaches the command, which routes it back to the editor (or a focused field).
void TestCommands::shortcutsNeverMeet() {
  auto w = MakeWindow(*FDir);
  // A separate editor, not one in the window, so probing keys cannot change any open document.
  TMEEdit editor;
  // The probe sees the editor's own keys, so a command taking one of them would be caught.
  QVERIFY(EditorTakes(editor, Qt::CTRL | Qt::Key_C));
  QVERIFY(EditorTakes(editor, Qt::SHIFT | Qt::Key_Home));
  QVERIFY(EditorTakes(editor, QKeyCombination(Qt::Key_Tab)));
  QVERIFY(EditorTakes(editor, Qt::CTRL | Qt::Key_Left));
  QVERIFY(EditorTakes(editor, Qt::CTRL | Qt::SHIFT | Qt::Key_End));
  QVERIFY(EditorTakes(editor, Qt::CTRL | Qt::Key_Backspace));
  // The editor's own clipboard and undo keys reach these commands first.
  const QStringList routed = {"miUndo", "miRedo", "miCut", "miCopy", "miPaste", "miSelectAll"};
  // QKeySequence is ordered, so it can key the map. Each sequence records the first command that
  // claimed it, so a clash report names both commands.
  QMap<QKeySequence, QString> owners;
  for (const TCommand &command : w->Commands().Commands()) {
    // The keys the action answers, alternates included.
    for (const QKeySequence &shortcut : w->Commands().Action(command.Name)->shortcuts()) {
      if (shortcut.isEmpty()) continue;
      QVERIFY2(!owners.contains(shortcut),
               qPrintable(command.Name + " and " + owners.value(shortcut) + ": " + shortcut.toString()));
      owners.insert(shortcut, command.Name);
      // A command must use editor keys exactly when it is in the routed list. For example,
      // miCopy's Ctrl+C is taken by the editor, and miCopy is routed, so both sides are true. A
      // non-routed command bound to Ctrl+Left would fail. Multi-chord sequences are checked one
      // combination at a time.
      for (int i = 0; i < shortcut.count(); ++i)
        QVERIFY2(EditorTakes(editor, shortcut[i]) == routed.contains(command.Name),
                 qPrintable(command.Name + " and the editor's keys: " + shortcut.toString()));
    }
  }
  // At least ten distinct shortcuts are expected, so a table that lost its shortcuts cannot pass.
  QVERIFY(owners.size() >= 10);
}

void TestCommands::menusReadAsTheirTables_data() {
  // Each row names a menu by objectName, gives its title and gives the lines MenuLines must
  // produce. "&" marks a mnemonic, "&&" is a literal ampersand, and shortcuts are written in
  // QKeySequence's portable text, such as "Ctrl+Num++" for Ctrl with the keypad plus key.
  QTest::addColumn<QString>("menu");
  QTest::addColumn<QString>("title");
  QTest::addColumn<QStringList>("lines");
  QTest::newRow("file") << "mFile" << "&File"
                        << QStringList{"&New|Ctrl+N",
                                       "&Open...|Ctrl+O",
                                       "Open Containing Folder|",
                                       "Reload File Content|",
                                       "&Save|Ctrl+S",
                                       "Save &As...|Ctrl+Shift+S",
                                       "Save a &Copy As...|",
                                       "Save A&ll Tabs|",
                                       "-",
                                       "Move to Recycle Bin|",
                                       "-",
                                       "&Print...|Ctrl+P",
                                       "-",
                                       "Recently Opened Files>",
                                       "-",
                                       "&Close Tab|Ctrl+W",
                                       "Close All &Tabs|",
                                       "-",
                                       "E&xit|"};
  QTest::newRow("edit_in_order") << "mEdit" << "&Edit"
                                 << QStringList{"&Undo|Ctrl+Z", "&Redo|Ctrl+Y", "-", "Cu&t|Ctrl+X", "&Copy|Ctrl+C",
                                                "&Paste|Ctrl+V", "-", "Select &All|Ctrl+A",
                                                "&Begin/End Select|Ctrl+B", "-",
                                                      "Convert Case to>",  "Indent>",          "EOL Conversion>",
                                                      "Blank Operations>", "Line Operations>", "Encode/Decode>",
                                                      "CSV Operations>",   "Extract Operations>", "Locate Signals>"};
  QTest::newRow("line_operations") << "miLineOps" << "Line Operations"
                                   << QStringList{"Sort Lines|",
                                                  "Sort Lines (Case Sensitive)|",
                                                  "Sort Lines (Integers)|",
                                                  "Sort Lines (IPv4 Addresses)|",
                                                  "-",
                                                  "Remove Duplicate Lines|",
                                                  "Remove Consecutive Duplicate Lines|",
                                                  "Remove Empty Lines|",
                                                  "-",
                                                  "Add Prefix/Suffix to Lines|",
                                                  "Remove Prefix/Suffix from Lines|",
                                                  "-",
                                                  "Shuffle Lines|",
                                                  "Reverse Line Order|"};
  QTest::newRow("convert_case") << "miConvertCase" << "Convert Case to"
                                << QStringList{"UPPERCASE|Ctrl+U", "lowercase|Ctrl+L", "Sentence case|", "Proper Case|"};
  QTest::newRow("locate_signals") << "miLocateSignals" << "Locate Signals"
                                  << QStringList{"System Errors|", "Resource Issues|", "Failed Authentications|",
                                                 "Network Failures|", "Application Crashes|", "-", "All...|"};
  QTest::newRow("search") << "mSearch" << "&Search"
                          << QStringList{"&Find...|Ctrl+F",     "Find &Next|F3", "Find Pre&vious|Shift+F3",
                                         "&Replace...|Ctrl+H", "&Go to Line...|Ctrl+G", "-",
                                         "Find Tab...|"};
  QTest::newRow("view") << "mView" << "&View"
                        << QStringList{"Always On &Top|", "-", "&Word Wrap|", "&Line Numbers|", "&Ruler>", "-",
                                       "Zoom &In|Ctrl+Num++", "Zoom &Out|Ctrl+Num+-", "Reset &Zoom|Ctrl+0", "-",
                                       "Show Space and TAB|", "Show Indent Guide|", "-", "View Current File in>", "-",
                                       "&Follow File (tail -f)|", "-", "Tab>"};
  QTest::newRow("view_ruler") << "miRuler" << "&Ruler"
                              << QStringList{"None|", "-", "70|", "72|", "78|", "80|", "100|", "120|"};
  QTest::newRow("view_in") << "miViewIn" << "View Current File in" << QStringList{"Chrome|", "Firefox|", "Edge|"};
  QTest::newRow("encoding") << "mEncoding" << "&Encoding"
                            << QStringList{"ANSI|", "UTF-8|", "UTF-8-BOM|", "UTF-16 BE BOM|", "UTF-16 LE BOM|", "-",
                                           "Convert to ANSI|", "Convert to UTF-8|", "Convert to UTF-8-BOM|",
                                           "Convert to UTF-16 BE BOM|", "Convert to UTF-16 LE BOM|"};
  QTest::newRow("settings") << "mSettings" << "&Settings"
                            << QStringList{"&Preferences...|", "Style &Configurator...|"};
  QTest::newRow("help") << "mHelp" << "&Help" << QStringList{"Homepage|", "About|"};
  QTest::newRow("language") << "mLanguage" << "&Language"
                            << QStringList{"Normal Text (Default)|", "-", "Programming>", "Web>",
                                           "Scripts && Automation>", "Data && Configuration>",
                                           "Markup && Documentation>", "Infrastructure>"};
  QTest::newRow("language_web") << "miCatWeb" << "Web"
                                << QStringList{"CSS|", "HTML|", "JavaScript|", "JSON|", "PHP|", "TypeScript|", "XML|"};
  // The editor's popup menu has no title, so an empty string is expected. Its Cut and Copy items
  // carry no shortcut, unlike the Edit menu's.
  QTest::newRow("editor_menu_head") << "pmContent" << ""
                                    << QStringList{"Cut|", "Copy|", "Paste|", "Delete|", "-", "Copy Current Line|",
                                                   "Copy Around Caret>", "Select Around Caret>",
                                                   "&Begin/End Select|Ctrl+B", "-", "UPPERCASE|", "lowercase|",
                                                   "Encode/Decode>", "Hash String>", "Defang URL>", "Timestamp to>",
                                                   "-", "Search on Google|", "View URL Page Source|", "Open URL on>",
                                                   "File Details>", "Open on Regedit|", "-", "Insert>", "-",
                                                   "Security Tools>", "Generic Tools>"};
  QTest::newRow("view_tab") << "miTabNav" << "Tab"
                            << QStringList{"First Tab|", "Last Tab|", "Next Tab|Ctrl+PgDown", "Previous Tab|Ctrl+PgUp",
                                           "-", "Find Tab...|"};
  QTest::newRow("tab_menu") << "pmTabs" << ""
                            << QStringList{"Close|",
                                           "Close Others|",
                                           "Close Others (Left)|",
                                           "Close Others (Right)|",
                                           "Close All|",
                                           "Close All Unchanged|",
                                           "-",
                                           "Save|",
                                           "Save As...|",
                                           "-",
                                           "Move to Recycle Bin|",
                                           "Open Containing Folder|",
                                           "Open Folder into CMD|",
                                           "-",
                                           "Copy to Clipboard>",
                                           "-",
                                           "Reload File Content|",
                                           "Print|",
                                           "-",
                                           "Clear All|"};
  QTest::newRow("tab_menu_copy") << "pmCopy" << "Copy to Clipboard"
                                 << QStringList{"Full File Path|", "File Name|", "Directory Path|", "-",
                                                "All File Names|", "All File Paths|"};
  QTest::newRow("tools") << "mTools" << "&Tools"
                         << QStringList{"Compare Two Files|",
                                        "-",
                                        "File Hash Calculator|",
                                        "-",
                                        "View URL Page Source|",
                                        "-",
                                        "Open Hosts File (as Admin)|",
                                        "-",
                                        "Open Temp Folder|",
                                        "Open Downloads Folder|",
                                        "Open Documents Folder|",
                                        "Open C:\\ Folder|",
                                        "Open Windows Folder|",
                                        "Open This PC|",
                                        "Open Startup Folder|",
                                        "Open All Users Startup Folder|",
                                        "-",
                                        "Open Task Manager|",
                                        "Open Registry Editor|",
                                        "Open HKCU Run|",
                                        "Open HKCU Policies Run|",
                                        "Open HKLM Run|",
                                        "Open HKLM Policies Run|",
                                        "Open HKLM Winlogon|",
                                        "Open HKLM AppInit DLLs|",
                                        "Open HKLM Services|",
                                        "Open HKLM Shell Extensions|",
                                        "Open HKLM IFEO|",
                                        "-",
                                        "Open Paint|",
                                        "Open Snipping Tool|",
                                        "Open Windows Services|",
                                        "-",
                                        "Quennet Tools|"};
}

void TestCommands::menusReadAsTheirTables() {
  QFETCH(QString, menu);
  QFETCH(QString, title);
  QFETCH(QStringList, lines);
  auto w = MakeWindow(*FDir);
  // findChild searches the whole object tree by objectName, so submenus such as miLineOps are
  // found as well as top-level menus.
  auto *found = w->findChild<QMenu *>(menu);
  QVERIFY(found);
  QCOMPARE(found->title(), title);
  // Comparing whole lists means a reordered item, a moved separator, or a missing or extra item
  // all fail the row.
  QCOMPARE(MenuLines(*found), lines);
}

void TestCommands::menuBarReadsLeftToRight() {
  auto w = MakeWindow(*FDir);
  QStringList titles;
  // Each entry pairs a top-level menu's objectName with its title, so both the order and the
  // identity of the menus are checked.
  for (const QAction *action : w->menuBar()->actions()) titles << action->menu()->objectName() + " " + action->text();
  QCOMPARE(titles, (QStringList{"mFile &File", "mEdit &Edit", "mSearch &Search", "mView &View",
                                "mLanguage &Language", "mEncoding &Encoding", "mSettings &Settings", "mTools &Tools",
                                "mHelp &Help"}));
}

// "hint>command" per button, "-" for a separator; each button chooses its command.
void TestCommands::toolbarReadsAsItsTable() {
  auto w = MakeWindow(*FDir);
  QStringList lines;
  // Toolbar actions are identified by objectName, with the tooltip shown as the hint, so the table
  // checks which command each button is wired to.
  for (const QAction *action : w->Toolbar()->actions())
    lines << (action->isSeparator() ? QString("-") : action->objectName() + " " + action->toolTip());
  QCOMPARE(lines, (QStringList{"tbNew Create New", "tbOpen Open File", "-", "tbSave Save (Current)",
                               "tbSaveAll Save (All Tabs)", "-", "tbClose Close (Current)",
                               "tbCloseAll Close (All Tabs)", "-", "tbCut Cut", "tbCopy Copy", "tbPaste Paste", "-",
                               "tbUndo Undo", "tbRedo Redo", "-", "tbFind Find...", "tbReplace Replace...",
                               "tbGotoLine Go to Line...", "-", "tbPrint Print (Current)", "-", "tbZoomIn Zoom In",
                               "tbZoomOut Zoom Out"}));
  // Counting before and after shows that tbNew actually opens a tab rather than only existing.
  const size_t tabs = w->OpenDocs().size();
  w->Toolbar()->findChild<QAction *>("tbNew")->trigger();
  QCOMPARE(w->OpenDocs().size(), tabs + 1);
  w->Toolbar()->findChild<QAction *>("tbZoomIn")->trigger();
  // One Zoom In on a new window's settings must leave the font size at 11.
  QCOMPARE(w->Settings().FFontSize, 11);
}

void TestCommands::everyCommandIsSafe_data() {
  QTest::addColumn<QString>("command");
  QTest::addColumn<TDocState>("state");
  // A local directory and window are used only to read the command names. Both are destroyed when
  // the function returns, and each row's test builds its own window.
  QTemporaryDir dir;
  auto w = MakeWindow(dir);
  for (const TCommand &command : w->Commands().Commands()) {
    // Three rows per command, named "<command>_noDocument", "<command>_untitled" and
    // "<command>_loading".
    QTest::addRow("%s_noDocument", qPrintable(command.Name)) << command.Name << dsNoDocument;
    QTest::addRow("%s_untitled", qPrintable(command.Name)) << command.Name << dsUntitled;
    QTest::addRow("%s_loading", qPrintable(command.Name)) << command.Name << dsLoading;
  }
}

// Every message box is answered No or Cancel, every dialog cancelled: no command may fail, write
// over the file still loading, or leave a load running.
void TestCommands::everyCommandIsSafe() {
  QFETCH(QString, command);
  QFETCH(TDocState, state);
  TScriptedBoxes boxes;
  auto w = MakeWindow(*FDir);
  // The Open dialog is replaced by a function returning no paths, which acts as a cancelled
  // choice.
  w->AskOpenPaths = [] { return QStringList(); };
  // The recent list names a file that was never created, so the recent-file commands meet a
  // missing file.
  w->Settings().FRecentFiles = {FDir->filePath("gone.txt")};
  // 300000 lines of "line\n" make 1,500,000 bytes, large enough that the load is still running
  // when the command runs, as checked below.
  const QByteArray bytes = QByteArray("line\n").repeated(300000);
  const QString big = Make("big.log", bytes);
  // Discarding the window's initial tab leaves none, which is what the check on tab count expects.
  if (state == dsNoDocument) w->DiscardDoc(w->ActiveDoc());
  if (state == dsUntitled) Type(w->ActiveEditor(), "typed");
  if (state == dsLoading) w->OpenFile(big);
  // Confirms that the chosen state really holds before the command runs. Otherwise a row could
  // pass without testing that state.
  QCOMPARE(w->Tabs()->count(), state == dsNoDocument ? 0 : 1);
  QCOMPARE(w->ActiveLoads(), state == dsLoading ? 1 : 0);
  {
    // The closer exists only while the command runs, so it cannot close a dialog opened later.
    TModalCloser closer;
    RunCommand(*w, command);
  }
  // Waits for any load to finish, so no load is left running. The file on disk must then still
  // match the bytes it was written with.
  QVERIFY(WaitForLoads(*w));
  QCOMPARE(ReadBytes(big), bytes);
  // A text tool's rule may refuse the typed text; it says so in its own words, naming itself.
  for (const TMessageRequest &request : boxes.Asked)
    QVERIFY2(request.Kind != TMessageKind::Error || request.Text.contains(" failed: "), qPrintable(request.Text));
}

// Ctrl+S acts on the document as it is now, not as the File menu showed it when last opened.
void TestCommands::shortcutActsAfterItsMenuShowedItDisabled() {
  TScriptedBoxes boxes;
  const QString path = Make("a.txt", "alpha\n");
  auto w = MakeWindow(*FDir);
  w->OpenFile(path);
  // The window must be shown and active for the menu popup and the key clicks to reach it.
  w->show();
  QVERIFY(QTest::qWaitForWindowActive(w.get()));
  auto *file = w->menuBar()->findChild<QMenu *>("mFile");
  QAction *save = w->Commands().Action("miSave");
  QAction *saveAs = w->Commands().Action("miSaveAs");
  QAction *reload = w->Commands().Action("miReloadFile");
  // Popping the menu up makes it refresh its items' enabled state for the current document.
  file->popup(w->mapToGlobal(QPoint(0, 0)));
  QTRY_VERIFY(file->isVisible());
  // The file has just been opened and is unmodified, so the open menu shows Save disabled.
  QVERIFY(!save->isEnabled());  // unmodified
  QVERIFY(saveAs->isEnabled());
  QVERIFY(reload->isEnabled());
  file->hide();
  // Once the menu hides, Save is enabled again, so its shortcut is not blocked by the state the
  // menu last showed.
  QVERIFY(save->isEnabled());
  TMEEdit *editor = w->ActiveEditor();
  editor->setFocus();
  // QTest sends Key_X without Shift as the text "x", which is why the saved file begins "xalpha".
  QTest::keyClick(editor, Qt::Key_X);
  QVERIFY(editor->Modified());
  QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
  QVERIFY(!editor->Modified());
  QCOMPARE(ReadBytes(path), QByteArray("xalpha\n"));
  // And the menu, opened again, shows the state of the moment.
  file->popup(w->mapToGlobal(QPoint(0, 0)));
  QTRY_VERIFY(file->isVisible());
  QVERIFY(!save->isEnabled());
  file->hide();
  // Neither the save nor the menu may have raised any message box.
  QVERIFY(boxes.Asked.isEmpty());
}

void TestCommands::recentSubmenuIsMadeWhenItOpens() {
  TScriptedBoxes boxes;
  const QString kept = Make("kept.txt", "kept\n");
  const QString gone = FDir->filePath("gone.txt");
  auto w = MakeWindow(*FDir);
  // "gone" is listed first, so it becomes item 1 and the first action in the submenu.
  w->Settings().FRecentFiles = {gone, kept};
  auto *recent = w->menuBar()->findChild<QMenu *>("miRecentFiles");
  QVERIFY(recent);
  const auto open = [&] {
    // Emitting aboutToShow by hand runs the code that builds the submenu, without needing a
    // visible window. Disabled items are marked so the tests can check enabled state too.
    Q_EMIT recent->aboutToShow();
    QStringList lines;
    for (const QAction *action : recent->actions())
      lines << (action->isSeparator() ? "-" : action->text() + (action->isEnabled() ? "" : " (disabled)"));
    return lines;
  };
  // Items read "&<n>  <path>", numbered from 1 with two spaces after the number, followed by a
  // separator and the two list commands.
  QCOMPARE(open(), (QStringList{"&1  " + gone, "&2  " + kept, "-", "Open All Recent Files", "Clear Items"}));
  // A file no longer there is offered for removal.
  boxes.Answers = {TAnswer::Yes};
  // Triggering the missing file asks whether to remove it. The scripted Yes removes it and leaves
  // only "kept".
  recent->actions()[0]->trigger();
  QCOMPARE(boxes.Texts(), QStringList{"File no longer exists:\r\n" + gone + "\r\n\r\nRemove it from the recent list?"});
  QCOMPARE(w->Settings().FRecentFiles, QStringList{kept});
  QCOMPARE(open(), (QStringList{"&1  " + kept, "-", "Open All Recent Files", "Clear Items"}));
  // After the rebuild, the first item is "kept", and triggering it opens that file in the active
  // tab.
  recent->actions()[0]->trigger();
  QCOMPARE(w->ActiveDoc()->FileName, kept);
  w->Commands().Action("miRecentClear")->trigger();
  // With an empty list, the submenu shows one disabled "(empty)" item, and both list commands are
  // disabled.
  QCOMPARE(open(), (QStringList{"(empty) (disabled)", "-", "Open All Recent Files (disabled)", "Clear Items (disabled)"}));
  // Closed, the submenu gives its commands back to any other place that shows them.
  Q_EMIT recent->aboutToHide();
  // Hiding the submenu re-enables miRecentClear, even though it was disabled while the list was
  // empty.
  QVERIFY(w->Commands().Action("miRecentClear")->isEnabled());
}

// QTEST_MAIN creates a QApplication, which the windows, menus and key events in these tests
// require.
QTEST_MAIN(TestCommands)
#include "test_commands.moc"
