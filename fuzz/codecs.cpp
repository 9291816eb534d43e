// The text conversions keep their promises on any text: every encoder's output decodes back to the
// text it came from; the decoders accept exactly what a plain, slow reference accepts and give the
// same text (so garbage is refused rather than "decoded" into junk); a valid text never comes out
// with a broken surrogate pair; ROT13 undoes itself; case conversion keeps the length and every
// offset; Defang leaves no live address and Refang restores it; a timestamp's date reads back as
// the same instant; the integer reading agrees with a wide-integer reference.
#include "FuzzCheck.h"
#include "FuzzText.h"
#include "tools/Base64Codec.h"
#include "tools/CaseConversion.h"
#include "tools/Defang.h"
#include "tools/HexCodec.h"
#include "tools/HtmlCodec.h"
#include "tools/IdnCodec.h"
#include "tools/Rot13.h"
#include "tools/TextRules.h"
#include "tools/Timestamp.h"
#include "tools/UrlCodec.h"
#include "tools/Utf8Bytes.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QStringDecoder>

#include <fuzzer/FuzzedDataProvider.h>

#include <optional>

namespace {

// What a text's UTF-8 form decodes back to: a lone surrogate has none and becomes U+FFFD.
QString WithoutLoneSurrogates(QStringView text) {
  // Works on a copy; a high surrogate followed by a low one is a valid pair and is stepped over
  // whole, so only a low unit standing alone or a high unit without its low partner becomes
  // U+FFFD.
  QString result = text.toString();
  for (qsizetype i = 0; i < result.size(); ++i) {
    const char16_t c = result[i].unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < result.size() && QChar::isLowSurrogate(result[i + 1].unicode())) ++i;
    else if (QChar::isSurrogate(c)) result[i] = QChar(0xFFFD);
  }
  return result;
}

