/*
 * Builds the dialog from a font preset and turns the user's edits back into a FontChoice. The
 * constructor fills the widgets, notes the starting style and colour rows and then connects the
 * signals; from then on an edit leads to showSample(), which redraws the sample from the widgets.
 * The edits live in the widgets alone. result() compares them with the preset and the starting
 * rows and takes over what differs; it does not tell OK from Cancel, so the caller must.
 */
#include "forms/fontdialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QVBoxLayout>

namespace forms
{
namespace
{

// The row number encodes the style: 2 for bold plus 1 for italic, so row 3 is both. The
// constructor, currentBold() and currentItalic() depend on this order.
const char *const kStyles[] = { "常規", "斜體", "粗體", "粗斜體" };
const int kSizes[] = { 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72 };

QColor toQColor(uint32_t bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

// A size of 0 or less shows as an empty field. result() compares against this same text, so both
// places must format alike.
QString sizeText(double size)
{
    return size > 0 ? QString::number(size) : QString();
}

} // namespace

QStringList windowsFaceNames()
{
    return { QStringLiteral("新細明體"), QStringLiteral("細明體"), QStringLiteral("標楷體"),
        QStringLiteral("宋体"), QStringLiteral("新宋体"), QStringLiteral("楷体"),
        QStringLiteral("黑体"), QStringLiteral("Arial"), QStringLiteral("Times New Roman"),
        QStringLiteral("Courier New") };
}

const QVector<NamedColour> &effectColours()
{
    static const QVector<NamedColour> colours = {
        { "黑色", 0x000000 },
        { "褐紅色", 0x000080 },
        { "綠色", 0x008000 },
        { "橄欖色", 0x008080 },
        { "深藍色", 0x800000 },
        { "紫色", 0x800080 },
        { "藍綠色", 0x808000 },
        { "灰色", 0x808080 },
        { "銀色", 0xC0C0C0 },
        { "紅色", 0x0000FF },
        { "鮮綠色", 0x00FF00 },
        { "黃色", 0x00FFFF },
        { "藍色", 0xFF0000 },
        { "紫紅色", 0xFF00FF },
        { "水藍色", 0xFFFF00 },
        { "白色", 0xFFFFFF },
    };
    return colours;
}

FontDialog::FontDialog(const FontChoice &preset, QWidget *parent)
    : QDialog(parent)
    , m_preset(preset)
{
    setWindowTitle(QStringLiteral("字型"));

    m_face = new QLineEdit(preset.name, this);
    m_face->setObjectName(QStringLiteral("face"));
    m_face->setReadOnly(true);
    m_faces = new QListWidget(this);
    m_faces->setObjectName(QStringLiteral("faces"));
    QStringList faces = windowsFaceNames();
    const QStringList installed = QFontDatabase::families();
    for (const QString &family : installed) {
        // An installed family that is already among the fixed names is not listed twice.
        if (!faces.contains(family))
            faces << family;
    }
    m_faces->addItems(faces);
    const int faceRow = static_cast<int>(faces.indexOf(preset.name));
    // A face that is not in the list leaves no row chosen here; its name still stands in m_face.
    if (faceRow >= 0)
        m_faces->setCurrentRow(faceRow);

    m_styles = new QListWidget(this);
    m_styles->setObjectName(QStringLiteral("styles"));
    for (const char *style : kStyles)
        m_styles->addItem(QString::fromUtf8(style));
    m_startStyle = (preset.bold ? 2 : 0) + (preset.italic ? 1 : 0);
    m_styles->setCurrentRow(m_startStyle);

    m_size = new QLineEdit(sizeText(preset.size), this);
    m_size->setObjectName(QStringLiteral("size"));
    m_sizes = new QListWidget(this);
    m_sizes->setObjectName(QStringLiteral("sizes"));
    for (const int size : kSizes)
        m_sizes->addItem(QString::number(size));

    m_strike = new QCheckBox(QStringLiteral("刪除線(&K)"), this);
    m_strike->setObjectName(QStringLiteral("strike"));
    m_strike->setChecked(preset.strikethrough);
    m_underline = new QCheckBox(QStringLiteral("底線(&U)"), this);
    m_underline->setObjectName(QStringLiteral("underline"));
    m_underline->setChecked(preset.underline);
    m_colours = new QComboBox(this);
    m_colours->setObjectName(QStringLiteral("colours"));
    for (const NamedColour &c : effectColours()) {
        QPixmap swatch(16, 16);
        swatch.fill(toQColor(c.value));
        // The colour value travels as item data, which is what findData, showSample() and result()
        // read back.
        m_colours->addItem(QIcon(swatch), QString::fromUtf8(c.name), c.value);
    }
    m_startColour = m_colours->findData(preset.color);
    if (m_startColour < 0) {
        // A colour outside the list stays as it is unless another one is chosen.
        QPixmap swatch(16, 16);
        swatch.fill(toQColor(preset.color));
        m_colours->addItem(QIcon(swatch), QStringLiteral("自訂"), preset.color);
        // The extra entry comes last: after the sixteen listed colours it is row 16. The marker
        // colour 1 of a mixed selection ends up here.
        m_startColour = m_colours->count() - 1;
    }
    m_colours->setCurrentIndex(m_startColour);

    m_sample = new QLabel(QStringLiteral("AaBbYyZz 中文字型"), this);
    m_sample->setObjectName(QStringLiteral("sample"));
    m_sample->setAlignment(Qt::AlignCenter);
    m_sample->setMinimumSize(240, 60);

    auto *effects = new QGroupBox(QStringLiteral("效果"), this);
    auto *effectsLayout = new QVBoxLayout(effects);
    // Adding a widget to a group box's layout also makes the box its parent, in place of the
    // dialog.
    effectsLayout->addWidget(m_strike);
    effectsLayout->addWidget(m_underline);
    effectsLayout->addWidget(new QLabel(QStringLiteral("色彩(&C):"), effects));
    effectsLayout->addWidget(m_colours);
    auto *sampleBox = new QGroupBox(QStringLiteral("範例"), this);
    auto *sampleLayout = new QVBoxLayout(sampleBox);
    sampleLayout->addWidget(m_sample);

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("字型(&F):"), this), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("字型樣式(&Y):"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("大小(&S):"), this), 0, 2);
    grid->addWidget(m_face, 1, 0);
    grid->addWidget(new QLabel(this), 1, 1);
    grid->addWidget(m_size, 1, 2);
    grid->addWidget(m_faces, 2, 0);
    grid->addWidget(m_styles, 2, 1);
    grid->addWidget(m_sizes, 2, 2);
    grid->addWidget(effects, 3, 0);
    grid->addWidget(sampleBox, 3, 1, 1, 2);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);

    // Connected only after the presets are in: otherwise choosing the starting rows above would
    // call showSample() before m_sample exists.
    connect(m_faces, &QListWidget::currentTextChanged, this, [this](const QString &face) {
        m_face->setText(face);
        showSample();
    });
    // No call to showSample() is needed, because setText triggers the textChanged connection below
    // when the text differs.
    connect(m_sizes, &QListWidget::currentTextChanged, this,
        [this](const QString &size) { m_size->setText(size); });
    connect(m_size, &QLineEdit::textChanged, this, [this] { showSample(); });
    connect(m_styles, &QListWidget::currentRowChanged, this, [this] { showSample(); });
    connect(m_strike, &QCheckBox::toggled, this, [this] { showSample(); });
    connect(m_underline, &QCheckBox::toggled, this, [this] { showSample(); });
    connect(
        m_colours, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { showSample(); });
    // The presets were set before the connections existed, so the first sample has to be drawn
    // explicitly.
    showSample();
}

