// Bytes of any kind decode to lines without breaks or control units, no longer than the line cut,
// and the streaming decoder fed in random pieces, with or without its helper thread, gives exactly
// what the whole-data decoder gives.
#include "FuzzCheck.h"
#include "core/Encoding.h"
#include "core/LineDecoder.h"
#include "core/LineStream.h"

#include <fuzzer/FuzzedDataProvider.h>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  ShrinkDecodeLimits({.MaxLineLength = 7, .Utf8TestWindow = 48});
  return 0;
}

namespace {

void CheckLineShape(const QStringList &lines) {
  for (const QString &line : lines) {
    FUZZ_CHECK(line.size() <= DecodeLimits().MaxLineLength, line);
    for (QChar c : line) FUZZ_CHECK((c.unicode() >= 0x20 && c.unicode() != 0x7F) || c == u'\t', line);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  FuzzedDataProvider input(data, size);
  const qsizetype runSize = input.ConsumeIntegralInRange<qsizetype>(1, 64);
  const bool helper = input.ConsumeBool();
  const uint32_t pieceSeed = input.ConsumeIntegral<uint32_t>();
  const std::string rest = input.ConsumeRemainingBytesAsString();
  const QByteArrayView bytes(rest.data(), qsizetype(rest.size()));

  const TDetectedEncoding detected = DetectTextEncoding(bytes);
  QStringList whole;
  bool wholeAltered = false;
  const TMELineEnding wholeEnding =
      DecodeBytesToLines(bytes, detected.BomLength, detected.Encoding, whole, &wholeAltered);
  CheckLineShape(whole);

  TLineStreamDecoder stream(bytes.size(), runSize, helper);
  uint32_t seed = pieceSeed;
  for (qsizetype at = 0; at < bytes.size();) {
    seed = seed * 1103515245u + 12345u;
    const qsizetype piece = qMin<qsizetype>(1 + (seed >> 16) % 23, bytes.size() - at);
    stream.Append(bytes.sliced(at, piece));
    at += piece;
  }
  stream.Finish();
  FUZZ_CHECK(stream.Encoding() == detected.Encoding);
  FUZZ_CHECK(stream.BomLength() == detected.BomLength);
  FUZZ_CHECK(stream.LineEnding() == wholeEnding);
  FUZZ_CHECK(stream.Altered() == wholeAltered);
  FUZZ_CHECK(*stream.TakeLines() == whole);
  return 0;
}
