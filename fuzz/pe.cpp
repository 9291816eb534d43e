// The executable readers take any bytes (the seeds are small valid PE32 and PE32+ images, signed
// and not, for the fuzzer to damage) and never read past their end: the input is handed over in a
// buffer of exactly its size, so AddressSanitizer stops any read beyond it. Every view the image
// hands out lies inside the file and is no longer than asked, and the field readers answer a value
// exactly when the field fits.
#include "FuzzCheck.h"
#include "tools/pe/PeImage.h"
#include "tools/pe/PeSignature.h"
#include "tools/pe/PeVersion.h"

#include <QtEndian>

namespace {

void CheckFieldReaders(QByteArrayView bytes) {
  for (qsizetype offset = -5; offset <= bytes.size() + 1; offset += qMax<qsizetype>(1, bytes.size() / 7)) {
    const std::optional<quint16> u16 = ReadU16(bytes, offset);
    const std::optional<quint32> u32 = ReadU32(bytes, offset);
    FUZZ_CHECK(u16.has_value() == (offset >= 0 && offset + 2 <= bytes.size()), QString::number(offset));
    FUZZ_CHECK(u32.has_value() == (offset >= 0 && offset + 4 <= bytes.size()), QString::number(offset));
    if (u16) FUZZ_CHECK(*u16 == qFromLittleEndian<quint16>(bytes.data() + offset));
    if (u32) FUZZ_CHECK(*u32 == qFromLittleEndian<quint32>(bytes.data() + offset));
  }
}

bool Inside(QByteArrayView part, QByteArrayView whole) {
  return part.data() >= whole.data() && part.data() + part.size() <= whole.data() + whole.size();
}

void CheckImage(QByteArrayView bytes) {
  const std::optional<TPeImage> image = TPeImage::Parse(bytes);
  if (!image) return;
  FUZZ_CHECK(image->ChecksumOffset() >= 0 && image->ChecksumOffset() + 4 <= bytes.size());
  for (int index = 0; index < 16; ++index) {
    const qsizetype entry = image->DirectoryEntryOffset(index);
    FUZZ_CHECK(entry == -1 || (entry >= 0 && entry + 8 <= bytes.size()), QString::number(entry));
    const TPeImage::TDirectory directory = image->Directory(index);
    for (const quint32 size : {directory.Size, quint32(1), quint32(0xFFFFFFFF)}) {
      const std::optional<QByteArrayView> part = image->AtRva(directory.Address, size);
      if (!part) continue;
      FUZZ_CHECK(Inside(*part, bytes) && quint64(part->size()) <= size, QString::number(directory.Address));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArrayView bytes(data, qsizetype(size));
  CheckFieldReaders(bytes);
  CheckImage(bytes);
  if (const std::optional<TPeVersionInfo> info = ReadPeVersionInfo(bytes)) {
    for (const QStringView field : {u"FileVersion", u"companyname", u"ProductName"}) VersionString(*info, field);
  }
  ReadPeSigner(bytes);
  return 0;
}
