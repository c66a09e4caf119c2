#include "platform/Passwords.h"

#include <gtest/gtest.h>

// A stored form written by any standard PBKDF2-HMAC-SHA256 (here the RFC 7914
// test vector, 80,000 iterations of "Password" with the salt "NaCl") is checked
// correctly, so passwords stored by earlier versions keep working.
TEST(Passwords, AStandardPbkdf2FormIsRecognised)
{
    const QString stored = QStringLiteral("pbkdf2-sha256$80000$%1$%2")
                               .arg(QString::fromLatin1(QByteArray("NaCl").toBase64()),
                                    QString::fromLatin1(QByteArray::fromHex("4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56").toBase64()));
    EXPECT_TRUE(CheckPass("Password", stored));
    EXPECT_FALSE(CheckPass("password", stored));
}

TEST(Passwords, SavedFormsCheckOnlyTheirOwnPassword)
{
    const QString stored = SavePass("O'Brien 密码");
    EXPECT_TRUE(CheckPass("O'Brien 密码", stored));
    EXPECT_FALSE(CheckPass("O'Brien 密码 ", stored));
    EXPECT_NE(SavePass("same"), SavePass("same")) << "each form has a salt of its own";
}
