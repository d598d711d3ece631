#pragma once
// Line settings as the programs give them: "baud,parity,data bits,stop bits",
// for example "9600,M,8,1". Parsed once into a value; what the line cannot carry is refused.
#include <QString>
#include <optional>

namespace serial
{

enum class Parity { None, Even, Odd, Mark, Space };

struct PortSettings {
    int baud = 9600;
    Parity parity = Parity::None;
    int dataBits = 8;
    int stopBits = 1;

    // Accepts the parity letter in either case and blanks around each field ("9600,M,8,1 " is
    // what the automatic sender leaves behind). Only 8 data bits and 1 stop bit are carried.
    // On failure returns nothing and, when `error` is given, says why.
    static std::optional<PortSettings> parse(const QString &text, QString *error = nullptr);

    // What parse() would accept: a baud rate in range, 8 data bits and 1 stop bit.
    bool carried() const;

    // Canonical form, parity letter in upper case: "9600,M,8,1".
    QString toString() const;

    bool operator==(const PortSettings &o) const
    {
        return baud == o.baud && parity == o.parity && dataBits == o.dataBits
            && stopBits == o.stopBits;
    }
    bool operator!=(const PortSettings &o) const { return !(*this == o); }
};

QChar parityLetter(Parity parity);

} // namespace serial
