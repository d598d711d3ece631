#pragma once
// One page's settings as stored in the page-settings file: 30 bytes, no header, no checksum.
//
//   offset width field
//        0     1 mode     "0" + display-mode index (0x30..0x3F)
//        1     1 speed    "0" + speed index
//        2     8 bmpname  picture name without extension, blank-padded
//       10     2 xorg     the text of the page's boxes, blank-padded ("5" is "5 ")
//       12     2 yorg
//       14     2 xgap
//       16     2 ygap
//       18     2 bands
//       20    10 spare    never interpreted; kept as read
//
// Character fields are in the system code page, so their widths count bytes there: a Chinese
// picture name of four characters fills the 8 bytes.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>

namespace pagerec
{

inline constexpr int kRecordSize = 30;
inline constexpr int kFirstPage = 1;
inline constexpr int kLastPage = 9999;

struct Field {
    int offset;
    int width;
};

inline constexpr Field kMode { 0, 1 };
inline constexpr Field kSpeed { 1, 1 };
inline constexpr Field kBmpName { 2, 8 };
inline constexpr Field kXorg { 10, 2 };
inline constexpr Field kYorg { 12, 2 };
inline constexpr Field kXgap { 14, 2 };
inline constexpr Field kYgap { 16, 2 };
inline constexpr Field kBands { 18, 2 };
inline constexpr Field kSpare { 20, 10 };

class PageRecord
{
public:
    // 30 zero bytes: what a record reads as that was never written.
    PageRecord();
    // The first 30 bytes; a shorter array (the end of a file cut short) is filled with zeros.
    static PageRecord fromBytes(const QByteArray &bytes);
    QByteArray bytes() const { return m_bytes; }

    // Every byte 0: beyond the end of the file, or in a gap that a later record left.
    bool isNeverWritten() const;

    uint8_t modeByte() const { return uint8_t(m_bytes[kMode.offset]); }
    uint8_t speedByte() const { return uint8_t(m_bytes[kSpeed.offset]); }

    // The list index the record stands for: byte - 0x30. A byte 0 (never written) counts as
    // index 1, which is what the page header sends for it, so a page shows what the sign gets.
    // Any other byte outside 0x30..0x3F gives an index the list refuses.
    int modeIndex() const;
    int speedIndex() const;
    // Index 0..15 stored as "0" + index; false (record unchanged) for any other index.
    bool setModeIndex(int index);
    bool setSpeedIndex(int index);

    // The byte announcing the page in the page header: speed index * 16 + mode index, a byte 0
    // counting as "1" (a record never written gives 0x11). Nothing when the value does not fit
    // in a byte, which no record the program writes gives; the senders have their substitutes.
    std::optional<uint8_t> headerByte() const;

    // The text of a character field: its bytes up to the first 0 byte, decoded; trailing
    // blanks kept ("5 ").
    QString text(Field field) const;
    // Left-aligned, blank-padded; a longer text is cut to the field's width. A double-byte
    // character that would be split by the cut is left out whole and its place padded, so
    // the field never holds half a character.
    void setText(Field field, const QString &text);

    QString bmpName() const { return text(kBmpName); }
    QString xorg() const { return text(kXorg); }
    QString yorg() const { return text(kYorg); }
    QString xgap() const { return text(kXgap); }
    QString ygap() const { return text(kYgap); }
    QString bands() const { return text(kBands); }
    void setBmpName(const QString &name) { setText(kBmpName, name); }
    void setXorg(const QString &t) { setText(kXorg, t); }
    void setYorg(const QString &t) { setText(kYorg, t); }
    void setXgap(const QString &t) { setText(kXgap, t); }
    void setYgap(const QString &t) { setText(kYgap, t); }
    void setBands(const QString &t) { setText(kBands, t); }

    // The page picture's file name: bmpname without blanks at either end, then ".bmp"
    // (".bmp" alone for an empty name).
    QString pictureFileName() const;

    bool operator==(const PageRecord &o) const { return m_bytes == o.m_bytes; }
    bool operator!=(const PageRecord &o) const { return m_bytes != o.m_bytes; }

private:
    QByteArray m_bytes;
};

// The page picture of a record in `folder`, its name matched without regard to letter case.
// Nothing when no such file exists, or when the stored name is no plain file name of the
// folder (one holding a "\" or "/" never reaches another folder).
std::optional<QString> picturePath(const QString &folder, const PageRecord &record);

// The bytes of a text in a field of the given width: encoded in the system code page, cut at a
// character boundary, blank-padded.
QByteArray fieldBytes(const QString &text, int width);

} // namespace pagerec
