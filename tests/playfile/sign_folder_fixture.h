#pragma once
#include "core/lang/codepage.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A temporary sign folder. Tests of stored files run in Big5, the code page the files come in,
// whatever the locale.
class SignFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_saved = cp::systemCodePage();
        cp::setSystemCodePage(QStringLiteral("CP950"));
        ASSERT_TRUE(m_dir.isValid());
    }
    void TearDown() override { cp::setSystemCodePage(m_saved); }

    QString path(const QString &name) const { return m_dir.filePath(name); }
    void put(const QString &name, const QByteArray &bytes)
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    QByteArray contents(const QString &name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static QByteArray big5(const char *utf8)
    {
        return cp::encode(QString::fromUtf8(utf8), QStringLiteral("CP950"));
    }

    QTemporaryDir m_dir;

private:
    QString m_saved;
};
