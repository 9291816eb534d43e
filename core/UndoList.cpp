/*
 * Assigns undo group numbers as records are added and writes both stacks as text for tests. A
 * block opened by the outermost BeginBlock puts its first record in a new group and every later
 * one in the same group; outside a block, only single-unit insertions with groupUndo join the
 * previous group. FJoinNext makes the next record, or the next outermost block, join the newest
 * group.
 */
#include "UndoList.h"

void TMEUndoList::Add(TMEUndoRec rec, bool groupUndo) {
  bool join;
  if (FUndoBlockDepth > 0) {
    join = !FUndoBlockFresh;
    FUndoBlockFresh = false;
  } else {
    // Typing "a" then "b" joins one group; pasting "ab" opens a new group because its text has two
    // units.
    join = groupUndo && !FUndo.isEmpty() && rec.Kind == FLastUndoKind && rec.Kind == ukInsert && rec.Text.size() == 1;
  }
  // There must be a record to join; on an empty stack the record opens a group anyway.
  if (FJoinNext && !FUndo.isEmpty()) join = true;
  // Outside a block the flag is spent on this one record; inside, it lasts until EndBlock brings
  // the depth back to 0.
  if (FUndoBlockDepth == 0) FJoinNext = false;
  if (!join) ++FUndoGroup;
  rec.GroupId = FUndoGroup;
  FLastUndoKind = rec.Kind;
  FUndo.append(std::move(rec));
  // A new edit makes the redo stack unreachable, so it is dropped.
  FRedo.clear();
}

void TMEUndoList::BeginBlock() {
  // Only the outermost block marks itself fresh, so nested blocks open no groups of their own.
  if (FUndoBlockDepth == 0) FUndoBlockFresh = true;
  ++FUndoBlockDepth;
}

void TMEUndoList::EndBlock() {
  // An EndBlock without a matching BeginBlock leaves the depth at 0.
  if (FUndoBlockDepth > 0) --FUndoBlockDepth;
  if (FUndoBlockDepth == 0) FJoinNext = false;
}

void TMEUndoList::Clear() {
  FJoinNext = false;
  FUndo.clear();
  FRedo.clear();
}

// Escaping CR and LF keeps every record on one output line.
static QString Escaped(QString text) {
  return text.replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
}

static QString DumpRecords(const QList<TMEUndoRec> &records) {
  QString out;
  for (const TMEUndoRec &rec : records) {
    if (rec.Kind == ukLines) {
      out += QStringLiteral("  lines g%1 %2 splices\n").arg(rec.GroupId).arg(rec.Splices.size());
      continue;
    }
    if (rec.Kind == ukBlock) {
      out += QStringLiteral("  block g%1 (%2,%3)-(%4,%5) %6 for \"%7\"\n")
                 .arg(rec.GroupId)
                 .arg(rec.StartPos.Char)
                 .arg(rec.StartPos.Line)
                 .arg(rec.EndPos.Char)
                 .arg(rec.EndPos.Line)
                 .arg(rec.LinesInDocument)
                 .arg(Escaped(rec.Lines.join(QStringLiteral("\r\n"))));
      continue;
    }
    if (rec.Kind == ukProperty) {
      out += QStringLiteral("  prop g%1 %2 \"%3\"->\"%4\"\n")
                 .arg(rec.GroupId)
                 .arg(rec.Text, Escaped(rec.ValueBefore), Escaped(rec.ValueAfter));
      continue;
    }
    // Every remaining kind prints as "ins" or "del", depending only on whether it is ukInsert.
    const QString text = Escaped(rec.Text);
    out += QStringLiteral("  %1 g%2 (%3,%4)-(%5,%6) \"%7\"\n")
               .arg(rec.Kind == ukInsert ? QStringLiteral("ins") : QStringLiteral("del"))
               .arg(rec.GroupId)
               .arg(rec.StartPos.Char)
               .arg(rec.StartPos.Line)
               .arg(rec.EndPos.Char)
               .arg(rec.EndPos.Line)
               .arg(text);
  }
  return out;
}

QString TMEUndoList::DebugDump() const {
  return QStringLiteral("undo:\n") + DumpRecords(FUndo) + QStringLiteral("redo:\n") + DumpRecords(FRedo);
}
