#pragma once
// TCommandContext: all that command code sees of the main window — the active document and
// editor, the documents and the road they take (open, save, close), the settings, the status line
// and the window that owns message boxes and dialogs. The window implements it; menu files never
// include the window's own header.
#include "app/DocId.h"

#include <QStringList>

#include <vector>

class QWidget;
class TDocList;
class THighlighterSet;
class TMEEdit;
struct TEditorDoc;
struct TMainSettings;

class TCommandContext {
 public:
  virtual ~TCommandContext() = default;

  // What commands act on; null when there is none.
  virtual TEditorDoc *ActiveDoc() const = 0;
  virtual TMEEdit *ActiveEditor() const = 0;
  // The open documents, in the order they were made.
  virtual const TDocList &Docs() const = 0;
  // Their ids in the order their tabs stand, left to right.
  virtual std::vector<TDocId> TabOrder() const = 0;
  // Makes its tab the active one; nothing for a document that is gone.
  virtual void ActivateDoc(TDocId id) = 0;

  // The road of a document.
  virtual void NewDoc() = 0;
  virtual void OpenFiles(const QStringList &paths) = 0;
  // The Open dialog's answer; empty when cancelled.
  virtual QStringList AskFilesToOpen() = 0;
  virtual void ReloadDoc(TEditorDoc *doc) = 0;
  // Follow mode ("tail -f"): the document shows its file as it grows.
  virtual bool IsFollowing(TDocId id) const = 0;
  virtual void SetFollowing(TDocId id, bool on) = 0;
  // False when cancelled or when the write failed (the user was told).
  virtual bool SaveDoc(TEditorDoc *doc, bool saveAs) = 0;
  virtual void SaveCopyAs(TEditorDoc *doc) = 0;
  // Asks about unsaved changes, then closes; false when refused.
  virtual bool CloseDoc(TEditorDoc *doc) = 0;
  // Closes those still open, in order, with the question for many; stops at the first refused.
  // Answers how many closed, and leaves an "Untitled" tab when none is left.
  virtual int CloseDocList(const std::vector<TDocId> &ids) = 0;
  // After a single close: a new "Untitled" tab when none is left, status and title.
  virtual void AfterClose() = 0;
  // Asks the window to close, as its close button does.
  virtual void Exit() = 0;

  virtual TMainSettings &Settings() = 0;
  // The shared highlighters, one per language.
  virtual const THighlighterSet &Highlighters() const = 0;
  // The tag the Language menu checks for a document: its own, else its highlighter's.
  virtual int LanguageTagOf(const TEditorDoc *doc) const = 0;
  // The look or view settings changed (font, colours, zebra stripes, the View switches): the
  // highlighters take the palette of the background, the active editor shows the settings at once,
  // every other editor when its tab is next shown.
  virtual void ApplyLook() = 0;
  // The preferences changed: indentation, toolbar, status bar, then the view.
  virtual void ApplyPreferences() = 0;
  virtual void SetStaysOnTop(bool onTop) = 0;
  // Shows a text read from doc's file afresh: tabs kept as they are, the line break of the
  // document's EOL, unmodified, its size counted again.
  virtual void ShowRereadText(TEditorDoc *doc, const QString &text) = 0;
  virtual void UpdateStatus() = 0;
  // A message in the status line until the next update.
  virtual void ShowStatusText(const QString &text) = 0;
  virtual void UpdateTitle() = 0;
  // The parent of message boxes and dialogs.
  virtual QWidget *DialogParent() = 0;
};
