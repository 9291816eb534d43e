// A settings file of any content reads without harm: every number lands in its range, every choice
// among its values, the lists within their lengths, so a damaged file can never start the program
// in a broken state. What the program writes it reads back unchanged: writing the settings just
// read and reading them again gives the same settings and, written once more, the same file.
#include "FuzzCheck.h"
#include "app/MainSettings.h"
#include "highlight/LanguageTags.h"
#include "platform/SettingsStore.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

QString IniPath(int n) {
  // In memory where the system has it: every write of the settings is a synced save of the file.
  static const QTemporaryDir folder(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/quennet-fuzz-XXXXXX")
                                                                              : QString());
  return folder.filePath(QStringLiteral("settings%1.ini").arg(n));
}

void WriteFile(const QString &path, QByteArrayView bytes) {
  QFile file(path);
  FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate), file.errorString());
  file.write(bytes.data(), bytes.size());
}

QByteArray ReadFile(const QString &path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void CheckRanges(const TMainSettings &s, const QString &what) {
  FUZZ_CHECK(s.FFontSize >= 4 && s.FFontSize <= 96, what);
  FUZZ_CHECK(s.FIndentSize >= 1 && s.FIndentSize <= 32, what);
  FUZZ_CHECK(s.FHighlightLimitMB >= 0 && s.FHighlightLimitMB <= 2048, what);
  FUZZ_CHECK(s.FRightEdgeCol >= 0 && s.FRightEdgeCol <= 1000, what);
  FUZZ_CHECK(s.FNewDocEnc >= 0 && s.FNewDocEnc <= 4, what);
  FUZZ_CHECK(s.FNewDocLangTag >= 0 && s.FNewDocLangTag <= KLastLangTag, what);
  FUZZ_CHECK(s.FFindMode >= 0 && s.FFindMode <= 2, what);
  FUZZ_CHECK(s.FBgColor >= INT32_MIN && s.FBgColor <= UINT32_MAX, what);
  FUZZ_CHECK(s.FNewDocEOL == u"\r\n" || s.FNewDocEOL == u"\n" || s.FNewDocEOL == u"\r", what);
  FUZZ_CHECK(!s.FFontName.trimmed().isEmpty(), what);
  FUZZ_CHECK(s.FRecentFiles.size() <= KMaxRecentFiles, what);
  if (s.FHaveSavedBounds) FUZZ_CHECK(s.FSavedBounds.width() > 100 && s.FSavedBounds.height() > 100, what);
}

// Written as the window writes them at exit, the find dialog having been open.
QByteArray Saved(const TMainSettings &settings, const QString &path) {
  QFile::remove(path);
  TSettingsStore store(path);
  SaveSettings(store, settings,
               {settings.FSavedBounds, settings.FRestoreMaximized, settings.FSessionFiles, true});
  FUZZ_CHECK(store.WriteError().isEmpty(), store.WriteError());
  return ReadFile(path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string fontName = input.ConsumeRandomLengthString(16);
  const std::string content = input.ConsumeRemainingBytesAsString();
  const QRect current(10, 20, 640, 480);

  // Any file content.
  WriteFile(IniPath(0), QByteArrayView(content.data(), qsizetype(content.size())));
  TMainSettings read;
  {
    TSettingsStore store(IniPath(0));
    if (LoadSettings(store, read, current)) CheckRanges(read, QString::fromStdString(content));
  }
  // A name of any units, as a settings dialog could store it.
  if (!fontName.empty() && input.ConsumeBool()) read.FFontName = QString::fromUtf8(fontName.data(), qsizetype(fontName.size()));
  if (read.FFontName.trimmed().isEmpty()) read.FFontName = QStringLiteral("Consolas");
  // A missing placement reads as the window's current one.
  if (!read.FHaveSavedBounds) {
    read.FSavedBounds = current;
    read.FHaveSavedBounds = true;
  }

  // Write, read back, write again.
  const QByteArray first = Saved(read, IniPath(1));
  TMainSettings back;
  {
    TSettingsStore store(IniPath(1));
    FUZZ_CHECK(LoadSettings(store, back, current), QString::fromLatin1(first));
  }
  const QString what = QString::fromLatin1(first);
  CheckRanges(back, what);
  FUZZ_CHECK(back.FFontName == read.FFontName, what + QStringLiteral(" font ") + back.FFontName);
  FUZZ_CHECK(back.FRecentFiles == read.FRecentFiles, what + QStringLiteral(" recent ") + back.FRecentFiles.join(u'|'));
  FUZZ_CHECK(back.FSessionFiles == read.FSessionFiles, what + QStringLiteral(" session ") + back.FSessionFiles.join(u'|'));
  FUZZ_CHECK(back.FHaveSavedBounds && back.FSavedBounds == read.FSavedBounds, what);
  FUZZ_CHECK(Saved(back, IniPath(2)) == first, what);
  return 0;
}
