// TMEEdit: caret and selection, and the edits built on the document's primitives.
#include "Edit.h"

#include "CellWidth.h"
#include "WordMotion.h"
#include "core/TextSplit.h"

// Keeps a coordinate inside the document: the line stays within 1 to LineCount, and the character
// is at least 1 and, without eoScrollPastEol, at most one past the line's end. When SplitsPair
// reports that the position falls between the halves of a pair, it steps back one unit onto the
// pair's start.
void TMEEdit::ClampCoord(TBufferCoord &coord) const {
  coord.Line = qBound(1, coord.Line, LineCount());
  coord.Char = qMax(1, coord.Char);
  const QString line = LineText(coord.Line);
  if (!FScrollOptions.testFlag(eoScrollPastEol)) coord.Char = qMin(coord.Char, int(line.size()) + 1);
  // Nothing may stand between the halves of a surrogate pair.
  if (SplitsPair(line, coord.Char)) --coord.Char;
}

// Ending the typing run here makes the next typed character start its own undo step. Only the
// caret moves; callers set the selection.
void TMEEdit::MoveCaret(TBufferCoord coord) {
  FTypingRun.End();
  ClampCoord(coord);
  TMEStatusChanges changes;
  if (coord.Char != FCaret.Char) changes |= scCaretX;
  if (coord.Line != FCaret.Line) changes |= scCaretY;
  FCaret = coord;
  StatusChanged(changes);
  EnsureCursorPosVisible();
}

void TMEEdit::SetCaretXY(TBufferCoord value) {
  MoveCaret(value);
  FBlockBegin = FBlockEnd = FCaret;
  StatusChanged(scSelection);
  Repaint();
}

void TMEEdit::MoveCaretExtend(TBufferCoord coord, bool extend) {
  // With no selection yet, the anchor is taken before the move, so Shift+arrow selects from where
  // the caret stood.
  if (extend && !SelAvail()) FBlockBegin = FCaret;
  MoveCaret(coord);
  if (!extend) FBlockBegin = FCaret;
  FBlockEnd = FCaret;
  StatusChanged(scSelection);
  Repaint();
}

void TMEEdit::SetBlockBegin(TBufferCoord value) {
  ClampCoord(value);
  FBlockBegin = value;
  StatusChanged(scSelection);
  Repaint();
}

void TMEEdit::SetBlockEnd(TBufferCoord value) {
  ClampCoord(value);
  FBlockEnd = value;
  StatusChanged(scSelection);
  Repaint();
}

void TMEEdit::SetCaretAndSelection(TBufferCoord caret, TBufferCoord blockBegin, TBufferCoord blockEnd) {
  const TMEEditUpdate update(*this);
  ClampCoord(blockBegin);
  ClampCoord(blockEnd);
  // The block is set before MoveCaret, which leaves it alone, so the caret and the selection may
  // differ.
  FBlockBegin = blockBegin;
  FBlockEnd = blockEnd;
  MoveCaret(caret);
  StatusChanged(scSelection);
}

void TMEEdit::SelectAll() {
  FBlockBegin = {1, 1};
  FCaret = FBlockEnd = DocumentEnd();
  StatusChanged(scCaretX | scCaretY | scSelection);
  Repaint();
}

void TMEEdit::SelectLine(int line) {
  if (line < 1 || line > LineCount()) return;
  FBlockBegin = {1, line};
  FBlockEnd = line < LineCount() ? TBufferCoord{1, line + 1} : TBufferCoord{int(LineText(line).size()) + 1, line};
  FCaret = FBlockEnd;
  StatusChanged(scCaretX | scCaretY | scSelection);
  Repaint();
}

QString TMEEdit::SelText() const {
  TBufferCoord begin = FBlockBegin, end = FBlockEnd;
  OrderCoords(begin, end);
  return FDocument.GetTextRange(begin, end);
}

void TMEEdit::DeleteSelection() {
  if (!SelAvail()) return;
  TBufferCoord begin = FBlockBegin, end = FBlockEnd;
  OrderCoords(begin, end);
  // Everything collapses to the earlier end; setting the modified flag and signalling are left to
  // callers.
  FDocument.DeleteRange(begin, end, true);
  FCaret = FBlockBegin = FBlockEnd = begin;
}

void TMEEdit::SetSelText(const QString &value) {
  if (FReadOnly) return;
  {
    const TMEEditUpdate update(*this);
    // The deletion and the insertion form one undo step; InsertTextAt returns where the inserted
    // text ends, which becomes the caret.
    const TMEUndoBlock block(FDocument);
    DeleteSelection();
    FCaret = FBlockBegin = FBlockEnd = FDocument.InsertTextAt(FCaret, value, true);
    // Marked even when value and the selection were both empty.
    FDocument.SetModified(true);
    StatusChanged(scCaretX | scCaretY | scModified | scSelection);
    EnsureCursorPosVisible();
  }
  Q_EMIT OnChange();
}

