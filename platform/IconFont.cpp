/*
 * Each candidate is read whole and its SHA-256 hex digest is compared with the expected one,
 * ignoring case. Those same bytes then go to the font database. The first file that matches and
 * yields a family decides the result.
 */
#include "IconFont.h"

#include <QFile>
#include <QFontDatabase>

#include <openssl/evp.h>

namespace {
QByteArray Sha256Hex(const QByteArray &bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (EVP_Digest(bytes.constData(), size_t(bytes.size()), digest, &length, EVP_sha256(), nullptr) != 1) return {};
  return QByteArray(reinterpret_cast<const char *>(digest), int(length)).toHex();
}
}  // namespace

QString AddVerifiedFont(const QStringList &candidates, const QString &sha256Hex) {
  for (const QString &path : candidates) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) continue;
    // The bytes checked are the bytes added: the file is read once.
    const QByteArray bytes = file.readAll();
    if (QString::fromLatin1(Sha256Hex(bytes)).compare(sha256Hex, Qt::CaseInsensitive) != 0) continue;
    const int id = QFontDatabase::addApplicationFontFromData(bytes);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    // A matching file that the font database rejects, with a negative id or no family, does not
    // end the search, and later candidates are still tried.
    if (id >= 0 && !families.isEmpty()) return families.first();
  }
  return QString();
}
