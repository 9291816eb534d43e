/*
 * Turns a copy's arguments into absolute file paths, taken from the arguments themselves or, when
 * the first argument is "/filelist:<path>", from the lines of that list file.
 * CollectCommandLineFiles does this for the first copy and keeps only existing regular files.
 * BuildHandOffText does it for a second copy and ends each path with CR LF, and
 * FilesFromHandOffText splits that text again and checks each file on the receiving side.
 */
#include "CommandLine.h"

#include "core/Encoding.h"
#include "core/FileRead.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QString KListPrefix = QStringLiteral("/filelist:");

// Relative paths resolve against workingFolder and absolute ones stand as they are; cleanPath
// folds "." and "..", so "sub/../a.txt" in "/home/u" gives "/home/u/a.txt".
QString Absolute(const QString &path, const QString &workingFolder) {
  return QDir::cleanPath(QDir(workingFolder).absoluteFilePath(path));
}

bool IsRegularFile(const QString &path) { return QFileInfo(path).isFile(); }

// Both sides are made canonical so that a linked temp folder still matches. A missing temp folder
// gives an empty string and matches nothing, and the added '/' keeps "/tmpx" from counting as
// inside "/tmp".
bool InTemporaryFolder(const QString &path) {
  const QString temp = QFileInfo(QDir::tempPath()).canonicalFilePath();
  const QString folder = QFileInfo(QFileInfo(path).canonicalFilePath()).path();
  return !temp.isEmpty() && (folder == temp || folder.startsWith(temp + u'/'));
}

// Only the single empty piece after a final break is dropped, so "a\r\nb\r\n" gives "a" and "b".
// Inner empty lines stay for callers to skip, and empty text gives an empty list.
QStringList SplitLines(QStringView text) {
  QStringList lines = text.toString().split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
  if (lines.last().isEmpty()) lines.removeLast();
  return lines;
}

}  // namespace

// Trims both ends by IsBlank, and text made only of blanks gives an empty string.
QString TrimBlanks(QStringView text) {
  qsizetype begin = 0, end = text.size();
  while (begin < end && IsBlank(text[begin])) ++begin;
  while (end > begin && IsBlank(text[end - 1])) --end;
  return text.sliced(begin, end - begin).toString();
}

QString ListFilePath(const QString &argument, int minimumLength) {
  // When minimumLength is the prefix length, at least one character must follow the prefix; one
  // less lets a bare "/filelist:" count as well. The prefix is matched case-insensitively.
  if (argument.size() <= minimumLength || !argument.startsWith(KListPrefix, Qt::CaseInsensitive)) return QString();
  QString path = argument.mid(KListPrefix.size());
  // The first and last characters are removed without checking the last one, so "/filelist:"a
  // b.txt"" gives a b.txt.
  if (path.size() >= 2 && path.startsWith(u'"')) path = path.mid(1, path.size() - 2);
  // A matching argument never yields null, because callers read null as "not a list argument".
  return path.isNull() ? QStringLiteral("") : path;
}

QStringList ReadListFile(const QString &path) {
  QByteArray bytes;
  // A missing, non-regular or unreadable file yields an empty list, and nothing is deleted.
  if (path.isEmpty() || !IsRegularFile(path) || ReadFileBytes(path, bytes, nullptr) != TReadResult::Done) return {};
  TDetectedEncoding detected = DetectTextEncoding(bytes);
  // Without a mark, UTF-8 is only a guess: if a trial decode fails, the ANSI encoding is used
  // instead.
  if (detected.BomLength == 0 && detected.Encoding == TEncoding::Utf8()) {
    QString probe;
    if (!detected.Encoding->Decode(bytes, probe, nullptr)) detected.Encoding = TEncoding::Ansi();
  }
  QString text;
  // The byte-order mark is skipped before decoding, so it never reaches the first path.
  detected.Encoding->Decode(QByteArrayView(bytes).sliced(detected.BomLength), text, nullptr);
  if (InTemporaryFolder(path)) QFile::remove(path);
  return SplitLines(text);
}

QString BuildHandOffText(const QStringList &arguments, const QString &workingFolder) {
  if (arguments.isEmpty()) return QString();
  QStringList entries;
  // The limit is one less than the prefix length, so a bare "/filelist:" is also taken as a list
  // argument and is never sent on as a file name. Only the first argument is looked at.
  const QString listPath = ListFilePath(arguments.first(), KListPrefix.size() - 1);
  if (!listPath.isNull()) {
    entries = ReadListFile(Absolute(listPath, workingFolder));
  } else {
    entries = arguments;
  }
  QString text;
  for (const QString &entry : entries) {
    const QString path = listPath.isNull() ? entry : TrimBlanks(entry);
    if (path.isEmpty()) continue;
    text += Absolute(path, workingFolder) + QStringLiteral("\r\n");
  }
  return text;
}

QStringList CollectCommandLineFiles(const QStringList &arguments, const QString &workingFolder) {
  QStringList files;
  if (arguments.isEmpty()) return files;
  // Existence is checked here; hand-off text leaves that check to the receiving copy.
  const QString listPath = ListFilePath(arguments.first(), KListPrefix.size());
  const QStringList entries = listPath.isNull() ? arguments : ReadListFile(Absolute(listPath, workingFolder));
  for (const QString &entry : entries) {
    const QString path = listPath.isNull() ? entry : TrimBlanks(entry);
    if (path.isEmpty()) continue;
    const QString absolute = Absolute(path, workingFolder);
    if (IsRegularFile(absolute)) files.append(absolute);
  }
  return files;
}

QStringList FilesFromHandOffText(QStringView text) {
  QStringList files;
  for (const QString &line : SplitLines(text)) {
    // A name may end in blanks here; the sender's own line names such a file, trimmed it names another.
    const QString path = IsRegularFile(line) ? line : TrimBlanks(line);
    if (!path.isEmpty() && IsRegularFile(path)) files.append(path);
  }
  return files;
}
