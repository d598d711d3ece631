/*
 * Builds expected bytes from hex text and compares a payload with them, or with an expected
 * refusal. The results are AssertionResults, so a failed EXPECT_TRUE prints what came instead.
 */
#pragma once
#include "core/blocks/checked.h"
#include "tests/support/print_qstring.h"

#include <QByteArray>
#include <gtest/gtest.h>

inline QByteArray hex(const char *h)
{
    // fromHex skips characters that are not hex digits, so spaces may group the bytes.
    return QByteArray::fromHex(h);
}

// The payload's bytes, or the refusal's text in a failure message.
inline ::testing::AssertionResult isPayload(const blocks::Payload &p, const QByteArray &want)
{
    // Has to come first: value() is read from an accepted payload, refusal() from a refused one.
    if (!p.ok())
        return ::testing::AssertionFailure() << "refused: " << p.refusal().box.toStdString() << " "
                                             << p.refusal().text.toStdString();
    if (p.value() != want)
        return ::testing::AssertionFailure() << "bytes " << p.value().toHex(' ').toStdString()
                                             << ", want " << want.toHex(' ').toStdString();
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult isRefusal(
    const blocks::Payload &p, const QString &box, const QString &text)
{
    if (p.ok())
        return ::testing::AssertionFailure() << "sent " << p.value().toHex(' ').toStdString();
    // Both parts must match, because different refusals can name the same box.
    if (p.refusal().box != box || p.refusal().text != text)
        return ::testing::AssertionFailure()
            << "refused " << p.refusal().box.toStdString() << " \""
            << p.refusal().text.toStdString() << "\", want " << box.toStdString() << " \""
            << text.toStdString() << "\"";
    return ::testing::AssertionSuccess();
}
