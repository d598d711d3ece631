/*
 * Gives tests an open, typed handle on a running main window. The using-declarations re-export
 * members of Form1 as public without copying or wrapping them, so a test reads and changes the
 * very objects the window works with. The private factory overrides decide which classes the other
 * windows are built from, and the accessors form2(), form3() and loadedForm4() cast what Form1
 * hands back to those same classes. Factories and accessors therefore belong together: a factory
 * that returned another class would make the matching cast wrong, with no complaint from the
 * compiler.
 */
#pragma once
// The main window as the tests drive it. Its controls and state are its own; the tests reach
// them through this class, a friend of the window, that makes public what they use.
#include "main/mainwindow/form1.h"
#include "tests/support/form2_probe.h"
#include "tests/support/form3_probe.h"
#include "tests/support/form4_probe.h"

// A test that needs another member of Form1 gets it by one more using-declaration here, and a
// member renamed or removed in Form1 stops this struct from compiling. Each declaration brings in
// all overloads of its name. `using Form1::Form1` inherits the constructors, so a probe is built
// with the same arguments as the window itself. The struct adds no data of its own.
struct Form1Probe : Form1 {
    using Form1::AAA;
    using Form1::ADD1D;
    using Form1::ADD1D_Click;
    using Form1::automaticLayout;
    using Form1::BCBFWJ;
    using Form1::BCTP;
    using Form1::BCTP1_Click;
    using Form1::BCTP_Click;
    using Form1::BCWB_Click;
    using Form1::BZRGB;
    using Form1::BZRGB_Click;
    using Form1::CKDQM;
    using Form1::CKDQM_Click;
    using Form1::COLOR3;
    using Form1::Combo1;
    using Form1::Combo1_LostFocus;
    using Form1::Combo2;
    using Form1::Combo3;
    using Form1::Combo3_Change;
    using Form1::Combo3_LostFocus;
    using Form1::Command2;
    using Form1::Command2_Click;
    using Form1::Command3;
    using Form1::Command4;
    using Form1::Command5;
    using Form1::CONFIG;
    using Form1::CONFIG1;
    using Form1::COPYNEXT;
    using Form1::CSDFWQ;
    using Form1::cy;
    using Form1::desk;
    using Form1::DKBFWJ;
    using Form1::DRTP;
    using Form1::DRTXT;
    using Form1::DRTXT_Click;
    using Form1::DRWB;
    using Form1::DRWB_Click;
    using Form1::DSXX;
    using Form1::DSXX_Click;
    using Form1::EXITXT_Click;
    using Form1::FDXXB_Click;
    using Form1::FINDCOM;
    using Form1::flashMode;
    using Form1::FLASHPLAY;
    using Form1::FLASHPLAY_Click;
    using Form1::Form1;
    using Form1::Form_KeyDown;
    using Form1::Form_MouseMove;
    using Form1::Frame1;
    using Form1::Frame2;
    using Form1::FSDS;
    using Form1::FSLED;
    using Form1::FWQ;
    using Form1::GBTL;
    using Form1::handOverState;
    using Form1::HBG;
    using Form1::HBG_Click;
    using Form1::HELPED;
    using Form1::HLJH;
    using Form1::HLZC;
    using Form1::HT2000;
    using Form1::HT2000_Click;
    using Form1::HTX;
    using Form1::HYS;
    using Form1::HYS_DblClick;
    using Form1::JSMS;
    using Form1::JSQ;
    using Form1::JSQ_Click;
    using Form1::key_flag;
    using Form1::LabBMP;
    using Form1::Label11;
    using Form1::Label12;
    using Form1::Label14;
    using Form1::Label17;
    using Form1::Label3;
    using Form1::Label4;
    using Form1::Label4_Click;
    using Form1::Label6;
    using Form1::LCWD_Click;
    using Form1::mainBlockValues;
    using Form1::MNUCRM;
    using Form1::MNUCSM;
    using Form1::mnuetu;
    using Form1::mnuetu_Click;
    using Form1::mnuetxt;
    using Form1::mnuetxt_Click;
    using Form1::MNUPXS;
    using Form1::MNURTF;
    using Form1::MNURTF_Click;
    using Form1::MSComm1;
    using Form1::MULTIMODES;
    using Form1::openform2;
    using Form1::pageState;
    using Form1::PH;
    using Form1::Picture1;
    using Form1::Picture1_MouseMove;
    using Form1::Picture5;
    using Form1::pictureCaption;
    using Form1::PLAY;
    using Form1::PPATH;
    using Form1::PX0;
    using Form1::PX0DEC;
    using Form1::PX1;
    using Form1::PX1ADD;
    using Form1::PX1DEC;
    using Form1::PY0;
    using Form1::PY1;
    using Form1::QCWB_Click;
    using Form1::QKTP;
    using Form1::QWSX;
    using Form1::QWSX_Click;
    using Form1::QXZT_Click;
    using Form1::READPLAY;
    using Form1::RGYRTF;
    using Form1::Rich1;
    using Form1::SAVEPLAY;
    using Form1::SAVEPLAY1;
    using Form1::saveplay2;
    using Form1::SEND;
    using Form1::SENDALLPAGES;
    using Form1::session;
    using Form1::setClock;
    using Form1::setMoviePlayerFactory;
    using Form1::setPort;
    using Form1::showForm3;
    using Form1::SMCZ;
    using Form1::SMCZ_Click;
    using Form1::snapno;
    using Form1::status;
    using Form1::STFORM3;
    using Form1::stop_flag;
    using Form1::sync_flag;
    using Form1::SZDSFSB;
    using Form1::SZDSFSB_Click;
    using Form1::TBBF;
    using Form1::Text1;
    using Form1::Text2;
    using Form1::TextLEN;
    using Form1::TextWID;
    using Form1::Timer1;
    using Form1::TXK1;
    using Form1::TXK2;
    using Form1::TXK3;
    using Form1::TXK4;
    using Form1::txk5;
    using Form1::txk6;
    using Form1::TXTCHANGE;
    using Form1::TZBF;
    using Form1::VScroll2;
    using Form1::walkBusy;
    using Form1::WBPB;
    using Form1::WBPB_Click;
    using Form1::XJWJ;
    using Form1::xqd;
    using Form1::XS12;
    using Form1::xxx;
    using Form1::xy55aa;
    using Form1::xypt;
    using Form1::yqd;
    using Form1::YSFS;
    using Form1::YSFS_Click;
    using Form1::YSWLLJ;
    using Form1::YWSZ;
    using Form1::yyy;
    using Form1::ZB;
    using Form1::ZCYS;
    using Form1::ZCYS_Click;
    using Form1::ZDPB;
    using Form1::ZDPB_Click;
    using Form1::ZDQD;
    using Form1::ZDQD_Click;
    using Form1::zdzi;
    using Form1::zdzi_Click;
    using Form1::ZWSZ;