// Strict UTF-8, independent of the program's own helpers.
std::optional<QString> StrictUtf8(const QByteArray &bytes) {
  // Stateless makes each decode call stand alone, and ConvertInitialBom keeps a leading byte order
  // mark as a character instead of dropping it, so a text that starts with U+FEFF still compares
  // equal.
  QStringDecoder decoder(QStringConverter::Utf8,
                         QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
  QString text = decoder.decode(bytes);
  // Any sequence the decoder rejects makes the whole answer empty rather than a text with U+FFFD
  // in it, which is what lets a tool's refusal be compared with this one.
  if (decoder.hasError()) return std::nullopt;
  return text;
}


// Turns a tool's result into an optional, so a refused result and a reference's refusal both
// become nullopt and compare with ==.
std::optional<QString> Outcome(const TTextResult &result) {
  if (!result.IsOk()) return std::nullopt;
  return result.Value();
}

// Text of either kind: mostly the bytes read as UTF-8 (valid text, ASCII-rich from the seeds), or
// the bytes taken as raw UTF-16 units, lone surrogates and all.
QString FuzzText(FuzzedDataProvider &input, size_t maxBytes) {
  // Only a draw of 0 out of 0..3 takes the raw-unit path, about one input in four.
  const bool rawUnits = input.ConsumeIntegralInRange(0, 3) == 0;
  const std::string bytes = input.ConsumeRandomLengthString(maxBytes);
  if (!rawUnits) return QString::fromUtf8(bytes.data(), qsizetype(bytes.size()));
  QString text;
  // Bytes pair up low byte first and an odd last byte is dropped; bytes 0x3D then 0xD8 make unit
  // 0xD83D, a high surrogate that may stand alone.
  for (size_t i = 0; i + 1 < bytes.size(); i += 2)
    text += QChar(char16_t(quint8(bytes[i]) | quint8(bytes[i + 1]) << 8));
  return text;
}

bool IsBase64Letter(QChar c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'+' || c == u'/';
}

// Groups of four, a group with padding ends where its padding does, and the last group may lack
// its padding; blanks anywhere are skipped. Each group is decoded on its own by Qt.
std::optional<QString> ReferenceBase64Decode(QStringView text) {
  // Blanks are dropped before the shape test, so they may sit anywhere, even inside a group.
  QString kept;
  for (QChar c : text)
    if (!IsBlank(c)) kept += c;
  // Any number of groups, each four letters or ending in one or two '=', then an optional unpadded
  // tail of two or three letters; a single leftover letter or three '=' in a group is refused,
  // while an empty text matches with no groups.
  static const QRegularExpression shape(
      QStringLiteral("\\A(?:[A-Za-z0-9+/]{4}|[A-Za-z0-9+/]{3}=|[A-Za-z0-9+/]{2}==)*(?:[A-Za-z0-9+/]{2,3})?\\z"));
  if (!shape.match(kept).hasMatch()) return std::nullopt;
  QByteArray bytes;
  // Each four-character piece goes to Qt on its own, so padding in the middle does not stop the
  // rest; an unpadded tail of three letters yields two bytes, of two letters one byte.
  for (qsizetype at = 0; at < kept.size(); at += 4)
    bytes += QByteArray::fromBase64(kept.mid(at, 4).toLatin1());
  return StrictUtf8(bytes);
}

void CheckBase64(const QString &text) {
  const QString encoded = Base64Encode(text);
  for (qsizetype i = 0; i < encoded.size(); ++i) {
    // The output is checked in periods of 78 counted from its start: 76 alphabet or '='
    // characters, then CR at position 76 and LF at 77.
    const qsizetype inLine = i % 78;
    if (inLine == 76) FUZZ_CHECK(encoded[i] == u'\r', encoded);
    else if (inLine == 77) FUZZ_CHECK(encoded[i] == u'\n', encoded);
    else FUZZ_CHECK(IsBase64Letter(encoded[i]) || encoded[i] == u'=', encoded);
  }
  // The round trip is held to the text with lone surrogates as U+FFFD, since a UTF-8 form cannot
  // carry them.
  FUZZ_CHECK(Outcome(Base64Decode(encoded)) == WithoutLoneSurrogates(text), encoded);
  // Raw input, valid or not, must get the same answer as the reference, refusals included.
  FUZZ_CHECK(Outcome(Base64Decode(text)) == ReferenceBase64Decode(text), Shown(text));
}

bool IsHexDigit(QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

std::optional<QString> ReferenceHexToAscii(QStringView text) {
  QString rest = text.toString();
  // Every "0x" or "0X" is removed wherever it stands, not only at a number's start: "10x5" becomes
  // "15".
  rest.replace(QRegularExpression(QStringLiteral("0[xX]")), QString());
  QString digits;
  // Hex digits are collected; tab, LF, CR, space, '$', ',', '-', ':' and ';' are skipped as
  // separators, and any other character refuses the text.
  for (QChar c : rest) {
    if (IsHexDigit(c)) digits += c;
    else if (!QStringView(u"\t\n\r $,-:;").contains(c)) return std::nullopt;
  }
  // No digits, or an odd count such as three, leaves a half byte and is refused.
  if (digits.isEmpty() || digits.size() % 2 != 0) return std::nullopt;
  return StrictUtf8(QByteArray::fromHex(digits.toLatin1()));
}

void CheckHex(const QString &text) {
  const QString hex = AsciiToHex(text);
  // The encoder must give an even number of digits, using only 0 to 9 and uppercase A to F.
  FUZZ_CHECK(hex.size() % 2 == 0, hex);
  for (QChar c : hex) FUZZ_CHECK((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'F'), hex);
  // An empty text is left out of the round trip: its hex is empty, and the reference refuses an
  // empty digit string, so the decoder is not held to give back an empty text.
  if (!text.isEmpty()) FUZZ_CHECK(Outcome(HexToAscii(hex)) == WithoutLoneSurrogates(text), hex);
  FUZZ_CHECK(Outcome(HexToAscii(text)) == ReferenceHexToAscii(text), Shown(text));
}

std::optional<QString> ReferenceUrlDecode(QStringView text) {
  QByteArray bytes;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'%') {
      // The "%%" form is tested first and yields one literal '%', after which scanning resumes
      // past both; "%%41" therefore decodes to "%41", not to a percent and an escape.
      if (text.sliced(i).startsWith(u"%%")) {
        bytes += '%';
        ++i;
        continue;
      }
      // A '%' needs two hex digits after it, so one near the end, as in "%4", refuses the whole
      // text.
      if (i + 2 >= text.size() || !IsHexDigit(text[i + 1]) || !IsHexDigit(text[i + 2])) return std::nullopt;
      // Escapes add raw bytes, so several in a row may together form one multi-byte UTF-8
      // character that only the strict read at the end can judge.
      bytes += QByteArray::fromHex(text.sliced(i + 1, 2).toLatin1());
      i += 2;
    } else if (c == u'+') {
      bytes += ' ';
    } else {
      // A plain character goes in as its UTF-8 bytes, a valid surrogate pair as one unit of two,
      // and a lone surrogate as the bytes of U+FFFD.
      const qsizetype units = QChar::isHighSurrogate(c.unicode()) && i + 1 < text.size() &&
                                      QChar::isLowSurrogate(text[i + 1].unicode())
                                  ? 2
                                  : 1;
      bytes += WithoutLoneSurrogates(text.sliced(i, units)).toUtf8();
      i += units - 1;
    }
  }
  // The collected bytes are read strictly as a whole, so escapes that spell invalid UTF-8 refuse
  // the text.
  return StrictUtf8(bytes);
}

