#pragma once
// The real main window in a temporary sign folder, the working folder while a test runs, with
// scripted dialogs that fail the test on any question it did not expect. Stored files are in
// Big5, the code page they come in, whatever the locale.
#include "core/lang/codepage.h"
#include "forms/events.h"
#include "forms/scripteddialogs.h"
#include "main/settings/form2.h"
#include "tests/support/form1_probe.h"
#include "tests/support/print_qstring.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class WindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_savedCodePage = cp::systemCodePage();
        cp::setSystemCodePage(QStringLiteral("CP950"));
        ASSERT_TRUE(m_dir.isValid());
        m_savedFolder = QDir::currentPath();
        QDir::setCurrent(m_dir.path());
        dialogs.setOnUnexpected([](const QString &q) { ADD_FAILURE() << q.toStdString(); });
        m_scoped = std::make_unique<forms::ScopedDialogs>(dialogs);
    }

    void TearDown() override
    {
        window.reset();
        m_scoped.reset();
        QDir::setCurrent(m_savedFolder);
        cp::setSystemCodePage(m_savedCodePage);
        forms::setQuitting(false);
    }

    // The files the system comes with.
    void copyData()
    {
        const QDir data(QStringLiteral(KX_DATA_DIR));
        for (const QString &name : data.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(data.filePath(name), path(name))) << name.toStdString();
    }

    Form1Probe &start()
    {
        window = std::make_unique<Form1Probe>();
        window->Form_Load();
        return *window;
    }

    QString folder() const { return m_dir.path() + QLatin1Char('/'); }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    void put(const QString &name, const QByteArray &bytes)
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    QByteArray contents(const QString &name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static QByteArray dataFile(const QString &name)
    {
        QFile f(QDir(QStringLiteral(KX_DATA_DIR)).filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static QByteArray big5(const char *utf8)
    {
        return cp::encode(QString::fromUtf8(utf8), QStringLiteral("CP950"));
    }
    // Lines with CR LF each, then the writer's empty last line.
    static QByteArray playFile(const QList<QByteArray> &lines)
    {
        QByteArray out;
        for (const QByteArray &l : lines)
            out += l + "\r\n";
        return out + "\r\n";
    }
    static QList<QByteArray> lines(const QByteArray &file) { return file.split('\n'); }
    // The 30 bytes of record `page` of a page-settings file.
    QByteArray record(const QString &name, int page) const
    {
        return contents(name).mid((page - 1) * 30, 30);
    }

    forms::ScriptedDialogs dialogs;
    std::unique_ptr<Form1Probe> window;

private:
    QTemporaryDir m_dir;
    QString m_savedFolder;
    QString m_savedCodePage;
    std::unique_ptr<forms::ScopedDialogs> m_scoped;
};