void TMEEdit::SetSelLines(QStringList lines) {
  if (FReadOnly) return;
  {
    const TMEEditUpdate update(*this);
    // Without a selection, the lines replace the empty range at the caret.
    TBufferCoord begin = SelAvail() ? FBlockBegin : FCaret, end = SelAvail() ? FBlockEnd : FCaret;
    OrderCoords(begin, end);
    // Text put in virtual space starts where it was put: the gap is filled with spaces.
    const int gap = begin.Char - 1 - int(LineText(begin.Line).size());
    // A single empty line counts as no text, so it adds no padding.
    const bool hasText = lines.size() > 1 || (lines.size() == 1 && !lines[0].isEmpty());
    if (gap > 0 && hasText) lines.first().prepend(QString(gap, u' '));
    const TBufferCoord last = FDocument.ReplaceRange(begin, end, std::move(lines));
    // Without text the caret stays where the selection began, in virtual space too.
    FCaret = FBlockBegin = FBlockEnd = hasText ? last : begin;
    // Marked even when the text and the selection were both empty.
    FDocument.SetModified(true);
    StatusChanged(scCaretX | scCaretY | scModified | scSelection);
    EnsureCursorPosVisible();
  }
  Q_EMIT OnChange();
}

void TMEEdit::DeleteTo(TBufferCoord target) {
  if (FReadOnly) return;
  if (SelAvail()) {
    SetSelText(QString());
    return;
  }
  TBufferCoord from = FCaret;
  // Ordering lets the target lie on either side of the caret; the caret ends at the earlier one.
  OrderCoords(from, target);
  // In virtual space nothing is removed; the caret only steps left.
  const bool changed = FDocument.DeleteRange(from, target, true);
  FCaret = FBlockBegin = FBlockEnd = from;
  StatusChanged(scCaretX | scCaretY | scSelection | (changed ? scModified : TMEStatusChanges()));
  EnsureCursorPosVisible();
  if (changed) Q_EMIT OnChange();
}

void TMEEdit::DeleteLastChar() {
  // At a line's start, the range reaches back to the previous line's end, joining the two lines;
  // at the document's start, the range is empty.
  if (FCaret.Char > 1) DeleteTo({FCaret.Char - UnitsBefore(LineText(FCaret.Line), FCaret.Char), FCaret.Line});
  else if (FCaret.Line > 1) DeleteTo({int(LineText(FCaret.Line - 1).size()) + 1, FCaret.Line - 1});
  else DeleteTo(FCaret);
}

void TMEEdit::DeleteChar() {
  const QString line = LineText(FCaret.Line);
  // The range covers the whole cell at the caret, CellWidthAt's unit count; past a line's end, it
  // joins the next line.
  if (FCaret.Char <= line.size()) DeleteTo({FCaret.Char + CellWidthAt(line, FCaret.Char).Units, FCaret.Line});
  else if (FCaret.Line < LineCount()) DeleteTo({1, FCaret.Line + 1});
  else DeleteTo(FCaret);
}

void TMEEdit::DeleteWordLeft() { DeleteTo(WordLeftOf(FCaret)); }

void TMEEdit::DeleteWordRight() { DeleteTo(WordRightOf(FCaret)); }

TBufferCoord TMEEdit::WordLeftOf(TBufferCoord coord) const {
  // Word motion crosses lines: at a line's start, it goes to the previous line's end.
  if (coord.Char > 1) return {WordStartBefore(LineText(coord.Line), coord.Char), coord.Line};
  if (coord.Line > 1) return {int(LineText(coord.Line - 1).size()) + 1, coord.Line - 1};
  return coord;
}

TBufferCoord TMEEdit::WordRightOf(TBufferCoord coord) const {
  const QString line = LineText(coord.Line);
  if (coord.Char <= line.size()) return {NextWordStart(line, coord.Char), coord.Line};
  if (coord.Line < LineCount()) return {1, coord.Line + 1};
  return coord;
}

TBufferCoord TMEEdit::DocumentEnd() const { return {int(LineText(LineCount()).size()) + 1, LineCount()}; }

// Loading text resets the caret, the selection and scrolling to the document's start.
void TMEEdit::SetText(const QString &value, bool *altered) {
  FDocument.SetText(value, altered);
  FCaret = FBlockBegin = FBlockEnd = {1, 1};
  FTopLine = FLeftChar = 1;
  StatusChanged(scCaretX | scCaretY | scModified | scSelection);
  Repaint();
  Q_EMIT OnChange();
}

void TMEEdit::ClearAll() {
  {
    const TMEEditUpdate update(*this);
    FDocument.Clear();
    FCaret = FBlockBegin = FBlockEnd = {1, 1};
    FTopLine = FLeftChar = 1;
    StatusChanged(scCaretX | scCaretY | scModified | scSelection);
  }
  Q_EMIT OnChange();
}
