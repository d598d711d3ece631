#pragma once
// The Windows faces that messages name, and the installed faces that stand in for them.
#include <QString>

// The installed family for a face name as a message or the editor names it: a Windows face
// ("新細明體", "Arial", "SimSun", ...) maps to its stand-in, an installed family is taken as it is
// (in its installed spelling), and a leading "@" (the vertical-writing variant) is ignored.
// Empty when the name is neither: such a name is unknown to the system.
QString installedFace(const QString &faceName);

// True when the name asks for the vertical-writing variant of its face ("@" before the name).
bool isVerticalFace(const QString &faceName);

// True for the Windows Chinese faces whose character cell is exactly one em high (16 dots at
// 12 pt), the cell a sign's 16- or 32-dot lines are made for; their stand-ins are taller.
bool hasEmCell(const QString &faceName);

// True for the characters that take a full-width cell in CJK text; the vertical-writing variant
// turns exactly these on their side.
bool isFullWidth(char32_t ch);
