#pragma once
// The code pages in which RTF files carry their bytes, as names for the code-page conversion.
#include <QString>

namespace richtext
{

// iconv name of a Windows code page number (950 -> "CP950", 936 -> "GBK"); empty when the system
// cannot convert that code page.
QString codePageForNumber(int codePage);
// iconv name of the code page that a font's \fcharset stands for; `fallback` for the charsets
// that name no code page of their own (DEFAULT_CHARSET and unknown values).
QString codePageForCharset(int charset, const QString &fallback);
// Windows code page number of an iconv name ("CP950" -> 950, "GBK" -> 936); 0 when unknown.
int codePageNumber(const QString &iconvName);
// The \fcharset value that stands for a code page number (950 -> 136, 936 -> 134, 1252 -> 0).
int charsetForCodePage(int codePage);

} // namespace richtext
