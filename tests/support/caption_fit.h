#pragma once
// Whether a window shows its captions whole: every shown label, button, frame title and
// one-line box of it has the room its text needs in its font, no control lies over a label, and
// no two controls of a frame lie over each other; under each font a desktop may give the program.
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QWidget>
#include <ostream>

namespace captionfit
{

inline QString nameOf(const QWidget *w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                     : w->objectName();
}

// What lies over `w` among the controls laid out after it (above it) beside it; empty for
// nothing.
inline QString coveredBy(const QWidget *w)
{
    const QWidget *parent = w->parentWidget();
    if (!parent)
        return {};
    const QObjectList &siblings = parent->children();
    for (qsizetype i = siblings.indexOf(const_cast<QWidget *>(w)) + 1; i < siblings.size(); ++i) {
        const auto *s = qobject_cast<const QWidget *>(siblings.at(i));
        if (s && !s->isWindow() && s->isVisible() && s->geometry().intersects(w->geometry()))
            return nameOf(s);
    }
    return {};
}

inline QString labelCut(const QLabel *l)
{
    const QString text = l->text();
    const QFontMetrics m = l->fontMetrics();
    const QRect room = l->contentsRect();
    if (l->wordWrap()) {
        for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (m.horizontalAdvance(word) > room.width())
                return QStringLiteral("the word \"%1\" is wider than the label").arg(word);
        }
        if (l->heightForWidth(l->width()) > l->height())
            return QStringLiteral("its lines are higher than the label");
    } else if (m.horizontalAdvance(text) > room.width() || m.height() > room.height()) {
        return QStringLiteral("the text is larger than the label");
    }
    if (const QString over = coveredBy(l); !over.isEmpty())
        return over + QStringLiteral(" lies over it");
    return {};
}

inline QString buttonCut(const QAbstractButton *b)
{
    if (const auto *push = qobject_cast<const QPushButton *>(b)) {
        QStyleOptionButton option;
        option.initFrom(push);
        option.text = push->text();
        const QRect room
            = push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push);
        const QFontMetrics m = push->fontMetrics();
        if (m.horizontalAdvance(push->text()) > room.width() || m.height() > room.height())
            return QStringLiteral("the caption is larger than the button");
        return {};
    }
    if (b->sizeHint().width() > b->width())
        return QStringLiteral("the caption is wider than the button");
    return {};
}

inline QString groupBoxCut(const QGroupBox *g)
{
    const int frame = g->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, g);
    if (g->fontMetrics().horizontalAdvance(g->title()) + 2 * (frame + 4) > g->width())
        return QStringLiteral("the title is wider than the frame");
    return {};
}

inline QString lineEditCut(const QLineEdit *e)
{
    const int frame = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, e);
    if (e->fontMetrics().horizontalAdvance(e->text()) + 2 * frame + 2 * 2 + 1 > e->width())
        return QStringLiteral("\"%1\" is wider than the box").arg(e->text());
    return {};
}

// Every shown control of `window` that cuts its text, with the reason; empty when none does.
// `window` may be a control too, a frame say: then it and the controls in it.
inline QStringList cutCaptions(const QWidget &window)
{
    QList<const QWidget *> controls;
    if (!window.isWindow())
        controls.append(&window);
    for (const QWidget *w : window.findChildren<QWidget *>())
        controls.append(w);
    QStringList cut;
    for (const QWidget *w : controls) {
        if (w->isWindow() || (w != &window && !w->isVisibleTo(&window)))
            continue;
        QString why;
        if (const auto *l = qobject_cast<const QLabel *>(w); l && !l->text().isEmpty())
            why = labelCut(l);
        else if (const auto *b = qobject_cast<const QAbstractButton *>(w);
                 b && !b->text().isEmpty())
            why = buttonCut(b);
        else if (const auto *g = qobject_cast<const QGroupBox *>(w); g && !g->title().isEmpty())
            why = groupBoxCut(g);
        else if (const auto *e = qobject_cast<const QLineEdit *>(w); e
                 && !qobject_cast<const QComboBox *>(e->parentWidget())
                 && !qobject_cast<const QAbstractSpinBox *>(e->parentWidget()))
            why = lineEditCut(e);
        if (!why.isEmpty())
            cut << nameOf(w) + QStringLiteral(": ") + why;
    }
    return cut;
}

// Every two shown controls of `frame` that lie over each other, as "A and B"; empty when none do.
inline QStringList overlaps(const QWidget &frame)
{
    QList<const QWidget *> controls;
    for (const QWidget *w : frame.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!w->isWindow() && w->isVisibleTo(&frame))
            controls.append(w);
    }
    QStringList over;
    for (qsizetype i = 0; i < controls.size(); ++i) {
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            if (controls[i]->geometry().intersects(controls[j]->geometry()))
                over << nameOf(controls[i]) + QStringLiteral(" and ") + nameOf(controls[j]);
        }
    }
    return over;
}

// overlaps() of every frame (group box) of `window`, each as "Frame: A and B", and each frame not
// shown as "Frame: not shown"; empty when every frame is shown with its controls apart.
inline QStringList frameOverlaps(const QWidget &window)
{
    QStringList over;
    for (const QGroupBox *frame : window.findChildren<QGroupBox *>()) {
        const QString name = nameOf(frame) + QStringLiteral(": ");
        if (!frame->isVisibleTo(&window))
            over << name + QStringLiteral("not shown");
        for (const QString &pair : overlaps(*frame))
            over << name + pair;
    }
    return over;
}

// Fonts a desktop may give the program, from small to large, Latin and CJK; a null family keeps
// the platform's own.
struct DesktopFont {
    const char *name;
    const char *family;
    int points;
};

inline const DesktopFont kDesktopFonts[] = {
    { "PlatformFont", nullptr, 0 },
    { "Small", nullptr, 7 },
    { "Large", nullptr, 12 },
    { "VeryLarge", nullptr, 16 },
    { "LargeCjkFace", "WenQuanYi Zen Hei", 13 },
};

inline void PrintTo(const DesktopFont &f, std::ostream *os)
{
    *os << f.name;
}

// The application's font for the life of this object; the windows made meanwhile take it.
class ScopedAppFont
{
public:
    explicit ScopedAppFont(const DesktopFont &f)
        : m_saved(QApplication::font())
    {
        QFont font = m_saved;
        if (f.family)
            font.setFamily(QString::fromUtf8(f.family));
        if (f.points > 0)
            font.setPointSize(f.points);
        QApplication::setFont(font);
    }
    ~ScopedAppFont() { QApplication::setFont(m_saved); }
    ScopedAppFont(const ScopedAppFont &) = delete;
    ScopedAppFont &operator=(const ScopedAppFont &) = delete;

private:
    QFont m_saved;
};

} // namespace captionfit