void CheckUrl(const QString &text) {
  const QString encoded = UrlEncode(text);
  // Encoded output may hold only ASCII letters, digits and the listed punctuation, '+' and '%'
  // among them.
  for (QChar c : encoded)
    FUZZ_CHECK((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
                   QStringView(u"!$'()*-.@_+%").contains(c),
               encoded);
  FUZZ_CHECK(Outcome(UrlDecode(encoded)) == WithoutLoneSurrogates(text), encoded);
  const std::optional<QString> decoded = Outcome(UrlDecode(text));
  FUZZ_CHECK(decoded == ReferenceUrlDecode(text), Shown(text));
  // A text the decoder accepts must come out with no broken surrogate pair, even when its input
  // had one.
  if (decoded) FUZZ_CHECK(IsValidUtf16(*decoded), *decoded);
}

// Zero and the surrogate range 0xD800 to 0xDFFF are excluded, so "&#0;" or a reference to a lone
// surrogate stays as written.
bool IsScalarValue(qint64 code) { return code >= 1 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF); }

// A numeric reference is read only when its ";" is at most twelve characters past "&#".
QString ReferenceHtmlDecode(QStringView text) {
  // The two lists are parallel: entity k decodes to character k, so "&gt;" at index 2 gives '>'.
  static const QStringList named = {u"&amp;"_qs, u"&apos;"_qs, u"&gt;"_qs, u"&lt;"_qs, u"&quot;"_qs};
  static const QString characters = QStringLiteral("&'><\"");
  QString result;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QStringView rest = text.sliced(i);
    if (rest.startsWith(u"&#")) {
      // The first ';' anywhere in the rest of the text closes the reference, however far away; a
      // missing one gives -1 and fails the end >= 2 test.
      const qsizetype end = rest.indexOf(u';');
      // For "&#65;" end is 4, so the two characters between "&#" and ';' go to ReadInt32; more
      // than twelve, or a value it rejects, leaves the text to fall through to the named entities.
      const std::optional<qint32> code = end >= 2 && end - 2 <= 12 ? ReadInt32(rest.sliced(2, end - 2)) : std::nullopt;
      if (code && IsScalarValue(*code)) {
        result += QStringView(QChar::fromUcs4(char32_t(*code)));
        // i moves onto the ';' and the loop's increment steps past it.
        i += end;
        continue;
      }
    }
    bool replaced = false;
    for (qsizetype k = 0; k < named.size() && !replaced; ++k) {
      if (!rest.startsWith(named[k])) continue;
      result += characters[k];
      // Moves i to the entity's last character, its ';', for the same reason.
      i += named[k].size() - 1;
      replaced = true;
    }
    // Anything else, including the '&' of an unknown or rejected reference, is copied one unit at
    // a time.
    if (!replaced) result += text[i];
  }
  return result;
}

void CheckHtml(const QString &text) {
  const QString encoded = HtmlEncode(text);
  // Encoded output must hold no double quote and no angle bracket.
  FUZZ_CHECK(!encoded.contains(u'"') && !encoded.contains(u'<') && !encoded.contains(u'>'), encoded);
  // Unlike the UTF-8 based codecs, this round trip must give back the exact text, lone surrogates
  // and all.
  FUZZ_CHECK(HtmlDecode(encoded) == text, encoded);
  const QString decoded = HtmlDecode(text);
  FUZZ_CHECK(decoded == ReferenceHtmlDecode(text), Shown(text));
  // Decoding a valid text must keep it valid; a numeric reference is only decoded to a whole
  // scalar value.
  if (IsValidUtf16(text)) FUZZ_CHECK(IsValidUtf16(decoded), Shown(text));
}

