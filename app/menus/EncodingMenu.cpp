/*
 * Builds the Encoding menu from two commands per encoding kind. The interpret command reads the
 * file from disk again, decoded as that kind, and shows the new text; it is checked for the
 * document's current kind. The convert command only changes the kind the document will be saved in
 * and marks the document modified. Command names are built from the kind index, and
 * AddEncodingMenu lists every interpret item, then a separator, then every convert item.
 */
#include "EncodingMenu.h"

#include "CommandContext.h"
#include "CommandRegistry.h"
#include "app/EditorDoc.h"
#include "core/FileRead.h"
#include "editor/Edit.h"
#include "platform/AnsiCodePage.h"
#include "platform/MessageBox.h"

#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>

using namespace Qt::Literals::StringLiterals;

namespace {

// Interpret and convert items, by encoding kind.
const char16_t *const KKindNames[] = {u"Ansi", u"Utf8", u"Utf8Bom", u"Utf16Be", u"Utf16Le"};
// Must equal the length of KKindNames, and each index is a kind passed to EncodingOfKind and
// EncKindName.
constexpr int KKindCount = 5;

// For example, kind 1 gives "miEncUtf8" here and "miConvUtf8" from ConvertName.
QString InterpretName(int kind) { return u"miEnc"_s + QString::fromUtf16(KKindNames[kind]); }
QString ConvertName(int kind) { return u"miConv"_s + QString::fromUtf16(KKindNames[kind]); }

// Re-interpreting needs a file on disk: an unsaved document, or one whose file is gone, is
// refused.
bool HasExistingFile(const TEditorDoc *doc) { return doc && !doc->FileName.isEmpty() && QFileInfo(doc->FileName).isFile(); }

// The file's bytes as text of the kind's encoding, its mark skipped when the file starts with it.
bool DecodeFileAs(const QString &path, int kind, QString &text, QString &error) {
  QByteArray bytes;
  // Any read result other than Done fails, with the reason left in error.
  if (ReadFileBytes(path, bytes, &error) != TReadResult::Done) return false;
  const TEncoding *encoding = EncodingOfKind(kind);
  const QByteArray mark = encoding->Preamble();
  QByteArrayView body(bytes);
  // The mark is skipped only when it is actually present. A kind with an empty preamble decodes
  // all the bytes.
  if (!mark.isEmpty() && body.startsWith(mark)) body = body.sliced(mark.size());
  return encoding->Decode(body, text, &error);
}

void miEncInterpretClick(TCommandContext &c, int kind) {
  TEditorDoc *doc = c.ActiveDoc();
  // Steps run in this order: file check, loading refusal, then confirmation to discard unsaved
  // edits, then decoding.
  if (!HasExistingFile(doc)) return;
  if (doc->IsLoading) {
    ShowInformation(c.DialogParent(), doc->StillLoadingText());
    return;
  }
  if (doc->Editor->Modified() &&
      !Confirm(c.DialogParent(),
               u"Re-interpreting will reload the file from disk and discard unsaved changes. Continue?"_s,
               TMessageKind::Warning))
    return;
  // Decoded aside first: a failure leaves the document, and the encoding it is saved in, as it was.
  QString text, error;
  if (!DecodeFileAs(doc->FileName, kind, text, error)) {
    ShowError(c.DialogParent(), u"Could not re-interpret file: "_s + error);
    return;
  }
  doc->SetEncKind(kind);  // also when the file lacked the kind's mark: a save adds it
  // Text read in another encoding may break its lines another way.
  if (const int eol = DetectEol(text); eol >= 0) doc->EOL = EolString(eol);
  c.ShowRereadText(doc, text);
}

// Characters the code page lacks would be saved as "?": the user decides.
bool ConfirmLossyAnsi(TCommandContext &c, const TEditorDoc &doc) {
  // Stops at the first line the code page cannot encode, so at most one confirmation is asked for
  // the whole text.
  for (const QString &line : doc.Editor->Lines().Lines())
    if (!AnsiCanEncode(line))
      return Confirm(c.DialogParent(),
                     u"The text holds characters that ANSI cannot represent; they will be saved as \"?\". "
                     u"Convert to ANSI anyway?"_s,
                     TMessageKind::Warning);
  // Every line is encodable: no prompt is shown.
  return true;
}

void miEncConvertClick(TCommandContext &c, int kind) {
  TEditorDoc *doc = c.ActiveDoc();
  // Choosing the kind the document already has does nothing.
  if (!doc || kind == doc->EncKind) return;
  if (doc->IsLoading) {
    ShowInformation(c.DialogParent(), doc->StillLoadingText());
    return;
  }
  if (kind == ekAnsi && !ConfirmLossyAnsi(c, *doc)) return;
  doc->SetEncKind(kind);
  // The document's Size is reset from its lines with the new kind and the current EOL.
  doc->Size.Reset(doc->Editor->Lines().Lines(), doc->EncKind, doc->EOL);
  // Nothing is written now; the modified flag makes the change wait for a save.
  doc->Editor->SetModified(true);
  c.UpdateTitle();
  c.UpdateStatus();
}

}  // namespace

std::vector<TCommand> EncodingCommands(TCommandContext &c) {
  // Interpreting needs an existing file that is not loading; converting only needs a document that
  // is not loading.
  const auto interpretable = [&c] { return HasExistingFile(c.ActiveDoc()) && !c.ActiveDoc()->IsLoading; };
  const auto convertible = [&c] { return c.ActiveDoc() && !c.ActiveDoc()->IsLoading; };
  std::vector<TCommand> commands;
  for (int kind = 0; kind < KKindCount; ++kind) {
    const QString caption = EncKindName(kind);
    commands.push_back({InterpretName(kind), caption, {}, [&c, kind] { miEncInterpretClick(c, kind); }, interpretable,
                        [&c, kind] { return c.ActiveDoc() && c.ActiveDoc()->EncKind == kind; }});
    commands.push_back(
        {ConvertName(kind), u"Convert to "_s + caption, {}, [&c, kind] { miEncConvertClick(c, kind); }, convertible, {}});
  }
  return commands;
}

void AddEncodingMenu(QMenuBar &bar, TCommandRegistry &registry) {
  QMenu *encoding = bar.addMenu(u"&Encoding"_s);
  encoding->setObjectName(u"mEncoding"_s);
  QStringList items;
  for (int kind = 0; kind < KKindCount; ++kind) items << InterpretName(kind);
  items << u"-"_s;
  for (int kind = 0; kind < KKindCount; ++kind) items << ConvertName(kind);
  registry.AddItems(*encoding, items);
  registry.FollowState(*encoding);
}
