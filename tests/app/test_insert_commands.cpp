// The Insert submenu's own commands in a window: each replaces the selection with its text as one
// undoable edit, none inserts empty text or marks a document it did not change, and the executable
// inserts read version fields and signers of images built here.
#include "../TestCertificates.h"
#include "../tools/PeFixture.h"
#include "AppTestUtil.h"
#include "platform/MachineFacts.h"
#include "platform/Prompts.h"

#include <QRegularExpression>

namespace {

// Answers every prompt with one text (nullopt: Cancel) and keeps the requests.
struct TPromptAnswer {
  // Kept in order, so tests can count the prompts and read each one's kind, title and filter.
  QList<TPromptRequest> Asked;
  // The lambda captures this, so the object must outlive every prompt it answers; the destructor
  // removes the answerer again.
  explicit TPromptAnswer(std::optional<QString> answer) {
    SetPromptAnswerer([this, answer](const TPromptRequest &request) {
      Asked << request;
      return answer;
    });
  }
  ~TPromptAnswer() { SetPromptAnswerer(nullptr); }
};

}  // namespace

// init gives each test function a fresh folder and a window whose active editor starts as an empty
// untitled document.
class TestInsertCommands : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void init();
  void cleanup();
  void replacesTheSelectionAsOneEdit_data();
  void replacesTheSelectionAsOneEdit();
  void currentFileParts_data();
  void currentFileParts();
  void untitledDocumentGetsNoPath();
  void colorCancelledInsertsNothing();
  void exeVersionFields_data();
  void exeVersionFields();
  void exeSigner_data();
  void exeSigner();
  void browsedFilePath();

 private:
  // Writes the bytes as a file in the test folder and returns its path, which a prompt answer then
  // hands to a command as the picked file.
  QString Exe(const QString &name, const QByteArray &bytes) { return MakeFile(*FDir, name, bytes); }
  std::unique_ptr<QTemporaryDir> FDir;
  std::unique_ptr<TfrmMain> FWindow;
};

void TestInsertCommands::init() {
  FDir = std::make_unique<QTemporaryDir>();
  FWindow = MakeWindow(*FDir);
}

void TestInsertCommands::cleanup() { FWindow.reset(); }

void TestInsertCommands::replacesTheSelectionAsOneEdit_data() {
  QTest::addColumn<QString>("command");
  QTest::addColumn<QString>("pattern");  // the whole inserted text
  // Lower-case hex for the UUID and digests, upper case in braces for the GUID; in both, the 4 and
  // the [89ab] digit are fixed.
  const QString hex = "[0-9a-f]";
  QTest::newRow("uuid") << "cmInsUuid" << hex + "{8}-" + hex + "{4}-4" + hex + "{3}-[89ab]" + hex + "{3}-" + hex + "{12}";
  QTest::newRow("guid") << "cmInsGuid" << "\\{[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}\\}";
  QTest::newRow("date_mysql") << "cmDtMySQL" << "\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d";
  QTest::newRow("date_iso") << "cmDtISO" << "\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}[+-]\\d\\d:\\d\\d";
  // The short and long forms follow the locale, so only a leading hh:mm and some text after it are
  // checked.
  QTest::newRow("date_short") << "cmDtShort" << "\\d\\d:\\d\\d .+";
  QTest::newRow("date_long") << "cmDtLong" << "\\d\\d:\\d\\d .+";
  // Ten digits of seconds since the epoch; the test also checks the value against the clock.
  QTest::newRow("timestamp") << "cmDtTimestamp" << "\\d{10}";
  // Every colour row takes the #ff0a00 answered in the test: FF, 0A and 00 give 255, 10 and 0, and
  // rgba adds an alpha of 1.0.
  QTest::newRow("color_hex_hash") << "cmColHexHash" << "#FF0A00";
  QTest::newRow("color_hex") << "cmColHex" << "FF0A00";
  QTest::newRow("color_rgb") << "cmColRgb" << "255,10,0";
  QTest::newRow("color_rgba") << "cmColRgba" << "255,10,0,1\\.0";
  QTest::newRow("random_ipv4") << "cmRndIPv4" << "\\d{1,3}\\.\\d{1,3}\\.\\d{1,3}\\.\\d{1,3}";
  QTest::newRow("random_md5") << "cmRndMD5" << hex + "{32}";
  QTest::newRow("random_sha1") << "cmRndSHA1" << hex + "{40}";
  QTest::newRow("random_sha256") << "cmRndSHA256" << hex + "{64}";
  // Escaped because the names may hold regular-expression characters; the computer-name row is
  // added only when a name is known.
  QTest::newRow("pc_user") << "cmInsPCUser" << QRegularExpression::escape(UserName());
  if (!ComputerName().isEmpty())
    QTest::newRow("pc_name") << "cmInsPCName" << QRegularExpression::escape(ComputerName());
}

