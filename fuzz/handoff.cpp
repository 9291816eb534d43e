// A second copy's command line reaches the running copy intact: the message the sender builds,
// arriving in pieces of any size, is recognised only once whole, gives back exactly the text sent,
// is handed on once and in order, and names the very files the second copy would have opened
// itself. Bytes of any kind parse without harm, and only existing regular files come out.
#include "FuzzApplication.h"
#include "FuzzCheck.h"
#include "app/CommandLine.h"
#include "app/HandOffQueue.h"
#include "platform/SingleInstance.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Names as the files' folder holds them, with blanks where trimming could bite.
const QStringList KFiles = {QStringLiteral("a.txt"),  QStringLiteral("b c.txt"),   QStringLiteral("trail "),
                            QStringLiteral(" lead"),  QStringLiteral("tab\t"),     QStringLiteral("\u00FCn\u00EF.txt"),
                            QStringLiteral("sub/d.txt"), QStringLiteral("trail")};
// Arguments besides those: folders, missing files, other spellings of the same files.
const QStringList KOthers = {QStringLiteral("sub"),       QStringLiteral("missing.txt"), QStringLiteral("."),
                             QStringLiteral("./a.txt"),   QStringLiteral("sub/../a.txt"), QString(),
                             QStringLiteral(" "),         QStringLiteral("sub//d.txt")};

const QString &Folder() {
  static const QTemporaryDir folder;
  static const QString path = [] {
    QDir(folder.path()).mkpath(QStringLiteral("sub"));
    for (const QString &name : KFiles) {
      QFile file(folder.filePath(name));
      FUZZ_CHECK(file.open(QIODevice::WriteOnly), file.errorString());
    }
    return folder.path();
  }();
  return path;
}

QStringList ArgumentsFrom(FuzzedDataProvider &input) {
  QStringList arguments;
  const int count = input.ConsumeIntegralInRange(0, 6);
  for (int k = 0; k < count; ++k) {
    const QStringList &from = input.ConsumeBool() ? KFiles : KOthers;
    QString argument = from[input.ConsumeIntegralInRange<qsizetype>(0, from.size() - 1)];
    if (input.ConsumeBool()) argument = Folder() + u'/' + argument;
    arguments.append(argument);
  }
  return arguments;
}

void CheckAnyBytes(const std::string &bytes) {
  QString text;
  if (!HandOffMessageText(QByteArray::fromStdString(bytes), text)) return;
  FUZZ_CHECK(qsizetype(bytes.size()) == 2 * text.size() + 2);
  for (const QString &file : FilesFromHandOffText(text)) FUZZ_CHECK(QFileInfo(file).isFile(), file);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzedDataProvider input(data, size);
  const QStringList arguments = ArgumentsFrom(input);
  const uint32_t pieceSeed = input.ConsumeIntegral<uint32_t>();
  CheckAnyBytes(input.ConsumeRemainingBytesAsString());

  const QString sent = BuildHandOffText(arguments, Folder());
  const QByteArray message = HandOffMessage(sent);
  QByteArray received;
  QString text;
  uint32_t seed = pieceSeed;
  for (qsizetype at = 0; at < message.size();) {
    FUZZ_CHECK(!HandOffMessageText(received, text), sent);
    seed = seed * 1103515245u + 12345u;
    const qsizetype piece = qMin<qsizetype>(1 + (seed >> 16) % 7, message.size() - at);
    received += message.sliced(at, piece);
    at += piece;
  }
  FUZZ_CHECK(HandOffMessageText(received, text) && text == sent, sent);

  QStringList opened;
  THandOffQueue queue([&opened](const QString &handed) { opened.append(handed); }, nullptr);
  queue.Receive(text);
  queue.Receive(sent);
  FUZZ_CHECK(opened == QStringList({sent, sent}), sent);

  const QStringList expected = CollectCommandLineFiles(arguments, Folder());
  const QStringList files = FilesFromHandOffText(text);
  FUZZ_CHECK(files == expected, arguments.join(u'|') + QStringLiteral(" gave ") + files.join(u'|'));
  return 0;
}
