// The page-source window against a local server: the fetched text shown, copied, saved and opened
// as it arrived (not as the viewer's cut and dotted lines), error pages shown, the size message,
// failures as two comment lines, an untrusted certificate refused until the user accepts it once,
// and the Tools and context commands that open the window.
#include "../app/AppTestUtil.h"
#include "../TestCertificates.h"
#include "app/menus/PageSourceCommands.h"
#include "app/net/URLPageSourceForm.h"
#include "platform/Clipboard.h"
#include "platform/Prompts.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// Every served page says UTF-8 in its header, so the decoder is never left to guess; the status
// defaults to 200, and only the error rows name another.
TServedPage Page(const QByteArray &body, int status = 200) {
  TServedPage page;
  page.Body = body;
  page.Status = status;
  page.ContentType = "text/html; charset=utf-8";
  return page;
}

}  // namespace

class TestPageSource : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void init();
  void cleanup();
  void showsFetchedText_data();
  void showsFetchedText();
  void tooLargeShowsTheMessageAndNothingElse();
  void failureShowsTwoCommentLines();
  void copySaveAndOpenTakeTheTextAsFetched();
  void untrustedCertificateLoadsOnlyWhenAccepted();
  void enterWhileBusyDoesNothing();
  void toolsCommandTakesASelectedAddress_data();
  void toolsCommandTakesASelectedAddress();

 private:
  // Fetched blocks the test until the fetch it starts has finished.
  TfrmURLPageSource *Fetched(const QUrl &url);

  // Each test gets a new directory. Because FDir is declared before FWindow, the window is
  // destroyed before the directory it was made in.
  std::unique_ptr<QTemporaryDir> FDir;
  std::unique_ptr<TfrmMain> FWindow;
  // One server serves every test, and each test registers the paths it needs with Serve.
  TTestHttpServer FHttp;
};

void TestPageSource::init() {
  FDir = std::make_unique<QTemporaryDir>();
  FWindow = MakeWindow(*FDir);
}

void TestPageSource::cleanup() { FWindow.reset(); }