    // The other windows are made as their probes, so that the tests reach theirs too.
    Form2Probe &form2() { return static_cast<Form2Probe &>(Form1::form2()); }
    // The cast is not checked at run time; it holds because makeForm3() below builds a Form3Probe.
    Form3Probe &form3() { return static_cast<Form3Probe &>(Form1::form3()); }
    // A pointer, not a reference as in the two accessors above: a null from Form1 stays null
    // through the cast, so a test can ask whether the window is there.
    Form4Probe *loadedForm4() const { return static_cast<Form4Probe *>(Form1::loadedForm4()); }

private:
    // Private here, yet reached by Form1 through virtual dispatch. That works only once the probe
    // is fully constructed: a call from Form1's own constructor would run Form1's version and give
    // a plain Form2, which form2() would then cast wrongly. The same goes for the two factories
    // below.
    std::unique_ptr<Form2> makeForm2() override
    {
        // The caller takes ownership through a pointer to the base class, so deleting the probe
        // later relies on the base having a virtual destructor.
        return std::make_unique<Form2Probe>(*this, session);
    }
    std::unique_ptr<Form3> makeForm3() override { return std::make_unique<Form3Probe>(*this); }
    // The player has a single owner and cannot be copied, so it is moved on to the new window;
    // nothing here may use `player` after that.
    std::unique_ptr<Form4> makeForm4(std::unique_ptr<forms::MoviePlayer> player) override
    {
        return std::make_unique<Form4Probe>(*this, std::move(player));
    }
};
