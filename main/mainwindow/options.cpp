// The options of what the sign shows: the clock's language and hours, red/green swapped, and
// inverse colours. Each is a flag the senders read, shown as the check of its menu pair.
#include "main/mainwindow/form1.h"

void Form1::ZWSZ_Click()
{
    session.options.clocklang = 0;
    ZWSZ.setChecked(true);
    YWSZ.setChecked(false);
}

void Form1::YWSZ_Click()
{
    session.options.clocklang = 1;
    YWSZ.setChecked(true);
    ZWSZ.setChecked(false);
}

void Form1::XS24_Click()
{
    session.options.clock12 = 0;
    XS24.setChecked(true);
    XS12.setChecked(false);
}

void Form1::XS12_Click()
{
    session.options.clock12 = 1;
    XS12.setChecked(true);
    XS24.setChecked(false);
}

void Form1::HLZC_Click()
{
    session.options.swap_flag = 0;
    HLZC.setChecked(true);
    HLJH.setChecked(false);
}

void Form1::HLJH_Click()
{
    session.options.swap_flag = 1;
    HLJH.setChecked(true);
    HLZC.setChecked(false);
}

void Form1::YSFS_Click()
{
    session.options.inv_flag = 1;
    ZCYS.setChecked(false);
    YSFS.setChecked(true);
}

void Form1::ZCYS_Click()
{
    session.options.inv_flag = 0;
    ZCYS.setChecked(true);
    YSFS.setChecked(false);
}