// The form is parented to the window, so cleanup's reset of FWindow deletes it. The run is aborted
// if ShowFor started no fetch, so a test never waits on nothing. Events are pumped in 20 ms slices
// until the form is no longer Busy or 20 s have passed. The form is returned either way, and the
// caller's comparisons then fail on a form that is still busy.
TfrmURLPageSource *TestPageSource::Fetched(const QUrl &url) {
  auto *form = new TfrmURLPageSource(FWindow.get());
  form->ShowFor(url.toString());
  if (!form->Busy()) qFatal("no fetch started");
  QDeadlineTimer deadline(20000);
  while (form->Busy() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return form;
}

// The 404 and 500 rows expect the error page's body to be shown just as a 200 body is.
void TestPageSource::showsFetchedText_data() {
  QTest::addColumn<int>("status");
  QTest::newRow("ok") << 200;
  QTest::newRow("not_found_page_is_shown") << 404;
  QTest::newRow("server_error_page_is_shown") << 500;
}

void TestPageSource::showsFetchedText() {
  QFETCH(int, status);
  TScriptedBoxes boxes;
  FHttp.Serve("/p", Page("<html>\r\n<title>T</title>\r\n</html>", status));
  TfrmURLPageSource *form = Fetched(FHttp.Url("/p"));
  QCOMPARE(form->ShownText(), "<html>\r\n<title>T</title>\r\n</html>");
  QCOMPARE(form->Viewer()->LineCount(), 3);
  QCOMPARE(form->Viewer()->LineText(2), "<title>T</title>");
  QVERIFY(form->Viewer()->ReadOnly());
  QCOMPARE(form->ViewButton()->text(), "View Page Source");
  QVERIFY(form->ViewButton()->isEnabled() && form->UrlBox()->isEnabled());
  // No status in these rows raises a message box.
  QVERIFY(boxes.Asked.isEmpty());
  // Esc closes (hides) the window from any of its controls, the viewer too.
  QVERIFY(QTest::qWaitForWindowActive(form));
  // The key goes to the viewer and not to the form, so the viewer must not swallow Esc.
  QTest::keyClick(form->Viewer(), Qt::Key_Escape);
  QVERIFY(!form->isVisible());
}

void TestPageSource::tooLargeShowsTheMessageAndNothingElse() {
  TScriptedBoxes boxes;
  // 5242881 is 5 * 1024 * 1024 + 1, the smallest body over the limit the message names.
  FHttp.Serve("/big", Page(QByteArray(5242881, 'x')));
  TfrmURLPageSource *form = Fetched(FHttp.Url("/big"));
  QCOMPARE(boxes.Texts(), QStringList{"Remote content is higher than 5MB limit."});
  QCOMPARE(form->ShownText(), "");
  QCOMPARE(form->Viewer()->GetText(), "");
  // With nothing shown, Open in Editor must neither call the handler nor add a tab.
  const int tabs = FWindow->Tabs()->count();
  bool opened = false;
  form->FOnOpenInEditor = [&opened](const QString &, const QString &) { opened = true; };
  form->btnOpenInEditorClick();
  QVERIFY(!opened);
  QCOMPARE(FWindow->Tabs()->count(), tabs);
}

void TestPageSource::failureShowsTwoCommentLines() {
  TScriptedBoxes boxes;
  // Nothing is served at this address, and the fetch is expected to fail.
  TfrmURLPageSource *form = Fetched(QUrl("http://127.0.0.1:1/"));
  // On failure QVERIFY2 prints the text that was shown, including the error line that follows the
  // header.
  QVERIFY2(form->ShownText().startsWith("// Failed to fetch URL:\r\n// "), qPrintable(form->ShownText()));
  QCOMPARE(form->Viewer()->LineCount(), 2);
  QVERIFY(boxes.Asked.isEmpty());
  bool opened = false;
  form->FOnOpenInEditor = [&opened](const QString &, const QString &) { opened = true; };
  form->btnOpenInEditorClick();
  QVERIFY(!opened);
  // Copy works on the shown lines.
  form->btnCopyClick();
  // The clipboard gets LF breaks, while ShownText keeps CRLF.
  QCOMPARE(ClipboardText(), QString(form->ShownText()).replace("\r\n", "\n"));
}

// A line longer than the editor keeps and a control character: the viewer cuts the one and shows
// the other as a dot; the clipboard, the saved file and the new document get them as fetched.
void TestPageSource::copySaveAndOpenTakeTheTextAsFetched() {
  TScriptedBoxes boxes;
  const QByteArray body = "first\x01line\n" + QByteArray(70000, 'L') + "\nCaf\xC3\xA9";
  const QString text = QString::fromUtf8(body);
  FHttp.Serve("/odd", Page(body));
  TfrmURLPageSource *form = Fetched(FHttp.Url("/odd"));
  QCOMPARE(form->ShownText(), text);
  // The viewer's text differs because it cuts the long line and dots the control character.
  QVERIFY(form->Viewer()->GetText() != text);

  form->btnCopyClick();
  QCOMPARE(ClipboardText(), text);

  // Any other prompt gets no path, so a save dialog with the wrong kind, title or suffix writes no
  // page.txt and the byte comparison below fails.
  SetPromptAnswerer([this](const TPromptRequest &request) -> std::optional<QString> {
    if (request.Kind != TPromptKind::SaveFile || request.Title != "Save Page Source As" || request.DefaultSuffix != "txt")
      return std::nullopt;
    return FDir->filePath("page.txt");
  });
  form->btnSaveAsClick();
  // The answerer is cleared so that no later prompt in the run is answered by this one.
  SetPromptAnswerer(nullptr);
  // The file holds a UTF-8 byte order mark followed by exactly the bytes that were fetched.
  QCOMPARE(ReadBytes(FDir->filePath("page.txt")), "\xEF\xBB\xBF" + body);

  const int tabs = FWindow->Tabs()->count();
  form->FOnOpenInEditor = [this](const QString &, const QString &content) {
    FWindow->PageSource().OpenUrlContentInEditor(content);
  };
  form->btnOpenInEditorClick();
  QCOMPARE(FWindow->Tabs()->count(), tabs + 1);
  TMEEdit *opened = FWindow->ActiveEditor();
  QVERIFY(opened->Modified());
  // Only the length is compared: 10 characters, so the control character arrives as a single
  // character and not as nothing.
  QCOMPARE(opened->LineText(1).size(), QString("first?line").size());
  QCOMPARE(opened->LineText(opened->LineCount()), QString::fromUtf16(u"Caf\u00E9"));
  QVERIFY(!form->isVisible());
  // The caption of the new tab starts with a bullet and a space, which is checked together with
  // Modified() above.
  QVERIFY(FWindow->Tabs()->tabText(FWindow->Tabs()->currentIndex()).startsWith(QString::fromUtf16(u"\u2022 ")));
}

void TestPageSource::untrustedCertificateLoadsOnlyWhenAccepted() {
  const TTestCertificate selfSigned = MakeTestCertificate("self.test");
  TTestHttpServer https(selfSigned.CertificatePem(), selfSigned.KeyPem());
  https.Serve("/", Page("<title>Secure page</title>"));
  {
    TScriptedBoxes boxes;
    // With the one warning answered No, the fetch ends as a failure, shown as comment lines.
    boxes.Answers = {TAnswer::No};
    TfrmURLPageSource *form = Fetched(https.Url("/"));
    QCOMPARE(boxes.Asked.size(), 1);
    QCOMPARE(boxes.Asked[0].Kind, TMessageKind::Warning);
    // The warning names the host of the URL, which here is 127.0.0.1.
    QVERIFY(boxes.Asked[0].Text.contains("127.0.0.1"));
    QVERIFY(form->ShownText().startsWith("// Failed to fetch URL:"));
  }
  {
    TScriptedBoxes boxes;
    boxes.Answers = {TAnswer::Yes};
    TfrmURLPageSource *form = Fetched(https.Url("/"));
    // The QTRY macros allow the load to go on after the answer. Answering Yes once loads the page,
    // and exactly one box is asked for each fetch.
    QTRY_VERIFY(!form->Busy());
    QTRY_COMPARE(form->ShownText(), "<title>Secure page</title>");
    QCOMPARE(boxes.Asked.size(), 1);
  }
}

void TestPageSource::enterWhileBusyDoesNothing() {
  TServedPage held = Page("<title>slow</title>");
  // Trickling the body keeps the form busy while the click and Return below are sent.
  held.TrickleMs = 10;
  FHttp.Serve("/held", held);
  auto *form = new TfrmURLPageSource(FWindow.get());
  // The count is taken before the fetch, so the comparison below allows exactly one request.
  const qsizetype before = FHttp.Requests().size();
  form->ShowFor(FHttp.Url("/held").toString());
  QVERIFY(form->Busy());
  QCOMPARE(form->ViewButton()->text(), "Loading...");
  QVERIFY(!form->UrlBox()->isEnabled());
  // A click and a Return key while busy must start no second request.
  form->btnViewClick();
  QTest::keyClick(form->UrlBox(), Qt::Key_Return);
  QTRY_VERIFY_WITH_TIMEOUT(!form->Busy(), 20000);
  QCOMPARE(FHttp.Requests().size(), before + 1);
  QCOMPARE(form->ShownText(), "<title>slow</title>");
}

void TestPageSource::toolsCommandTakesASelectedAddress_data() {
  QTest::addColumn<QString>("selection");
  QTest::addColumn<bool>("fetches");
  // %1 is replaced with the served URL. Blanks around a lone address and one trailing line break
  // are accepted, while text after the break or no address at all opens an empty window with no
  // fetch.
  QTest::newRow("https_address_with_blanks") << "  %1  " << true;
  QTest::newRow("whole_line_with_its_break") << "%1\r\n" << true;
  QTest::newRow("address_running_into_a_second_line") << "%1\r\nmore" << false;
  QTest::newRow("plain_text") << "just words" << false;
}

void TestPageSource::toolsCommandTakesASelectedAddress() {
  QFETCH(QString, selection);
  QFETCH(bool, fetches);
  TScriptedBoxes boxes;
  FHttp.Serve("/sel", Page("<title>Selected</title>"));
  const QString url = FHttp.Url("/sel").toString();
  TMEEdit *editor = FWindow->ActiveEditor();
  Type(editor, selection.arg(url));
  editor->SelectAll();
  RunCommand(*FWindow, "miViewPageSourceTool");
  const auto &windows = FWindow->PageSource().Windows();
  // A window opens in every row, even when nothing is fetched.
  QCOMPARE(windows.size(), size_t(1));
  TfrmURLPageSource *form = windows.front();
  QVERIFY(form->isVisible());
  QCOMPARE(form->UrlBox()->text(), fetches ? url : QString());
  QCOMPARE(form->Busy(), fetches);
  if (fetches) QTRY_COMPARE_WITH_TIMEOUT(form->ShownText(), "<title>Selected</title>", 20000);
}

QTEST_MAIN(TestPageSource)
#include "test_page_source.moc"
