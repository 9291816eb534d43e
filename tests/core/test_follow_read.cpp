// Reading a growing file in pieces as follow mode does: whole lines only, a character or a CR LF
// split between two writes kept whole, the tail shown once the file stops growing.
#include "core/Document.h"
#include "core/FollowRead.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Checks ReadAppended, which reads a file from an offset up to a byte limit and puts the previous
// call's carry in front of what it reads. It returns the complete lines, the new offset and a new
// carry holding bytes that do not yet end a line or a character. Each call takes Offset and Carry
// from the last result, so reads must happen in order. TakeSettledCarry turns a carry into text
// once the file stops growing, keeping only bytes that are still incomplete, and
// TMEDocument::AppendLines adds the lines to a document. The declaration lets TLineRoad be used as
// a QTest data column.
Q_DECLARE_METATYPE(TLineRoad)

class TestFollowRead : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void piecesJoinIntoLines_data();
  void piecesJoinIntoLines();
  void settledCarryKeepsPartialCharacters_data();
  void settledCarryKeepsPartialCharacters();
  void readStopsAtMaxBytes();
  void unreadableFileKeepsTheCarry();
  void appendedLinesContinueTheLastLine();
};

void TestFollowRead::piecesJoinIntoLines_data() {
  QTest::addColumn<TLineRoad>("road");
  QTest::addColumn<QList<QByteArray>>("pieces");  // written one after another, each read at once
  QTest::addColumn<QString>("text");              // the appended lines joined by "|" as a document gets them
  // Trace: the first read gives a, b and an empty last line. The second read continues that empty
  // line with c and adds another empty one, so the join is a|b|c| with a trailing separator.
  QTest::newRow("wholeLines") << TLineRoad::Utf8 << QList<QByteArray>{"a\nb\n", "c\n"} << "a|b|c|";
  QTest::newRow("lineSplitBetweenWrites") << TLineRoad::Utf8 << QList<QByteArray>{"ab", "c\nd", "e\n"} << "abc|de|";
  QTest::newRow("utf8CharacterSplit") << TLineRoad::Utf8 << QList<QByteArray>{"x\xE2\x82", "\xAC\n"}
                                      << QString::fromUtf8("x\xE2\x82\xAC|");
  // The lone CR stays in the carry until the next piece shows an LF after it, so CR LF counts as
  // one break.
  QTest::newRow("crLfSplit") << TLineRoad::Utf8 << QList<QByteArray>{"a\r", "\nb\r\n"} << "a|b|";
  // The trailing odd byte waits in the carry until the zero byte that completes the LF unit
  // arrives.
  QTest::newRow("utf16UnitSplit") << TLineRoad::Utf16LE << QList<QByteArray>{QByteArray("a\0\n", 3), QByteArray("\0", 1)}
                                  << "a|";
  QTest::newRow("ansiHighByte") << TLineRoad::Ansi << QList<QByteArray>{"\x80", "\n"} << QString::fromUtf16(u"\u20AC|");
}

// The document side: the first line continues the last one.
static void Append(QStringList &document, const QStringList &lines) {
  // The document must hold at least one line. The test starts it with one empty string, so last()
  // is valid.
  if (lines.isEmpty()) return;
  document.last() += lines.first();
  document += lines.mid(1);
}

void TestFollowRead::piecesJoinIntoLines() {
  QFETCH(TLineRoad, road);
  QFETCH(QList<QByteArray>, pieces);
  QFETCH(QString, text);
  QTemporaryDir dir;
  QFile file(dir.filePath("grow.log"));
  QVERIFY(file.open(QIODevice::WriteOnly));
  QStringList document{QString()};
  TAppendedText read;
  for (const QByteArray &piece : pieces) {
    file.write(piece);
    file.flush();
    read = ReadAppended(file.fileName(), read.Offset, 1 << 20, read.Carry, road);
    QVERIFY(read.Error.isEmpty());
    Append(document, read.Lines);
  }
  // Once every piece has been read, the offset reaches the file size and nothing is left in the
  // carry.
  QCOMPARE(read.Offset, file.size());
  QVERIFY(read.Carry.isEmpty());
  QCOMPARE(document.join(u'|'), text);
}

