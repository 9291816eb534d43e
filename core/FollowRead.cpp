/*
 * Reads the bytes appended to a followed file from an offset, puts the previous read's carry in
 * front of them, and decodes only up to the last line break LineRunCut finds; the rest becomes the
 * new carry. When nothing more arrives, TakeSettledCarry decodes the carried whole characters so
 * an unfinished last line can be shown. Both decode through DecodeRun.
 */
#include "FollowRead.h"

#include <QFile>

namespace {

QStringList DecodeRun(QByteArrayView run, TLineRoad road) {
  QStringList lines;
  TBreakCounts counts;
  bool altered = false;
  // Passing last as true keeps the piece after the final break, even when it is empty; counts and
  // altered are thrown away.
  DecodeLineRun(run, road, true, lines, counts, altered);
  return lines;
}

// Where the last whole character of data ends, not counting a CR at the end.
qsizetype SettledLength(QByteArrayView data, TLineRoad road) {
  qsizetype end = data.size();
  const auto byteAt = [&data](qsizetype i) { return uchar(data[i]); };
  if (road == TLineRoad::Utf8) {
    // Back to the last lead byte; its sequence may still be missing bytes.
    qsizetype lead = end;
    while (lead > 0 && end - lead < 4 && (byteAt(lead - 1) & 0xC0) == 0x80) --lead;
    if (lead > 0) {
      const uchar c = byteAt(lead - 1);
      const qsizetype need = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
      // An ASCII byte needs 1, so it is never cut. For example, a trailing E2 82 needs 3 bytes but
      // has 2, so both stay carried.
      if (end - (lead - 1) < need) end = lead - 1;
    }
    // A final CR is held back, because its LF may arrive with the next write.
    if (end > 0 && byteAt(end - 1) == '\r') --end;
    return end;
  }
  if (UnitSizeOf(road) == 2) {
    end -= end % 2;
    const auto unitAt = [&](qsizetype i) {
      return road == TLineRoad::Utf16LE ? char16_t(byteAt(i) | byteAt(i + 1) << 8)
                                        : char16_t(byteAt(i) << 8 | byteAt(i + 1));
    };
    // A high surrogate without its low half is held back.
    if (end >= 2 && QChar::isHighSurrogate(unitAt(end - 2))) end -= 2;
    if (end >= 2 && unitAt(end - 2) == u'\r') end -= 2;
    return end;
  }
  if (end > 0 && byteAt(end - 1) == '\r') --end;
  return end;
}

}  // namespace

TAppendedText ReadAppended(const QString &path, qint64 offset, qint64 maxBytes, QByteArray carry, TLineRoad road) {
  TAppendedText result;
  result.Offset = offset;
  QFile file(path);
  // On failure the carry comes back unchanged and Offset stays put, so the next call retries from
  // the same place.
  if (!file.open(QIODevice::ReadOnly) || !file.seek(offset)) {
    result.Error = file.errorString();
    result.Carry = std::move(carry);
    return result;
  }
  const QByteArray fresh = file.read(maxBytes);
  if (fresh.isEmpty() && file.error() != QFileDevice::NoError) {
    result.Error = file.errorString();
    result.Carry = std::move(carry);
    return result;
  }
  result.Offset = offset + fresh.size();
  QByteArray data = carry.isEmpty() ? fresh : carry + fresh;
  // For example, carry "ab" plus fresh "c\r\nd" gives cut 5, Lines ["abc", ""] and carry "d". A
  // cut of 0 carries everything.
  const qsizetype cut = LineRunCut(data, 0, road);
  if (cut > 0) result.Lines = DecodeRun(QByteArrayView(data).first(cut), road);
  result.Carry = data.mid(cut);
  return result;
}

QStringList TakeSettledCarry(QByteArray &carry, TLineRoad road) {
  const qsizetype length = SettledLength(carry, road);
  if (length == 0) return {};
  // For example, carry "xy\r" gives length 2, lines ["xy"], and leaves "\r" in carry.
  QStringList lines = DecodeRun(QByteArrayView(carry).first(length), road);
  carry.remove(0, length);
  return lines;
}