bool FontDialog::currentBold() const
{
    return m_styles->currentRow() >= 2;
}

bool FontDialog::currentItalic() const
{
    // True for rows 1 and 3. With no current row, -1 % 2 is -1, which reads as not italic.
    return m_styles->currentRow() % 2 == 1;
}

void FontDialog::showSample()
{
    QFont font(m_face->text());
    bool ok = false;
    const double size = m_size->text().toDouble(&ok);
    // An empty, unreadable or non-positive size, or one above 400, is drawn at 12 points. This
    // limit concerns the sample only; result() accepts larger sizes.
    font.setPointSizeF(ok && size > 0 && size <= 400 ? size : 12);
    font.setBold(currentBold());
    font.setItalic(currentItalic());
    font.setStrikeOut(m_strike->isChecked());
    font.setUnderline(m_underline->isChecked());
    m_sample->setFont(font);
    QPalette palette = m_sample->palette();
    palette.setColor(QPalette::WindowText, toQColor(m_colours->currentData().toUInt()));
    m_sample->setPalette(palette);
}

FontChoice FontDialog::result() const
{
    // Starts from the preset, so whatever is not overwritten below comes back exactly as it went
    // in.
    FontChoice r = m_preset;
    if (m_face->text() != m_preset.name && !m_face->text().isEmpty())
        r.name = m_face->text();
    // Compares texts, not numbers: a preset size whose digits the field shortens is kept in full
    // as long as its text is untouched.
    if (m_size->text() != sizeText(m_preset.size)) {
        bool ok = false;
        const double size = m_size->text().toDouble(&ok);
        // A size that cannot be read or is not positive leaves the preset's size in place.
        if (ok && size > 0)
            r.size = size;
    }
    // Bold and italic share one list, so a changed row sets both: going from row 0 to row 2 gives
    // bold on, italic off.
    if (m_styles->currentRow() != m_startStyle) {
        r.bold = currentBold();
        r.italic = currentItalic();
    }
    r.strikethrough = m_strike->isChecked();
    r.underline = m_underline->isChecked();
    // Compares rows, so a custom colour counts as unchanged while its own entry is selected.
    if (m_colours->currentIndex() != m_startColour)
        r.color = m_colours->currentData().toUInt();
    return r;
}

} // namespace forms