bool IsAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

void CheckRot13(const QString &text) {
  const QString once = Rot13(text);
  FUZZ_CHECK(once.size() == text.size());
  for (qsizetype i = 0; i < text.size(); ++i)
    FUZZ_CHECK(IsAsciiLetter(text[i]) ? once[i] != text[i] && IsAsciiLetter(once[i]) : once[i] == text[i], Shown(text));
  // Rotating by 13 twice brings each letter back.
  FUZZ_CHECK(Rot13(once) == text, Shown(text));
}

// The surrogate layout of every unit, so a changed offset or a split pair shows.
QByteArray SurrogateLayout(QStringView text) {
  QByteArray layout;
  // 'h', 'l' or '.' per unit; two equal layouts mean equal lengths and surrogates at the same
  // offsets.
  for (QChar c : text) layout += c.isHighSurrogate() ? 'h' : c.isLowSurrogate() ? 'l' : '.';
  return layout;
}

bool IsLetterCategory(char32_t c) {
  const QChar::Category k = QChar::category(c);
  return k == QChar::Letter_Uppercase || k == QChar::Letter_Lowercase || k == QChar::Letter_Titlecase ||
         k == QChar::Letter_Modifier || k == QChar::Letter_Other;
}

bool IsMarkCategory(char32_t c) {
  const QChar::Category k = QChar::category(c);
  return k == QChar::Mark_NonSpacing || k == QChar::Mark_SpacingCombining || k == QChar::Mark_Enclosing;
}

// Case conversion done on a list of code points, the slow obvious way.
enum class TCaseRule : quint8 { Sentence, Proper };
QString ReferenceCase(QStringView text, TCaseRule rule) {
  QList<char32_t> points;
  // Builds code points: a valid pair becomes one point, ASCII A to Z are lowered first, and any
  // other unit, a lone surrogate included, is kept as it is.
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
      points << QChar::surrogateToUcs4(c, text[i + 1].unicode());
      ++i;
    } else {
      points << (c >= u'A' && c <= u'Z' ? char32_t(c + 32) : char32_t(c));
    }
  }
  // Starts raised, so the first letter of the text is capitalized under both rules.
  bool raise = true;
  for (char32_t &p : points) {
    const bool letter = IsLetterCategory(p);
    // A letter is raised only when its uppercase needs as many UTF-16 units as it does, so the
    // length and every offset survive.
    if (raise && letter && QChar::requiresSurrogates(QChar::toUpper(p)) == QChar::requiresSurrogates(p))
      p = QChar::toUpper(p);
    // Sentence: a letter ends the raise and only '.', '!' or '?' restarts it, so "x. y" becomes
    // "X. Y". Proper: letters and decimal digits end it, marks leave it, anything else restarts
    // it, so "2nd x" becomes "2nd X".
    if (rule == TCaseRule::Sentence) {
      if (letter) raise = false;
      else if (p == u'.' || p == u'!' || p == u'?') raise = true;
    } else if (letter || QChar::category(p) == QChar::Number_DecimalDigit) {
      raise = false;
    } else if (!IsMarkCategory(p)) {
      raise = true;
    }
  }
  QString result;
  for (char32_t p : points)
    result += QChar::isSurrogate(p) ? QString(QChar(char16_t(p))) : QStringView(QChar::fromUcs4(p)).toString();
  return result;
}

void CheckCase(const QString &text) {
  const QString upper = UpperCaseAscii(text);
  const QString lower = LowerCaseAscii(text);
  FUZZ_CHECK(upper.size() == text.size() && lower.size() == text.size(), Shown(text));
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    // Upper and lower case must touch only ASCII letters, shifting each by 32 and leaving every
    // other unit.
    FUZZ_CHECK(upper[i] == (c >= u'a' && c <= u'z' ? QChar(c - 32) : text[i]), Shown(text));
    FUZZ_CHECK(lower[i] == (c >= u'A' && c <= u'Z' ? QChar(c + 32) : text[i]), Shown(text));
  }
  const QString sentence = SentenceCase(text);
  const QString proper = ProperCase(text);
  // Sentence and proper case must not change any offset or split a pair.
  FUZZ_CHECK(SurrogateLayout(sentence) == SurrogateLayout(text), Shown(text));
  FUZZ_CHECK(SurrogateLayout(proper) == SurrogateLayout(text), Shown(text));
  FUZZ_CHECK(sentence == ReferenceCase(text, TCaseRule::Sentence),
             Shown(text) + u" => "_qs + Shown(sentence) + u" / "_qs + Shown(ReferenceCase(text, TCaseRule::Sentence)));
  FUZZ_CHECK(proper == ReferenceCase(text, TCaseRule::Proper), Shown(text));
}

