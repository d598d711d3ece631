#include "main/mainwindow/form1.h"
#include "main/mainwindow/menu_table.h"
#include "main/texts.h"

#include <QMenuBar>

// The row's handler, called with the window.
#define KX_CLICK(fn) [](Form1 &w) { w.fn(); }

#define KX_MENU_ROW(item, parent, caption, click, separators, flags)                               \
    { &Form1::item, parent, caption, click, separators, flags },

// The menu tree from its table: captions, places, handlers and the state each item starts in.
void Form1::buildMenus()
{
    // The table lies in here: its rows name the window's private items and handlers.
    struct MenuRow {
        forms::MenuItem Form1::*item;
        forms::MenuItem Form1::*parent;
        QString caption;
        void (*click)(Form1 &w);
        int separatorsBefore;
        unsigned flags;
    };
    static const MenuRow kMenus[] = { KX_FORM1_MENUS(KX_MENU_ROW) };

    for (const MenuRow &row : kMenus) {
        forms::MenuItem &item = this->*row.item;
        item.setCaption(row.caption);
        if (row.parent) {
            forms::MenuItem &menu = this->*row.parent;
            for (int i = 0; i < row.separatorsBefore; ++i)
                menu.addSeparator();
            menu.add(item);
        } else {
            item.addTo(menuBar());
        }
        if (row.click)
            connect(&item, &forms::MenuItem::clicked, this,
                [this, click = row.click] { click(*this); });
        if (row.flags & MenuFlag::Checked)
            item.setChecked(true);
        if (row.flags & MenuFlag::Disabled)
            item.setEnabled(false);
        if (row.flags & MenuFlag::Hidden)
            item.setVisible(false);
    }
}
