/*
 * Makes and checks password records of the form "pbkdf2-sha256$iterations$salt$hash", with salt
 * and hash in Base64. SavePass draws a fresh 16-byte salt and derives a 32-byte key. CheckPass
 * reads the scheme, the count and the salt back from the record, derives again from the typed text
 * and compares.
 */
#include "platform/Passwords.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>

namespace {

constexpr int kIterations = 60000;
constexpr int kHashBytes = 32;
const QString kScheme = QStringLiteral("pbkdf2-sha256");

// PBKDF2 with HMAC-SHA256 (RFC 8018); the derived key is one block long.
QByteArray derive(const QString& plain, const QByteArray& salt, int iterations)
{
    static_assert(kHashBytes == 32, "one SHA-256 block");
    QMessageAuthenticationCode hmac(QCryptographicHash::Sha256, plain.toUtf8());
    hmac.addData(salt);
    hmac.addData(QByteArray::fromHex("00000001")); // block 1
    QByteArray block = hmac.result();
    QByteArray key = block;
    // Each round hashes the previous block and XORs it into the key, so the work grows in step
    // with the count.
    for (int i = 1; i < iterations; ++i) {
        hmac.reset();
        hmac.addData(block);
        block = hmac.result();
        for (int b = 0; b < kHashBytes; ++b)
            key[b] = char(key[b] ^ block[b]);
    }
    return key;
}

bool constantTimeEqual(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    // Every byte pair is compared even after a difference, so the time taken does not depend on
    // where the first mismatch lies.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

}

QString SavePass(const QString& plain)
{
    QByteArray salt(16, Qt::Uninitialized);
    // The 16 bytes are filled as four 32-bit words.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), salt.size() / 4);
    const QByteArray hash = derive(plain, salt, kIterations);
    return QStringLiteral("%1$%2$%3$%4").arg(kScheme).arg(kIterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(hash.toBase64()));
}

bool CheckPass(const QString& typed, const QString& stored)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != kScheme)
        return false;
    bool ok = false;
    // The record's own count is used, so records saved with another count still check.
    const int iterations = parts[1].toInt(&ok);
    if (!ok || iterations <= 0)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts[3].toLatin1());
    if (salt.isEmpty() || expected.isEmpty())
        return false;
    return constantTimeEqual(derive(typed, salt, iterations), expected);
}
