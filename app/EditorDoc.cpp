/*
 * Gives each document a process-wide id, a display name and its encoding, and keeps its disk size,
 * disk stamp and line-break and CSV fields in step with the disk and the document model.
 */
#include "EditorDoc.h"

#include "editor/Edit.h"

#include <QFileInfo>

#include <atomic>

TDocId TEditorDoc::NewId() {
  // Pre-increment means the first id is one past KNoDoc, so no document ever gets KNoDoc; the
  // atomic keeps ids unique across threads.
  static std::atomic<TDocId> last{KNoDoc};
  return ++last;
}

QString TEditorDoc::DisplayName() const {
  return FileName.isEmpty() ? QStringLiteral("Untitled") : QFileInfo(FileName).fileName();
}

void TEditorDoc::SetEncKind(int kind) {
  // Any out-of-range kind, such as a damaged stored value, falls back to UTF-8.
  EncKind = kind >= ekAnsi && kind <= ekUtf16LeBom ? TEncKind(kind) : ekUtf8;
  Encoding = EncodingOfKind(EncKind);
}

void TEditorDoc::RefreshDiskSize() {
  const QFileInfo info(FileName);
  DiskSize = !FileName.isEmpty() && info.exists() ? std::optional<qint64>(info.size()) : std::nullopt;
}

void TEditorDoc::TakeDiskStamp() {
  DiskStamp = ReadFileStamp(FileName);
  // A new stamp clears the last answer, so the next outside change asks again.
  AnsweredStamp.reset();
}

void TEditorDoc::FollowDocumentProperty(const QString &name) {
  const TMEDocument &model = Editor->Document();
  if (name == TMEDocument::KLineBreakProperty) {
    EOL = model.Property(name);
    Size.SetLineBreak(EOL);
  } else if (name == KCsvDelimProperty) {
    CsvDelim = model.Property(name);
  }
}

QString TEditorDoc::StillLoadingText() const {
  return QStringLiteral("\"%1\" is still loading. Try again when it has loaded.").arg(DisplayName());
}
