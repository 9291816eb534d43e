#pragma once
// What the text targets share: whether a text's surrogates all stand in pairs, and a text as a
// failure message shows it.
#include <QString>

inline bool IsValidUtf16(QStringView text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (QChar::isLowSurrogate(c)) return false;
    if (!QChar::isHighSurrogate(c)) continue;
    if (i + 1 == text.size() || !QChar::isLowSurrogate(text[i + 1].unicode())) return false;
    ++i;
  }
  return true;
}

// Printable ASCII as it is, everything else as \uXXXX, so controls and NULs show.
inline QString Shown(QStringView text) {
  QString shown;
  for (QChar c : text)
    shown += c.unicode() >= 0x20 && c.unicode() < 0x7F
                 ? QString(c)
                 : QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
  return shown;
}
