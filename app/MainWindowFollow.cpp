// Follow mode ("tail -f"): a followed document shows its file as it grows. It is read-only while
// followed, so what it holds is always what the file holds; the caret stays at the end while it is
// there; a truncated or replaced file (log rotation) is read again from its start.
#include "FileFollower.h"
#include "MainWindow.h"
#include "editor/Edit.h"
#include "platform/MessageBox.h"

#include <QTimer>

bool TfrmMain::IsFollowing(TDocId id) const { return FFollowers.contains(id); }

void TfrmMain::SetFollowing(TDocId id, bool on) {
  TEditorDoc *doc = FDocs.Find(id);
  if (!doc || on == IsFollowing(id)) return;
  if (!on) {
    // The file as far as the text holds it; a later change asks as any other.
    doc->DiskStamp = FFollowers.at(id)->HeldStamp();
    FFollowers.erase(id);
    doc->Editor->SetReadOnly(false);
    UpdateTitle();
    return;
  }
  if (doc->FileName.isEmpty() || RefuseWhileLoading(doc)) return;
  if (doc->Editor->Modified()) {
    ShowInformation(this, QStringLiteral("Save or reload \"%1\" before following it: its text here is not what the "
                                         "file holds.")
                              .arg(doc->DisplayName()));
    return;
  }
  TFileFollower::TEvents events;
  events.Appended = [this, id](const QStringList &lines) { AppendFollowedLines(id, lines); };
  // The reload may close the document, and with it the follower that asks: it runs after the call.
  events.Restart = [this, id] { QTimer::singleShot(0, this, [this, id] { RestartFollowing(id); }); };
  FFollowers.emplace(id, std::make_unique<TFileFollower>(doc->FileName, LineRoadOf(doc->Encoding), doc->DiskStamp,
                                                         std::move(events)));
  doc->Editor->SetReadOnly(true);
  doc->Editor->SetCaretXY(doc->Editor->DocumentEnd());
  UpdateTitle();
}

void TfrmMain::AppendFollowedLines(TDocId id, const QStringList &lines) {
  TEditorDoc *doc = FDocs.Find(id);
  if (!doc) return;
  TMEEdit *editor = doc->Editor;
  const bool atEnd = editor->CaretXY() == editor->DocumentEnd() && !editor->SelAvail();
  editor->Document().AppendLines(lines);
  if (atEnd) editor->SetCaretXY(editor->DocumentEnd());
}

// The follower goes on when the load has finished (FinishLoad).
void TfrmMain::RestartFollowing(TDocId id) {
  if (TEditorDoc *doc = FDocs.Find(id); doc && IsFollowing(id) && !doc->IsLoading) ReloadFromDisk(doc);
}

void TfrmMain::ResumeFollowing(TEditorDoc *doc) {
  const auto found = FFollowers.find(doc->Id);
  if (found == FFollowers.end()) return;
  doc->Editor->SetReadOnly(true);
  doc->Editor->SetCaretXY(doc->Editor->DocumentEnd());
  found->second->Resume(doc->DiskStamp);
}
