// The whole-text road and the line road tell the same story: when the strict conversion succeeds
// and the line decoder changed nothing, its lines are the text split at its breaks. A UTF-8 or
// UTF-16 text that converts strictly writes back to the very bytes it came from, and the UTF-8
// shape test never turns away what a strict UTF-8 decoder takes (within its window), since the
// detection would otherwise open valid UTF-8 as ANSI.
#include "FuzzCheck.h"
#include "core/Encoding.h"
#include "core/LineDecoder.h"
#include "core/TextSplit.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QStringDecoder>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  ShrinkDecodeLimits({.MaxLineLength = 7, .Utf8TestWindow = 48});
  return 0;
}

namespace {

bool StrictUtf8(QByteArrayView bytes) {
  QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
  const QString decoded = decoder.decode(bytes);  // decode() only converts when its result is taken
  return !decoder.hasError();
}

void CheckShapeTest(QByteArrayView bytes) {
  if (StrictUtf8(bytes)) FUZZ_CHECK(IsValidUtf8Prefix(bytes), QString::fromLatin1(bytes.toByteArray().toHex()));
  const qsizetype window = DecodeLimits().Utf8TestWindow;
  if (bytes.size() > window && StrictUtf8(bytes.first(window)))
    FUZZ_CHECK(IsValidUtf8Prefix(bytes), QString::fromLatin1(bytes.toByteArray().toHex()));
}

const TEncoding *ChosenEncoding(int choice) {
  switch (choice) {
    case 1: return TEncoding::Ansi();
    case 2: return TEncoding::Utf8();
    case 3: return TEncoding::Utf16LE();
    case 4: return TEncoding::Utf16BE();
    default: return nullptr;  // detected
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzedDataProvider input(data, size);
  const TEncoding *given = ChosenEncoding(input.ConsumeIntegralInRange(0, 4));
  const std::string rest = input.ConsumeRemainingBytesAsString();
  const QByteArrayView bytes(rest.data(), qsizetype(rest.size()));
  CheckShapeTest(bytes);

  TWholeText whole;
  QString error;
  if (!DecodeWholeText(bytes, whole, &error, given)) {
    FUZZ_CHECK(!error.isEmpty());
    return 0;
  }
  FUZZ_CHECK(whole.Encoding != nullptr);
  FUZZ_CHECK(!given || whole.Encoding == given);
  const qsizetype bomLength = whole.HasBOM ? whole.Encoding->Preamble().size() : 0;
  FUZZ_CHECK(!whole.HasBOM || bytes.startsWith(whole.Encoding->Preamble()));

  QStringList lines;
  bool altered = false;
  DecodeBytesToLines(bytes, bomLength, whole.Encoding, lines, &altered);
  // Nothing after the mark gives no line at all, as an empty file does.
  const QStringList expected = bytes.size() > bomLength ? SplitAtLineBreaks(whole.Text) : QStringList();
  if (!altered) FUZZ_CHECK(lines == expected, whole.Text);

  if (whole.Encoding == TEncoding::Utf8() || whole.Encoding->IsUtf16()) {
    QByteArrayView body = bytes.sliced(bomLength);
    if (whole.Encoding->IsUtf16() && body.size() % 2) body.chop(1);  // the odd byte is ignored
    FUZZ_CHECK(whole.Encoding->Encode(whole.Text) == body, whole.Text);
  }
  return 0;
}
