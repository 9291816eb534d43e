/*
 * Makes the four shared encodings as function-local statics, so each is built once and callers can
 * compare them by pointer. Decode and Encode switch on the code page: ANSI goes through the
 * platform table, UTF-16 is converted unit by unit, and everything else goes through Qt's UTF-8
 * converter. Around them are the mappings between encoding kinds and encodings, and the line-break
 * helpers. DetectTextEncoding checks for byte-order marks first, then runs the structural UTF-8
 * test, and falls back to ANSI.
 */
#include "Encoding.h"

#include "platform/AnsiCodePage.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QtEndian>

const char *const KNoMappingError = "No mapping for the Unicode character exists in the target multi-byte code page";

const TEncoding *TEncoding::Ansi() {
  // A function-local static is built on first use and then returned as the same pointer every
  // time, which is what EncKindOf's identity comparisons rely on.
  static const TEncoding e(1252, QByteArray());
  return &e;
}
const TEncoding *TEncoding::Utf8() {
  static const TEncoding e(65001, QByteArray("\xEF\xBB\xBF", 3));
  return &e;
}
const TEncoding *TEncoding::Utf16LE() {
  static const TEncoding e(1200, QByteArray("\xFF\xFE", 2));
  return &e;
}
const TEncoding *TEncoding::Utf16BE() {
  static const TEncoding e(1201, QByteArray("\xFE\xFF", 2));
  return &e;
}

bool TEncoding::Decode(QByteArrayView bytes, QString &text, QString *error) const {
  text.clear();
  // Empty input succeeds before the switch, so zero bytes never reach the one-byte UTF-16 failure.
  if (bytes.isEmpty()) return true;
  auto fail = [&] {
    if (error) *error = QString::fromLatin1(KNoMappingError);
    return false;
  };
  switch (FCodePage) {
    case 1252:
      text.resize(bytes.size());
      AnsiToUnicode(bytes.data(), bytes.size(), reinterpret_cast<char16_t *>(text.data()));
      return true;
    case 1200:
    case 1201: {
      // Only a single byte fails. With three bytes n is 1, and the odd last byte is dropped
      // without error.
      if (bytes.size() == 1) return fail();
      const qsizetype n = bytes.size() / 2;
      text.resize(n);
      auto *out = reinterpret_cast<char16_t *>(text.data());
      const auto *in = reinterpret_cast<const uchar *>(bytes.data());
      for (qsizetype k = 0; k < n; ++k)
        out[k] = FCodePage == 1200 ? qFromLittleEndian<quint16>(in + 2 * k) : qFromBigEndian<quint16>(in + 2 * k);
      return true;
    }
    default: {
      // ConvertInitialBom keeps a leading EF BB BF as U+FEFF instead of dropping it, so any mark
      // must already be sliced off, as DecodeWholeText does.
      QStringDecoder decoder(QStringConverter::Utf8,
                             QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
      QString decoded = decoder.decode(bytes);
      // On failure text stays empty, because it was cleared on entry.
      if (decoder.hasError()) return fail();
      text = std::move(decoded);
      return true;
    }
  }
}

QByteArray TEncoding::Encode(QStringView text) const {
  switch (FCodePage) {
    case 1252:
      return UnicodeToAnsi(text);
    case 1200:
    case 1201: {
      // Two bytes per unit, with surrogates copied as they are. No preamble is written; Preamble()
      // holds it separately.
      QByteArray out(text.size() * 2, Qt::Uninitialized);
      auto *dst = reinterpret_cast<uchar *>(out.data());
      const char16_t *src = text.utf16();
      for (qsizetype k = 0; k < text.size(); ++k) {
        if (FCodePage == 1200) qToLittleEndian<quint16>(src[k], dst + 2 * k);
        else qToBigEndian<quint16>(src[k], dst + 2 * k);
      }
      return out;
    }
    default: {
      QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
      return encoder.encode(text);
    }
  }
}

QString EncKindName(int kind) {
  switch (kind) {
    case ekAnsi: return QStringLiteral("ANSI");
    case ekUtf8Bom: return QStringLiteral("UTF-8-BOM");
    case ekUtf16BeBom: return QStringLiteral("UTF-16 BE BOM");
    case ekUtf16LeBom: return QStringLiteral("UTF-16 LE BOM");
    // Covers ekUtf8 and any value outside the enum.
    default: return QStringLiteral("UTF-8");
  }
}

TEncKind EncKindOf(const TEncoding *encoding, bool hasBOM) {
  // Identity comparison works only with the singletons above. hasBOM matters only for UTF-8, and
  // any other pointer, null included, maps to ekAnsi.
  if (encoding == TEncoding::Utf16LE()) return ekUtf16LeBom;
  if (encoding == TEncoding::Utf16BE()) return ekUtf16BeBom;
  if (encoding == TEncoding::Utf8()) return hasBOM ? ekUtf8Bom : ekUtf8;
  return ekAnsi;
}

const TEncoding *EncodingOfKind(int kind) {
  switch (kind) {
    case ekAnsi: return TEncoding::Ansi();
    case ekUtf16BeBom: return TEncoding::Utf16BE();
    case ekUtf16LeBom: return TEncoding::Utf16LE();
    default: return TEncoding::Utf8();
  }
}

bool SameEncoding(const TEncoding *a, const TEncoding *b) {
  // True for equal pointers (two nulls included) or for two encodings with the same code page.
  return a == b || (a && b && a->CodePage() == b->CodePage());
}

QString EolString(int n) {
  switch (n) {
    case 1: return QStringLiteral("\n");
    case 2: return QStringLiteral("\r");
    // The indices match DetectEol's results; -1 (no break found) also falls through to CR LF.
    default: return QStringLiteral("\r\n");
  }
}

QString EolDisplayName(QStringView eol) {
  if (eol == u"\n") return QStringLiteral("Unix (LF)");
  if (eol == u"\r") return QStringLiteral("Macintosh (CR)");
  return QStringLiteral("Windows (CR LF)");
}

int DetectEol(QStringView text) {
  qsizetype crlf = 0, cr = 0, lf = 0;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = text[i].unicode();
    if (c == u'\r') {
      if (i + 1 < n && text[i + 1] == u'\n') {
        ++crlf;
        // Skips the LF of a CR LF so it is not counted again as a lone LF.
        ++i;
      } else {
        ++cr;
      }
    } else if (c == u'\n') {
      ++lf;
    }
  }
  if (crlf > 0) return 0;
  // For example, 3 LF and 3 CR give LF (1), while 2 LF and 3 CR give CR (2).
  if (lf > 0 && lf >= cr) return 1;
  if (cr >= 1) return 2;
  return -1;
}

