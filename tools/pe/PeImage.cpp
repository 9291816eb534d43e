/*
 * Parses the headers of a PE32 or PE32+ image held in a byte view. Parse checks the MZ and PE
 * signatures, finds the optional header and its data directories, and records each section header;
 * it fails if any field it needs lies outside the bytes. Directory and DirectoryEntryOffset read
 * entries only below the count Parse settled on. AtRva maps a relative virtual address to file
 * bytes through the recorded sections.
 */
#include "PeImage.h"

#include <QtEndian>

#include <algorithm>

namespace {
constexpr quint16 KPe32Magic = 0x10B;
constexpr quint16 KPe32PlusMagic = 0x20B;
constexpr quint32 KMaxDirectories = 16;
constexpr qsizetype KSectionHeaderSize = 40;
}  // namespace

// Comparing with size - 2 also rejects every offset when the view holds fewer than two bytes,
// since the bound is then negative.
std::optional<quint16> ReadU16(QByteArrayView bytes, qsizetype offset) {
  if (offset < 0 || offset > bytes.size() - 2) return std::nullopt;
  return qFromLittleEndian<quint16>(bytes.data() + offset);
}

std::optional<quint32> ReadU32(QByteArrayView bytes, qsizetype offset) {
  if (offset < 0 || offset > bytes.size() - 4) return std::nullopt;
  return qFromLittleEndian<quint32>(bytes.data() + offset);
}

std::optional<TPeImage> TPeImage::Parse(QByteArrayView bytes) {
  if (!bytes.startsWith("MZ")) return std::nullopt;
  const std::optional<quint32> peOffset = ReadU32(bytes, 0x3C);
  // The signature offset is checked against size - 4 before slicing, so a header offset past the
  // end gives no image instead of an out-of-range slice.
  if (!peOffset || qsizetype(*peOffset) > bytes.size() - 4 || bytes.sliced(*peOffset, 4) != QByteArrayView("PE\0\0", 4))
    return std::nullopt;
  const qsizetype coff = qsizetype(*peOffset) + 4;
  const std::optional<quint16> sectionCount = ReadU16(bytes, coff + 2);
  const std::optional<quint16> optionalSize = ReadU16(bytes, coff + 16);
  if (!sectionCount || !optionalSize) return std::nullopt;
  TPeImage image;
  image.FBytes = bytes;
  image.FOptionalHeader = coff + 20;
  const std::optional<quint16> magic = ReadU16(bytes, image.FOptionalHeader);
  if (!magic || (*magic != KPe32Magic && *magic != KPe32PlusMagic)) return std::nullopt;
  // PE32+ widens the image base and the stack and heap sizes: its directories start 16 bytes later.
  const qsizetype countOffset = image.FOptionalHeader + (*magic == KPe32PlusMagic ? 108 : 92);
  image.FDirectories = countOffset + 4;
  const std::optional<quint32> directoryCount = ReadU32(bytes, countOffset);
  // The count field itself must lie inside the optional header, as bounded by its size field.
  if (!directoryCount || countOffset + 4 > image.FOptionalHeader + *optionalSize) return std::nullopt;
  // Only directories inside the optional header and inside the file count, whatever the count field
  // claims: an image without sections can end inside its header.
  const qsizetype headerEnd = qMin(image.FOptionalHeader + *optionalSize, bytes.size());
  // Never negative: the count was read inside the file and inside the header, so headerEnd is at
  // least FDirectories. With 36 bytes left, room is 4 and a partial fifth entry is dropped.
  const quint32 room = quint32((headerEnd - image.FDirectories) / 8);
  image.FDirectoryCount = std::min({*directoryCount, KMaxDirectories, room});
  const qsizetype sectionTable = image.FOptionalHeader + *optionalSize;
  // Any section header cut off by the end of the file fails the whole parse, rather than giving
  // fewer sections.
  for (int i = 0; i < *sectionCount; ++i) {
    const qsizetype header = sectionTable + i * KSectionHeaderSize;
    const std::optional<quint32> virtualSize = ReadU32(bytes, header + 8);
    const std::optional<quint32> virtualAddress = ReadU32(bytes, header + 12);
    const std::optional<quint32> rawSize = ReadU32(bytes, header + 16);
    const std::optional<quint32> rawOffset = ReadU32(bytes, header + 20);
    if (!virtualSize || !virtualAddress || !rawSize || !rawOffset) return std::nullopt;
    image.FSections.append({*virtualAddress, *virtualSize, *rawSize, *rawOffset});
  }
  return image;
}

TPeImage::TDirectory TPeImage::Directory(int index) const {
  // An index at or past the settled count reads as an empty entry, so callers see a missing
  // directory.
  if (index < 0 || quint32(index) >= FDirectoryCount) return {};
  const qsizetype entry = DirectoryEntryOffset(index);
  return {ReadU32(FBytes, entry).value_or(0), ReadU32(FBytes, entry + 4).value_or(0)};
}

qsizetype TPeImage::DirectoryEntryOffset(int index) const {
  if (index < 0 || quint32(index) >= FDirectoryCount) return -1;
  return FDirectories + qsizetype(index) * 8;
}

std::optional<QByteArrayView> TPeImage::AtRva(quint32 rva, quint32 size) const {
  for (const TSection &section : FSections) {
    // A section covers the larger of its virtual and raw sizes. An address in the virtual-only
    // tail gives nothing, because no file bytes back it.
    const quint64 extent = qMax(section.VirtualSize, section.RawSize);
    if (rva < section.VirtualAddress || quint64(rva) >= quint64(section.VirtualAddress) + extent) continue;
    const quint64 into = rva - section.VirtualAddress;
    if (into >= section.RawSize) return std::nullopt;
    const quint64 start = quint64(section.RawOffset) + into;
    if (start >= quint64(FBytes.size())) return std::nullopt;
    // The slice may be shorter than asked. For a section at 0x1000 with raw size 0x400 at offset
    // 0x600, address 0x1100 with size 0x500 gives at most 0x300 bytes from 0x700.
    const quint64 available = qMin<quint64>(section.RawSize - into, quint64(FBytes.size()) - start);
    return FBytes.sliced(qsizetype(start), qsizetype(qMin<quint64>(size, available)));
  }
  return std::nullopt;
}