void TestInsertCommands::replacesTheSelectionAsOneEdit() {
  QFETCH(QString, command);
  QFETCH(QString, pattern);
  TScriptedBoxes boxes;
  TPromptAnswer colour(QString("#ff0a00"));
  TMEEdit *editor = FWindow->ActiveEditor();
  Type(editor, "left SELECTED right");
  editor->SetModified(false);
  // Columns count from 1: "left " fills columns 1 to 5, so SELECTED spans 6 to 13 and the
  // selection ends at 14, where the caret is.
  editor->SetCaretAndSelection({14, 1}, {6, 1}, {14, 1});
  QCOMPARE(editor->SelText(), "SELECTED");
  // Read before the command so the inserted timestamp can be checked to lie within five seconds of
  // it.
  const qint64 before = QDateTime::currentSecsSinceEpoch();
  RunCommand(*FWindow, command);
  const QString text = editor->GetText();
  // Anchored at both ends, so a leftover of SELECTED or a lost space fails the match.
  const QRegularExpression whole("^left (" + pattern + ") right$");
  const QRegularExpressionMatch match = whole.match(text);
  QVERIFY2(match.hasMatch(), qPrintable(text));
  if (command == "cmDtTimestamp") QVERIFY(qAbs(match.captured(1).toLongLong() - before) <= 5);
  QVERIFY(editor->Modified());
  // The caret lands just after the inserted text: for a 36-character UUID that is column 6 + 36 =
  // 42.
  QCOMPARE(editor->CaretXY(), (TBufferCoord{6 + int(match.captured(1).size()), 1}));
  // A single Undo bringing back the selected word shows that the replacement was one edit.
  editor->Undo();
  QCOMPARE(editor->GetText(), "left SELECTED right");
  QVERIFY(boxes.Asked.isEmpty());
}

void TestInsertCommands::currentFileParts_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("command");
  QTest::addColumn<QString>("part");  // %1: the folder
  // %1 becomes the file's absolute folder; only the last extension is dropped, and a name that
  // starts with a dot keeps it whole.
  QTest::newRow("full_path") << "notes.tar.gz" << "cmInsFullPath" << "%1/notes.tar.gz";
  QTest::newRow("file_name") << "notes.tar.gz" << "cmInsFileName" << "notes.tar.gz";
  QTest::newRow("without_extension") << "notes.tar.gz" << "cmInsFileNameNoExt" << "notes.tar";
  QTest::newRow("dot_file_keeps_its_name") << ".bashrc" << "cmInsFileNameNoExt" << ".bashrc";
  QTest::newRow("directory") << "notes.txt" << "cmInsDirPath" << "%1";
}

void TestInsertCommands::currentFileParts() {
  QFETCH(QString, name);
  QFETCH(QString, command);
  QFETCH(QString, part);
  // The file is empty, so afterwards the editor holds only the inserted part.
  const QString path = MakeFile(*FDir, name, "");
  FWindow->OpenFile(path);
  TMEEdit *editor = FWindow->ActiveEditor();
  QVERIFY(!editor->Modified());
  RunCommand(*FWindow, command);
  QCOMPARE(editor->GetText(), part.arg(QFileInfo(path).absolutePath()));
  QVERIFY(editor->Modified());
}

void TestInsertCommands::untitledDocumentGetsNoPath() {
  TMEEdit *editor = FWindow->ActiveEditor();
  // An untitled document has no path: none of the four commands may insert text or set Modified.
  for (const char *command : {"cmInsFullPath", "cmInsFileName", "cmInsFileNameNoExt", "cmInsDirPath"})
    RunCommand(*FWindow, command);
  QCOMPARE(editor->GetText(), "");
  QVERIFY(!editor->Modified());
}

void TestInsertCommands::colorCancelledInsertsNothing() {
  // A nullopt answer cancels the colour prompt: exactly one prompt of kind Color, and the editor
  // stays unmodified.
  TPromptAnswer cancel(std::nullopt);
  RunCommand(*FWindow, "cmColRgb");
  QCOMPARE(cancel.Asked.size(), 1);
  QCOMPARE(cancel.Asked[0].Kind, TPromptKind::Color);
  QVERIFY(!FWindow->ActiveEditor()->Modified());
}