bool IsValidUtf8Prefix(QByteArrayView bytes) {
  // Bytes past the window never affect the answer; Decode still checks them later.
  const qsizetype window = qMin(bytes.size(), DecodeLimits().Utf8TestWindow);
  const auto *p = reinterpret_cast<const uchar *>(bytes.data());
  qsizetype i = 0;
  while (i < window) {
    const uchar a = p[i++];
    int follow;
    // The lead byte's top bits give the number of continuation bytes; a stray continuation byte or
    // a byte from F8 up as a lead means false.
    if (a < 0x80) follow = 0;
    else if ((a & 0xE0) == 0xC0) follow = 1;
    else if ((a & 0xF0) == 0xE0) follow = 2;
    else if ((a & 0xF8) == 0xF0) follow = 3;
    else return false;
    for (; follow > 0; --follow) {
      // A sequence cut at the window's edge counts as valid only if more data follows, because
      // then the window cut it.
      if (i >= window) return bytes.size() > window;
      if ((p[i] & 0xC0) != 0x80) return false;
      ++i;
    }
  }
  return true;
}

TDetectedEncoding DetectTextEncoding(QByteArrayView bytes) {
  // Detection never gives UTF-16 without its mark.
  if (bytes.size() >= 3 && bytes.startsWith("\xEF\xBB\xBF")) return {TEncoding::Utf8(), 3};
  if (bytes.size() >= 2 && bytes.startsWith("\xFF\xFE")) return {TEncoding::Utf16LE(), 2};
  if (bytes.size() >= 2 && bytes.startsWith("\xFE\xFF")) return {TEncoding::Utf16BE(), 2};
  return {IsValidUtf8Prefix(bytes) ? TEncoding::Utf8() : TEncoding::Ansi(), 0};
}
