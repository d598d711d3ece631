#pragma once
// The play-list window: the play files of the program folder as a tree, each with the text
// file its line 9 names, and the menu "Option" over it. Whatever concerns the main window's
// current play file or text it asks of the main window through the command box RGYRTF; its
// copies, renames and deletes of files it does itself.
#include "forms/menuitem.h"
#include "forms/treeview.h"
#include "main/links/play_list_link.h"

#include <QMainWindow>

class Form3 : public QMainWindow
{
    Q_OBJECT
public:
    explicit Form3(PlayListLink &main);
    ~Form3() override;

    // Loading builds the list; the window loads when it is first shown after a close.
    void Form_Load();
    bool loaded() const { return m_loaded; }

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend struct Form3Probe;

    void Form_Unload();
    void Form_DblClick();
    void Tree1_MouseDown(int button, int x, int y);
    void Tree1_DblClick();
    void GXLB_Click();
    void XJBFWJ_Click();
    void LCBF_Click();
    void CMMBFWJ_Click();
    void XJWD_Click();
    void OPEN1_Click();
    void LCWD_Click();
    void CMMWD_Click();
    void DEL1_Click();
    void DELALL_Click();
    void HELPSM_Click();

    // The program folder, ending in "/"; set at every build of the list.
    QString listpath;

    void buildList();
    void rebuildList();
    // Writes `text` into the main window's command box, the empty text first when the box
    // already holds it, so the box's change handler runs.
    void send(const QString &text);
    // The selected entry is the main window's current play file or an entry below it.
    bool selectionUnderCurrent() const;
    void refuseBadName(int problem, const QString &name);

    PlayListLink &m_main;
    bool m_loaded = false;
    QWidget *m_client;

    forms::TreeView Tree1;
    forms::MenuItem option1, GXLB, XJWD, OPEN1, LCWD, CMMWD, XJBFWJ, LCBF, CMMBFWJ, DEL1, DELALL;
    forms::MenuItem HELPSM;
};
