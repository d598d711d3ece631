#pragma once
// The main window started in a sign folder with the files the system comes with, and its
// play-list window.
#include "main/playlist/form3.h"
#include "tests/main/window_fixture.h"

class PlayListWindowTest : public WindowTest
{
protected:
    Form1Probe &startWithData()
    {
        copyData();
        return start();
    }
    Form3Probe &list()
    {
        window->showForm3();
        return window->form3();
    }
    // Selects the entry of that text: a root, or the entry below root `root`.
    bool selectRoot(const QString &name)
    {
        Form3Probe &f = list();
        for (int i = 0; i < f.Tree1.rootCount(); ++i) {
            if (f.Tree1.rootText(i) == name)
                return f.Tree1.select(i);
        }
        return false;
    }
    bool selectTextOf(const QString &playFile)
    {
        Form3Probe &f = list();
        for (int i = 0; i < f.Tree1.rootCount(); ++i) {
            if (f.Tree1.rootText(i) == playFile)
                return f.Tree1.select(i, 0);
        }
        return false;
    }
    // A play file like CONFIG.RGY with another line 9.
    void putPlayFile(const QString &name, const QByteArray &line9)
    {
        QList<QByteArray> l = lines(dataFile(QStringLiteral("CONFIG.RGY")));
        l[8] = line9 + "\r";
        put(name, l.join('\n'));
    }
    QByteArray line(const QString &file, int n) const
    {
        return lines(contents(file)).value(n - 1).chopped(1);
    }
    bool has(const QString &name) const { return QFile::exists(path(name)); }
};
