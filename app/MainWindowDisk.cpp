// Files that other programs change, replace, truncate or delete while they are open here. An
// unmodified document offers to reload; a modified one asks before its edits are lost; nothing is
// reloaded over edits without the user's word.
#include "DiskWatch.h"
#include "MainWindow.h"
#include "editor/Edit.h"
#include "platform/MessageBox.h"

#include <QEvent>

void TfrmMain::changeEvent(QEvent *event) {
  // Coming back to the window is when a user expects it to know what changed meanwhile.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FDiskWatch->CheckAll();
  QMainWindow::changeEvent(event);
}

void TfrmMain::FilesChangedOnDisk(const QStringList &paths) {
  for (const QString &path : paths) {
    TEditorDoc *doc = FDocs.ByFileName(path);
    // A load in progress reads the file as it is; its end looks again. A followed file is the
    // follower's.
    if (!doc || doc->IsLoading || IsFollowing(doc->Id)) continue;
    const TFileStamp now = ReadFileStamp(doc->FileName);
    if (now == doc->DiskStamp || (doc->AnsweredStamp && now == *doc->AnsweredStamp)) continue;
    doc->AnsweredStamp = now;
    AskAboutDiskChange(doc->Id, now);
  }
}

void TfrmMain::AskAboutDiskChange(TDocId id, const TFileStamp &now) {
  ActivateDoc(id);
  TEditorDoc *doc = FDocs.Find(id);
  if (!doc) return;
  const QString name = doc->DisplayName();
  const bool modified = doc->Editor->Modified();
  if (!now.Exists) {
    if (modified) {
      ShowWarning(this, QStringLiteral("\"%1\" was deleted or moved by another program. Its text stays open here; "
                                       "save it to write the file again.")
                            .arg(name));
      return;
    }
    const bool keep =
        Confirm(this, QStringLiteral("\"%1\" was deleted or moved by another program. Keep it open?").arg(name));
    doc = FDocs.Find(id);
    if (!doc) return;
    if (keep) {
      // Closing it now asks to save, so the text is not lost with the file.
      doc->Editor->SetModified(true);
      UpdateTabCaption(doc);
      UpdateTitle();
    } else {
      DiscardDoc(doc);
      AfterClose();
    }
    return;
  }
  const QString question =
      modified ? QStringLiteral("\"%1\" was changed by another program, and it has unsaved changes here. Reload it "
                                "from disk and lose those changes?")
               : QStringLiteral("\"%1\" was changed by another program. Reload it?");
  if (!Confirm(this, question.arg(name), modified ? TMessageKind::Warning : TMessageKind::Question)) return;
  if (TEditorDoc *asked = FDocs.Find(id); asked && !asked->IsLoading) ReloadFromDisk(asked);
}

bool TfrmMain::MaySaveOver(TEditorDoc *doc) {
  const TFileStamp now = ReadFileStamp(doc->FileName);
  if (!now.Exists || now == doc->DiskStamp) return true;
  return Confirm(this,
                 QStringLiteral("\"%1\" was changed by another program since it was opened or saved here. Save over "
                                "those changes?")
                     .arg(doc->DisplayName()),
                 TMessageKind::Warning);
}
