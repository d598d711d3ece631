#pragma once
// The play-list window as the tests drive it. Its controls and state are its own; the tests
// reach them through this class, a friend of the window, that makes public what they use. The
// main window's probe makes its play-list window as one of these.
#include "main/playlist/form3.h"

struct Form3Probe : Form3 {
    using Form3::CMMBFWJ;
    using Form3::CMMWD;
    using Form3::DEL1;
    using Form3::DELALL;
    using Form3::Form3;
    using Form3::GXLB;
    using Form3::HELPSM;
    using Form3::OPEN1;
    using Form3::option1;
    using Form3::Tree1;
    using Form3::Tree1_DblClick;
    using Form3::XJWD;
};
