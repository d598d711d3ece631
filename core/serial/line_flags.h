#pragma once
// The control flags of a Linux tty for a PortSettings value, and the check that a device has
// really taken them. Kept apart from the port so the rules can be tested without a device.
#include "core/serial/port_settings.h"

#include <QString>
#include <QtGlobal>

namespace serial::line
{

// c_cflag for `settings`: 8 data bits, 1 stop bit, receiver on, modem lines ignored, no
// hardware flow control, the baud rate given through c_ospeed/c_ispeed (BOTHER). Bits of
// `current` that the settings do not decide are kept.
quint32 controlFlags(const PortSettings &settings, quint32 current);

// What a device reports: c_cflag and c_ospeed as read back after setting them.
PortSettings settingsFromFlags(quint32 cflag, quint32 ospeed);

// Empty when `reported` carries `wanted`, else what differs. A pseudo-terminal has no parity
// bit on its line and reports parity off whatever was asked, so parity is not compared there.
QString mismatch(const PortSettings &wanted, const PortSettings &reported, bool pseudoTerminal);

} // namespace serial::line
