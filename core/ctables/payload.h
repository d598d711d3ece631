#pragma once
// What a table sender puts after its command header: the bytes, or why the table cannot go.
// Every table is checked whole before the first byte, so a refused table sends nothing.
#include <QByteArray>
#include <QString>
#include <optional>

namespace ctables
{

struct Fault {
    int line = 0; // 1-based line of the box (1 for the one-line digit-code box)
    int column = 0; // 1-based character of the line, or the first column of the field
    QString text; // what the settings window shows in SM
};

struct Payload {
    QByteArray bytes;
    std::optional<Fault> fault;

    bool ok() const { return !fault; }
};

// The byte of a character of the system code page that takes one byte; nothing for a
// double-byte character and for one the code page lacks (which would go out as "?").
std::optional<quint8> singleByteCode(QChar c);

// Whether the text starts with a number at all (after leading blanks, a sign, digits or a
// period and digits). lang::val reads a field of blanks or letters as 0 without a word, and
// that is no value the user wrote.
bool startsWithNumber(const QString &field);

} // namespace ctables
