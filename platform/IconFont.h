#pragma once
// A font private to the process, taken only when its bytes have the expected SHA-256 digest, so a
// file swapped next to the program cannot feed the font engine anything else.
#include <QString>
#include <QStringList>

// The family of the first candidate file whose bytes have the digest (hexadecimal, letter case
// ignored), added for this process; empty when none has. Missing or unreadable files are skipped.
QString AddVerifiedFont(const QStringList &candidates, const QString &sha256Hex);
