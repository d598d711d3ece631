#pragma once
// The legacy "system ANSI code page" every text file, record field and byte count of the system
// is in: CP950 (Big5) by default, GBK when the user's locale is zh_CN or zh_SG.
#include <QByteArray>
#include <QString>

namespace cp
{

// iconv name of the system code page ("CP950" or "GBK"); decided once from the locale
// (LC_ALL, LC_CTYPE, LANG) unless set with setSystemCodePage.
QString systemCodePage();
void setSystemCodePage(const QString &iconvName);
// The code page the locale names: "GBK" for zh_CN / zh_SG, else "CP950".
QString codePageForLocale(const QString &localeName);

// Conversion in a named code page (iconv name). Characters the code page lacks encode as '?';
// bytes that are no character decode as U+FFFD. Never fails.
QByteArray encode(const QString &text, const QString &codePage);
QString decode(const QByteArray &bytes, const QString &codePage);

// The same in the system code page.
QByteArray encode(const QString &text);
QString decode(const QByteArray &bytes);

// Bytes that one character (a UTF-16 code unit, or a surrogate pair given as a string) takes in
// the system code page: 1 for ASCII, 2 for a double-byte character.
int byteWidth(const QString &character);
// Bytes a whole text takes in the system code page.
int byteLength(const QString &text);

} // namespace cp