void TestInsertCommands::exeVersionFields_data() {
  QTest::addColumn<QByteArray>("image");
  QTest::addColumn<QString>("command");
  QTest::addColumn<QString>("inserted");
  QTest::addColumn<QString>("message");
  TPeFixture fixture;
  fixture.Is64 = true;
  // ProductName carries padding so the row can show that the inserted value is trimmed.
  fixture.Strings = {{"ProductName", "  Quennet Test  "}, {"FileVersion", "2.0.1.7"}};
  const QByteArray image = fixture.Build();
  QTest::newRow("product_name_trimmed") << image << "cmExeProductName" << "Quennet Test" << "";
  QTest::newRow("file_version") << image << "cmExeFileVersion" << "2.0.1.7" << "";
  QTest::newRow("missing_company_name") << image << "cmExeCompanyName" << ""
                                        << "The selected file has no \"CompanyName\" value.";
  // Plain text in place of an image ends in a message and no insert.
  QTest::newRow("not_an_executable") << QByteArray("just text") << "cmExeProductName" << ""
                                     << "No version information found in the selected file.";
  TPeFixture untranslated;
  // With no translations the command stops without a message and without text.
  untranslated.Translations = {};
  untranslated.Strings = {{"ProductName", "X"}};
  QTest::newRow("no_translation_stops_silently") << untranslated.Build() << "cmExeProductName" << "" << "";
}

void TestInsertCommands::exeVersionFields() {
  QFETCH(QByteArray, image);
  QFETCH(QString, command);
  QFETCH(QString, inserted);
  QFETCH(QString, message);
  TScriptedBoxes boxes;
  // Every prompt gets the path of the written image, as if it had been picked in a file dialog.
  TPromptAnswer pick(Exe("tool.exe", image));
  RunCommand(*FWindow, command);
  QCOMPARE(pick.Asked.size(), 1);
  QCOMPARE(pick.Asked[0].Kind, TPromptKind::OpenFile);
  QVERIFY(pick.Asked[0].Filter.startsWith("Executable files (*.exe *.dll *.sys)"));
  QCOMPARE(FWindow->ActiveEditor()->GetText(), inserted);
  QCOMPARE(boxes.Texts().join('|'), message);
  // The editor counts as modified exactly when something was inserted.
  QCOMPARE(FWindow->ActiveEditor()->Modified(), !inserted.isEmpty());
}

void TestInsertCommands::exeSigner_data() {
  QTest::addColumn<int>("signing");  // 0 unsigned, 1 signed, 2 changed after signing
  QTest::addColumn<QString>("inserted");
  QTest::newRow("verified_signature") << 1 << "Quennet Test Signer";
  QTest::newRow("changed_image_labelled") << 2 << "Quennet Test Signer (signature not verified)";
  QTest::newRow("unsigned") << 0 << "";
}

void TestInsertCommands::exeSigner() {
  QFETCH(int, signing);
  QFETCH(QString, inserted);
  TScriptedBoxes boxes;
  const TTestCertificate certificate = MakeTestCertificate("Quennet Test Signer");
  QByteArray image = TPeFixture().Build();
  // Mode 2 changes the image after signing; the signer's name is still inserted, labelled as not
  // verified.
  if (signing > 0)
    image = SignPeFixture(image, false, certificate.Key.get(), certificate.Certificate.get(),
                          signing == 2 ? TPeTamper::Image : TPeTamper::Nothing);
  TPromptAnswer pick(Exe("signed.exe", image));
  RunCommand(*FWindow, "cmInsExeSigner");
  QCOMPARE(FWindow->ActiveEditor()->GetText(), inserted);
  // Only the unsigned image shows the message; both signed cases insert without one.
  QCOMPARE(boxes.Texts().join('|'),
           inserted.isEmpty() ? QString("Could not read a digital signature from the selected file.") : QString());
}

void TestInsertCommands::browsedFilePath() {
  const QString path = MakeFile(*FDir, "picked.bin", "x");
  TPromptAnswer pick(path);
  RunCommand(*FWindow, "cmInsBrowseFile");
  // The browse command asks through the same prompt hook with its own title and inserts the picked
  // path as given.
  QCOMPARE(pick.Asked[0].Title, "Select File to Insert Its Full Path");
  QCOMPARE(FWindow->ActiveEditor()->GetText(), path);
}

QTEST_MAIN(TestInsertCommands)
#include "test_insert_commands.moc"
