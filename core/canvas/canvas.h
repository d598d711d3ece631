#pragma once
// The preview picture: the page as the sign shows it, one dot a pixel, exactly the sign's size.
// It keeps the layers of the picture box it stands in for:
//   - the picture: a loaded BMP, drawn unscaled from the top-left corner over the background
//     colour and cut off at the canvas's edges;
//   - the persistent image: background, picture and everything drawn while auto-redraw is on;
//   - what is shown: the persistent image and, while auto-redraw is off, what was drawn since.
// Dots are read from what is shown; cls() clears what is drawn and keeps the picture.
// Colours are 0x00BBGGRR values (red in the low byte). Nothing is anti-aliased: every dot drawn
// is exactly the colour asked for.
#include "core/canvas/text_measure.h"

#include <QImage>
#include <QString>
#include <memory>

class Canvas
{
public:
    // A canvas of the size in dots (negative counts as 0), black, with auto-redraw on, black
    // text in "Times New Roman" 12 pt, measured with the installed fonts unless measure is given.
    explicit Canvas(
        int width = 0, int height = 0, std::shared_ptr<const TextMeasure> measure = nullptr);

    int width() const { return m_width; }
    int height() const { return m_height; }
    // What the persistent image and the shown image hold stays where both sizes overlap; dots that
    // become new show the background and the picture. The picture itself is kept whole.
    void resize(int width, int height);

    // Colours outside 0..0xFFFFFF are refused: false, and nothing changes.
    int backColour() const { return m_backColour; }
    // Also erases every drawing, the persistent one too, as the picture box does; the picture
    // stays.
    bool setBackColour(int colour);
    int foreColour() const { return m_foreColour; }
    bool setForeColour(int colour);

    const CanvasFont &font() const { return m_font; }
    // A face name that is neither a known Windows face nor an installed family is refused
    // (false, the font stays); "@" before a known name asks for its vertical-writing variant, in
    // which full-width characters lie a quarter turn counter-clockwise in their cells.
    bool setFontName(const QString &name);
    // With substitution on, a face name the system does not know is taken all the same and drawn
    // in the face that the system's font configuration puts in its place; only an empty name is
    // still refused. Off by default: the main program keeps the previous face instead.
    void setSubstituteUnknownFaces(bool on) { m_substituteFaces = on; }
    // Sizes outside (0, 2160] points are refused.
    bool setFontSize(double points);
    void setFontBold(bool on) { m_font.bold = on; }
    void setFontItalic(bool on) { m_font.italic = on; }
    void setFontUnderline(bool on) { m_font.underline = on; }
    void setFontStrikethrough(bool on) { m_font.strikethrough = on; }
    // All of the font or nothing of it.
    bool setFont(const CanvasFont &font);

    // The drawing position in dots; fractions round half to even where a dot is placed.
    double currentX() const { return m_currentX; }
    double currentY() const { return m_currentY; }
    void setCurrentX(double x) { m_currentX = x; }
    void setCurrentY(double y) { m_currentY = y; }

    // Draws the text in the fore colour and the font, transparently (what lies below shows
    // between the strokes), the top-left corner of its cell at the drawing position; then the
    // drawing position moves right by textWidth(text) and stays on its row. Control characters
    // (a lone CR or LF, for instance) are neither drawn nor measured.
    void print(const QString &text);
    // The measures print() uses: the advance of the text, and the height of the font's cell,
    // which is also its line height (the same for every text of one line).
    int textWidth(const QString &text) const;
    int textHeight(const QString &text = QString()) const;
    void setTextMeasure(std::shared_ptr<const TextMeasure> measure);

    // Clears what is drawn: with auto-redraw on the persistent image returns to the background
    // and the picture; with it off, what is shown returns to the persistent image. The drawing
    // position goes back to (0, 0).
    void cls();

    // The colour of the dot, or -1 for a position outside the canvas.
    int point(int x, int y) const;
    // Dot drawing: a refused colour draws nothing and returns false. Each leaves the drawing
    // position at its last corner, as the picture box does.
    bool pset(int x, int y, int colour);
    bool pset(int x, int y) { return pset(x, y, m_foreColour); }
    // A straight line from the first point towards the second, without the second point itself
    // (a line of no length draws nothing).
    bool line(int x1, int y1, int x2, int y2, int colour);
    bool line(int x1, int y1, int x2, int y2) { return line(x1, y1, x2, y2, m_foreColour); }
    // The outline of the box with both corners as opposite corners, both included.
    bool box(int x1, int y1, int x2, int y2, int colour);
    // The whole box, both corners included.
    bool filledBox(int x1, int y1, int x2, int y2, int colour);
    // Copies the source's dots with its top-left corner at (x, y), cut off at the edges; the copy
    // goes where drawing goes (into the persistent image while auto-redraw is on).
    void drawImage(int x, int y, const QImage &source);

    // Auto-redraw on: drawing goes into the persistent image, which is what is shown. Off:
    // drawing goes only into what is shown, and a later cls() or refresh() returns to the
    // persistent image. Switching it on shows the persistent image again.
    bool autoRedraw() const { return m_autoRedraw; }
    void setAutoRedraw(bool on);
    // Repaints what is shown from the persistent image (a no-op while auto-redraw is on).
    void refresh();

    // Loading or setting a picture, or clearing it, rebuilds the persistent image (background and
    // picture) and what is shown from it: every drawing is gone. A failed load changes nothing.
    bool loadPicture(const QString &path, QString *error = nullptr);
    void setPicture(const QImage &picture);
    void clearPicture();
    bool hasPicture() const { return !m_picture.isNull(); }
    const QImage &picture() const { return m_picture; }

    // What is shown and what point() reads, Format_RGB32 (null while the canvas has no size).
    const QImage &image() const { return m_autoRedraw ? m_persistent : m_shown; }
    // The persistent image (background, picture, persistent drawing).
    const QImage &persistentImage() const { return m_persistent; }
    // Saves the persistent image as a 24-bit BMP.
    bool saveBmp(const QString &path, QString *error = nullptr) const;

    // 0x00BBGGRR from an image dot and back.
    static int colourValue(QRgb rgb) { return qRed(rgb) | qGreen(rgb) << 8 | qBlue(rgb) << 16; }
    static QRgb rgbOf(int colour)
    {
        return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    }
    static bool isColour(int colour) { return colour >= 0 && colour <= 0xFFFFFF; }

private:
    bool acceptsFace(const QString &name) const;
    QImage &target() { return m_autoRedraw ? m_persistent : m_shown; }
    QImage base() const;
    void rebuild();
    void setDot(QImage &img, int x, int y, QRgb rgb);
    struct Glyphs {
        const FontObjects &objects;
        bool clipToCell; // the face's cell is its em: nothing of it may spill into the next line
        QRgb rgb;
    };
    void drawRun(QImage &img, int x, int y, const QString &text, const Glyphs &glyphs);
    void drawTurned(QImage &img, int x, int y, int cellWidth, int cellHeight, const QString &ch,
        const Glyphs &glyphs);

    int m_width = 0;
    int m_height = 0;
    int m_backColour = 0;
    int m_foreColour = 0;
    CanvasFont m_font;
    double m_currentX = 0;
    double m_currentY = 0;
    bool m_autoRedraw = true;
    bool m_substituteFaces = false;
    QImage m_picture;
    QImage m_persistent;
    QImage m_shown; // only while auto-redraw is off
    std::shared_ptr<const TextMeasure> m_measure;
    FontCache m_fonts; // what drawing needs of each font, whatever measures the text
};
