#pragma once
// The Flash window as the tests drive it. Its controls and state are its own; the tests reach
// them through this class, a friend of the window, that makes public what they use. The main
// window's probe makes its Flash window as one of these.
#include "main/flash/form4.h"

struct Form4Probe : Form4 {
    using Form4::CDXXX;
    using Form4::Command1_Click;
    using Form4::Command2_Click;
    using Form4::Command3_Click;
    using Form4::Command4_Click;
    using Form4::Command5_Click;
    using Form4::Command6_Click;
    using Form4::Command7;
    using Form4::Command7_Click;
    using Form4::Command9_Click;
    using Form4::DQM;
    using Form4::Form4;
    using Form4::GDYYY;
    using Form4::GDYYY_DblClick;
    using Form4::JSM;
    using Form4::Label1;
    using Form4::Label2_Click;
    using Form4::movieError;
    using Form4::SUDU;
    using Form4::XSFS;
    using Form4::XSXXX;
    using Form4::XSYYY;
    using Form4::ZMS;
};