void CheckDefang(const QString &text) {
  const QString defanged = DefangUrls(text);
  // Compared after ASCII lowering, so no "http" survives in any capitalization.
  FUZZ_CHECK(!LowerCaseAscii(defanged).contains(u"http"), Shown(text));
  // Every "://" left must be the one inside "[://]".
  FUZZ_CHECK(!defanged.contains(u"://") || defanged.count(u"://") == defanged.count(u"[://]"), Shown(text));
  // Every '.' must stand bracketed as "[.]".
  for (qsizetype at = defanged.indexOf(u'.'); at >= 0; at = defanged.indexOf(u'.', at + 1))
    FUZZ_CHECK(at > 0 && defanged[at - 1] == u'[' && at + 1 < defanged.size() && defanged[at + 1] == u']', Shown(text));
  // Only a text that already holds brackets or a defanged scheme, or spells a scheme in capitals,
  // cannot come back as it was.
  const QString lower = LowerCaseAscii(text);
  if (!text.contains(u'[') && !lower.contains(u"hxxp") && lower.count(u"http") == text.count(u"http"))
    FUZZ_CHECK(RefangUrls(defanged) == text, Shown(text));
}

void CheckIdn(const QString &text) {
  const QString encoded = IdnEncode(text);
  const QString decoded = IdnDecode(text);
  // Decoding may produce a broken surrogate pair only when the input already had one.
  FUZZ_CHECK(IsValidUtf16(decoded) || !IsValidUtf16(text), Shown(text));
  // The line breaks stay where they were.
  FUZZ_CHECK(encoded.count(u'\n') == text.count(u'\n') && encoded.count(u'\r') == text.count(u'\r'), Shown(text));
  FUZZ_CHECK(decoded.count(u'\n') == text.count(u'\n') && decoded.count(u'\r') == text.count(u'\r'), Shown(text));
  // Per line, a trimmed name with an ASCII form must be pure ASCII and reach that same form again
  // after decoding and encoding once more; a null answer means no ASCII form, and such a name is
  // skipped.
  ForEachLine(text, [](QStringView line, QStringView) {
    const QStringView name = Trimmed(line);
    if (name.isEmpty()) return;
    const QString ascii = IdnNameToAscii(name);
    if (ascii.isNull()) return;
    for (QChar c : ascii) FUZZ_CHECK(c.unicode() < 128, ascii);
    const QString unicode = IdnDecode(ascii);
    FUZZ_CHECK(IdnNameToAscii(unicode) == ascii,
               Shown(name) + u'|' + Shown(ascii) + u'|' + Shown(unicode) + u'|' + Shown(IdnNameToAscii(unicode)));
  });
}

void CheckTimestamp(FuzzedDataProvider &input, const QString &text) {
  // UTC offsets in seconds, on whole, half and quarter hours; 19800 is 5.5 hours, +05:30.
  static const int offsets[] = {0, -12600, 19800, 20700, -36000, 50400};
  const int offset = offsets[input.ConsumeIntegralInRange<size_t>(0, std::size(offsets) - 1)];
  // The text, trimmed, read as a 64-bit count of seconds.
  const std::optional<qint64> seconds = ReadInt64(Trimmed(text));
  const TTextResult iso = TimestampToText(text, TTimestampFormat::IsoDateTime, QTimeZone(offset));
  const TTextResult mySql = TimestampToText(text, TTimestampFormat::MySqlDateTime, QTimeZone(offset));
  const TTextResult date = TimestampToText(text, TTimestampFormat::IsoDate, QTimeZone(offset));
  // The three formats must succeed or fail together.
  FUZZ_CHECK(iso.IsOk() == mySql.IsOk() && iso.IsOk() == date.IsOk(), Shown(text));
  if (!seconds) FUZZ_CHECK(!iso.IsOk(), Shown(text));
  if (!iso.IsOk()) {
    // Only a date beyond the years 1 to 9999 may be refused.
    if (seconds) {
      // A refusal is allowed only when the instant falls outside years 1 to 9999 at that offset or
      // Qt cannot represent it.
      const QDateTime moment = QDateTime::fromSecsSinceEpoch(*seconds, QTimeZone(offset));
      FUZZ_CHECK(!moment.isValid() || moment.date().year() < 1 || moment.date().year() > 9999, Shown(text));
    }
    return;
  }
  // ISO output must have milliseconds fixed at .000 and a zone of Z or ±hh:mm; the date and time
  // are captured to check the other two formats.
  static const QRegularExpression isoShape(
      QStringLiteral("\\A(\\d{4}-\\d\\d-\\d\\d)T(\\d\\d:\\d\\d:\\d\\d)\\.000(Z|[+-]\\d\\d:\\d\\d)\\z"));
  const QRegularExpressionMatch match = isoShape.match(iso.Value());
  FUZZ_CHECK(match.hasMatch(), iso.Value());
  // The MySQL form must be that same date and time joined by a space, and the date form the date
  // alone.
  FUZZ_CHECK(mySql.Value() == match.captured(1) + u' ' + match.captured(2), mySql.Value());
  FUZZ_CHECK(date.Value() == match.captured(1), date.Value());
  const QDateTime back = QDateTime::fromString(iso.Value(), Qt::ISODateWithMs);
  // Parsing the ISO text back must give the same second and the same offset.
  FUZZ_CHECK(back.isValid() && back.toSecsSinceEpoch() == *seconds && back.offsetFromUtc() == offset, iso.Value());
}

