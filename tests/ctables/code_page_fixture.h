#pragma once
// The table texts are judged in the system code page; the tests pin it to CP950 and give the
// machine's own back afterwards.
#include "core/lang/codepage.h"

#include <gtest/gtest.h>

class CodePageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_saved = cp::systemCodePage();
        cp::setSystemCodePage(QStringLiteral("CP950"));
    }
    void TearDown() override { cp::setSystemCodePage(m_saved); }

private:
    QString m_saved;
};

inline QByteArray hexBytes(const char *hex)
{
    return QByteArray::fromHex(hex);
}