void TestFollowRead::settledCarryKeepsPartialCharacters_data() {
  QTest::addColumn<TLineRoad>("road");
  QTest::addColumn<QByteArray>("carry");
  QTest::addColumn<QString>("shown");
  QTest::addColumn<QByteArray>("kept");
  QTest::newRow("utf8Whole") << TLineRoad::Utf8 << QByteArray("a\xC3\xA9") << QString::fromUtf16(u"a\u00E9") << QByteArray();
  // The two bytes of an unfinished three-byte sequence stay in the carry, and only ab is shown.
  QTest::newRow("utf8HalfCharacterKept") << TLineRoad::Utf8 << QByteArray("ab\xE2\x82") << "ab" << QByteArray("\xE2\x82");
  QTest::newRow("crKeptForItsLf") << TLineRoad::Utf8 << QByteArray("ab\r") << "ab" << QByteArray("\r");
  QTest::newRow("utf16OddByteKept") << TLineRoad::Utf16LE << QByteArray("a\0b", 3) << "a" << QByteArray("b");
  QTest::newRow("utf16HighSurrogateKept") << TLineRoad::Utf16LE << QByteArray("a\0\x3D\xD8", 4) << "a"
                                          << QByteArray("\x3D\xD8");
  QTest::newRow("utf16BigEndianCrKept") << TLineRoad::Utf16BE << QByteArray("\0a\0\r", 4) << "a" << QByteArray("\0\r", 2);
  QTest::newRow("ansiWhole") << TLineRoad::Ansi << QByteArray("\x80") << QString::fromUtf16(u"\u20AC") << QByteArray();
}

void TestFollowRead::settledCarryKeepsPartialCharacters() {
  QFETCH(TLineRoad, road);
  QFETCH(QByteArray, carry);
  QFETCH(QString, shown);
  QFETCH(QByteArray, kept);
  QCOMPARE(TakeSettledCarry(carry, road), QStringList{shown});
  QCOMPARE(carry, kept);
}

void TestFollowRead::readStopsAtMaxBytes() {
  QTemporaryDir dir;
  QFile file(dir.filePath("grow.log"));
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write("one\ntwo\nthree\n");
  file.close();
  // A limit of 6 bytes stops inside two. The read returns one line plus the empty start of the
  // next, the offset is 6, and tw waits in the carry.
  TAppendedText read = ReadAppended(file.fileName(), 0, 6, {}, TLineRoad::Utf8);
  QCOMPARE(read.Offset, qint64(6));
  QCOMPARE(read.Lines, (QStringList{"one", ""}));
  QCOMPARE(read.Carry, "tw");
  // The next read continues from offset 6 with tw in front, which completes two.
  read = ReadAppended(file.fileName(), read.Offset, 100, read.Carry, TLineRoad::Utf8);
  QCOMPARE(read.Lines, (QStringList{"two", "three", ""}));
}

void TestFollowRead::unreadableFileKeepsTheCarry() {
  // A failed open leaves the offset and carry as they were passed in and returns no lines, so a
  // later call can try again.
  const TAppendedText read = ReadAppended("/nonexistent/grow.log", 10, 100, "kept", TLineRoad::Utf8);
  QVERIFY(!read.Error.isEmpty());
  QCOMPARE(read.Offset, qint64(10));
  QCOMPARE(read.Carry, "kept");
  QVERIFY(read.Lines.isEmpty());
}

void TestFollowRead::appendedLinesContinueTheLastLine() {
  TMEDocument document;
  document.SetText(u"a\nb");
  // The first appended line joins b, and the trailing empty string leaves an empty last line after
  // the break. The append is neither a modification nor an undo step.
  document.AppendLines({"c", "d", ""});
  QCOMPARE(document.GetText(), "a\nbc\nd\n");
  QVERIFY(!document.Modified());
  QVERIFY(!document.CanUndo());
}

QTEST_GUILESS_MAIN(TestFollowRead)
#include "test_follow_read.moc"