// The integer reading of the tools, with a wide integer that cannot overflow on short texts.
std::optional<qint64> ReferenceReadInteger(QStringView text, qint64 min, qint64 max) {
  // Leading spaces only, an optional sign, then hex digits after "$", "x" or "0x", or decimal
  // digits; trailing spaces or any other text refuse.
  static const QRegularExpression shape(
      QStringLiteral("\\A *([+-]?)(?:(?:\\$|[xX]|0[xX])([0-9A-Fa-f]+)|([0-9]+))\\z"));
  const QRegularExpressionMatch match = shape.match(text);
  if (!match.hasMatch()) return std::nullopt;
  const bool hex = match.capturedLength(2) > 0;
  const QString digits = hex ? match.captured(2) : match.captured(3);
  __int128 value = 0;
  for (QChar c : digits) {
    // toInt with base 16 gives each digit's value, which for a decimal digit is the same as in
    // base 10.
    value = value * (hex ? 16 : 10) + QString(c).toInt(nullptr, 16);
    // Stopping once past max + 1 keeps value small enough that the next multiply by 16 still fits
    // in 128 bits; max + 1 itself is let through so the minimum can be reached by negation, as
    // "-2147483648" for 32 bits.
    if (value > __int128(max) + 1) return std::nullopt;
  }
  if (match.captured(1) == u"-") value = -value;
  // A positive max + 1, such as "2147483648", fails here after the sign is applied.
  if (value < min || value > max) return std::nullopt;
  return qint64(value);
}

void CheckIntegers(const QString &text) {
  FUZZ_CHECK(ReadInt64(text) == ReferenceReadInteger(text, std::numeric_limits<qint64>::min(),
                                                       std::numeric_limits<qint64>::max()),
             text);
  const std::optional<qint32> narrow = ReadInt32(text);
  const std::optional<qint64> reference =
      ReferenceReadInteger(text, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
  // ReadInt32 must accept exactly the texts whose value fits in 32 bits, and agree on the value.
  FUZZ_CHECK(narrow.has_value() == reference.has_value() && (!narrow || *narrow == *reference), Shown(text));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzedDataProvider input(data, size);
  // Nine and ten both fall to the default, so the integer check gets two of the eleven draws.
  const int which = input.ConsumeIntegralInRange(0, 10);
  const QString text = FuzzText(input, 512);
  switch (which) {
    case 0: CheckBase64(text); break;
    case 1: CheckHex(text); break;
    case 2: CheckUrl(text); break;
    case 3: CheckHtml(text); break;
    case 4: CheckRot13(text); break;
    case 5: CheckCase(text); break;
    case 6: CheckDefang(text); break;
    // IDN works on the first 200 units, timestamps and integers on the first 40.
    case 7: CheckIdn(text.left(200)); break;
    // The timestamp check draws its offset from what input is left after the text.
    case 8: CheckTimestamp(input, text.left(40)); break;
    default: CheckIntegers(text.left(40)); break;
  }
  return 0;
}
