/*
 * Gives the rich text tests their shared ground: fixture files found through the
 * KX_RICHTEXT_FIXTURES path macro, font names, and a base class that sets the system code page
 * before and after a test, as that setting outlives the test.
 */
#pragma once
#include "core/lang/codepage.h"
#include "core/richtext/charattributes.h"
#include "tests/support/print_qstring.h"
#include "tests/support/print_richtext.h"

#include <QFile>
#include <QString>
#include <gtest/gtest.h>

namespace richtext
{

inline QByteArray fixture(const char *name)
{
    QFile f(QStringLiteral(KX_RICHTEXT_FIXTURES "/") + QLatin1String(name));
    // An unreadable fixture gives empty bytes, so the caller's own checks have to notice it.
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

inline QString fixturePath(const char *name)
{
    return QStringLiteral(KX_RICHTEXT_FIXTURES "/") + QLatin1String(name);
}

// Every suite runs with the Big5 system code page unless a test says otherwise.
class CodePageTest : public ::testing::Test
{
protected:
    void SetUp() override { cp::setSystemCodePage(QStringLiteral("CP950")); }
    void TearDown() override { cp::setSystemCodePage(QStringLiteral("CP950")); }
};

inline const QString kMing = QStringLiteral("新細明體");
inline const QString kKai = QStringLiteral("標楷體");
inline const QString kSong = QStringLiteral("宋体");
inline const QString kHei = QStringLiteral("黑体");

} // namespace richtext
